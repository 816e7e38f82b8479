// The e-mail screens driven as a user would: the slip run in e-mail mode down to the SMTP
// sink, the occurrence handed over by the relationship centre, the settings tab, and the
// slip PDF kept private and removed once sent.
#include "collection/boleto_pdf.h"
#include "collection/envio_email.h"
#include "collection/telas/frmEBemail.h"
#include "collection/telas/frmEBole.h"
#include "collection/telas/frmEnviarEmail.h"
#include "collection/telas/registro_janelas_cobranca.h"
#include "collection/tests/apoio_cobranca.h"
#include "collection/tests/apoio_email.h"
#include "common/globais.h"
#include "common/relogio.h"
#include "parties/ocorrencias_crm.h"
#include "platform/email/tests/sorvedouro_smtp.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "schema/fixture/janela_teste.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using namespace cobranca;
using namespace cobranca::teste;
using email::teste::SorvedouroSmtp;

const bool telasDoEmail = (ui::registrarSomenteTelas(gfRegistrarJanelasCobranca), true);

class TelaEnvioEmailTeste : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        prepararCobranca(conexao());
        gdtDataTrabalho = QDate(2025, 3, 10);
        gfDefinirRelogio(QDateTime(QDate(2025, 3, 10), QTime(9, 5, 7)));
        executar(QStringLiteral("UPDATE Pessoa SET Email = 'compras@padariasaojorge.com.br' WHERE PessoaID = 100"));
    }
    void TearDown() override
    {
        gfDefinirRelogio({});
        pessoas::gfDefinirEnvioEmailOcorrencia({});
        TesteJanela::TearDown();
    }
    // The user's settings pointing at the sink, without authentication.
    void configurar(const SorvedouroSmtp& s)
    {
        ConfiguracaoEmail c;
        c.servidor = QStringLiteral("127.0.0.1");
        c.endereco = QStringLiteral("financeiro@empresa.com.br");
        c.senha = QStringLiteral("segredo");
        c.porta = QString::number(s.porta());
        ASSERT_TRUE(gfGravarConfiguracaoEmail(glUsuarioID, c).ok);
    }
    static QJsonObject cabecalhos(const QJsonObject& m) { return m.value(QStringLiteral("cabecalhos")).toObject(); }
};

const QString kEnviado = QStringLiteral("email enviado com sucesso em 10/03/2025 às 09:05:07");

// In e-mail mode each slip becomes a PDF complete before its screen opens, goes to the
// payer's address as the attachment, and is removed when the screen closes.
TEST_F(TelaEnvioEmailTeste, BoletoPorEmailChegaAoSorvedouroERemovidoDepois)
{
    SorvedouroSmtp sorvedouro;
    ASSERT_TRUE(sorvedouro.ativo());
    configurar(sorvedouro);
    inserirTituloBoleto(conexao(), 501, kClienteEmpresa, 1000.00, QDate(2026, 1, 15));
    frmEBole& f = ui::formulario<frmEBole>();
    ui::teste::mostrar(&f);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbBanco, QStringLiteral("Itaú Unibanco S.A.")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbConta, QStringLiteral("0057 / 12345-7")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbCarteira, QStringLiteral("175")));
    ASSERT_TRUE(f.chkEnviarEmail->isEnabled());
    f.chkEnviarEmail->setChecked(true);
    ui::teste::clicar(f.chkTodas);

    QString anexo;
    roteiro().esperarMensagem(QStringLiteral("Confirma a impressão dos Boletos ?"), ui::Resposta::Sim);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& e = static_cast<frmEBemail&>(d);
            ui::teste::mostrar(&e);
            EXPECT_EQ(e.txtPara->text(), "compras@padariasaojorge.com.br");
            anexo = e.txtAnexo->text();
            EXPECT_EQ(QFileInfo(anexo).fileName(), "Boleto00000001.pdf");
            EXPECT_GT(QFileInfo(anexo).size(), 0);
            // The stored password is used, never shown.
            EXPECT_TRUE(e.txtSenha->text().isEmpty());
            EXPECT_EQ(e.tabEmail->currentIndex(), 0);
            e.txtCopia->setText(QStringLiteral("gerencia@padariasaojorge.com.br"));
            e.txtAssunto->setText(QStringLiteral("Boleto – Padaria São Jorge"));
            ui::teste::clicar(e.btnEnviar);
            EXPECT_EQ(e.lblMensagem->text(), kEnviado);
            return 0;
        },
        QStringLiteral("frmEBemail"));
    roteiro().esperarMensagem(QStringLiteral("Todos os Boletos foram impressos corretamente ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnGravar);

    EXPECT_FALSE(anexo.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(anexo));
    EXPECT_EQ(texto(QStringLiteral("SELECT NossoNumero FROM Lancamento WHERE LancamentoID = 501")), "00000001");
    const auto msgs = sorvedouro.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(cabecalhos(msgs[0]).value(QStringLiteral("To")).toString(), "compras@padariasaojorge.com.br");
    EXPECT_EQ(cabecalhos(msgs[0]).value(QStringLiteral("Cc")).toString(), "gerencia@padariasaojorge.com.br");
    const QJsonArray partes = msgs[0].value(QStringLiteral("partes")).toArray();
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[1].toObject().value(QStringLiteral("arquivo")).toString(), "Boleto00000001.pdf");
    EXPECT_TRUE(SorvedouroSmtp::conteudo(partes[1].toObject()).startsWith("%PDF"));
}

// The relationship centre's occurrence reaches the screen's fields and the body, escaped; a line
// break in the subject is refused in a box titled with the user's name, and nothing goes.
TEST_F(TelaEnvioEmailTeste, OcorrenciaDoCrmVaiEscapadaEQuebraNoAssuntoEhRecusada)
{
    SorvedouroSmtp sorvedouro;
    ASSERT_TRUE(sorvedouro.ativo());
    configurar(sorvedouro);
    gfRegistrarJanelasCobranca();
    pessoas::EmailOcorrencia o;
    o.pessoaID = kClienteEmpresa;
    o.para = QStringLiteral("compras@padariasaojorge.com.br");
    o.assunto = QStringLiteral("Entrega atrasada em Goiânia");
    o.protocolo = QStringLiteral("000000042");
    o.solicitante = QStringLiteral("Padaria São Jorge Ltda");
    o.ocorrencia = QStringLiteral("Reclamação");
    o.descricao = o.assunto;
    o.detalheSolicitacao = QStringLiteral("chegou <b>sem</b> nota");
    o.resposta = QStringLiteral("Reenviamos <script>x</script>");
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& e = static_cast<frmEBemail&>(d);
            ui::teste::mostrar(&e);
            EXPECT_EQ(e.panNumero->text(), "000000042");
            EXPECT_EQ(e.lblSolicitante->text(), QStringLiteral("PADARIA SÃO JORGE LTDA"));
            EXPECT_EQ(e.txtAssunto->text(), QStringLiteral("Entrega atrasada em Goiânia"));
            e.txtAssunto->setText(QStringLiteral("Oi\r\nBcc: todos@empresa.com.br"));
            ui::teste::clicar(e.btnEnviar);
            EXPECT_TRUE(e.lblMensagem->text().isEmpty());
            e.txtAssunto->setText(o.assunto);
            ui::teste::clicar(e.btnEnviar);
            EXPECT_EQ(e.lblMensagem->text(), kEnviado);
            return 0;
        },
        QStringLiteral("frmEBemail"));
    roteiro().esperarMensagem(kQuebraNoCabecalho).titulo = gsUsuario;
    EXPECT_TRUE(pessoas::gfEnviarEmailOcorrencia(o));

    const auto msgs = sorvedouro.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    const QString corpo =
        QString::fromUtf8(SorvedouroSmtp::conteudo(msgs[0].value(QStringLiteral("partes")).toArray()[0].toObject()));
    EXPECT_TRUE(corpo.contains(QStringLiteral("chegou &lt;b&gt;sem&lt;/b&gt; nota")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("Reenviamos &lt;script&gt;x&lt;/script&gt;")));
    EXPECT_FALSE(corpo.contains(QStringLiteral("<script>")));
}

// No settings: the configuration tab with port 587 and the send refused; saved settings keep
// the password sealed and out of the field; a failed send names the user, not the database one.
TEST_F(TelaEnvioEmailTeste, ConfiguracaoEFalhaDeEnvio)
{
    gsUsuarioBD = QStringLiteral("sa_banco");
    frmEBemail& f = ui::formulario<frmEBemail>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.tabEmail->currentIndex(), 1);
    EXPECT_EQ(f.txtServidorPorta->text(), "587");
    EXPECT_FALSE(f.chkRequerAut->isChecked());
    f.txtPara->setText(QStringLiteral("compras@padariasaojorge.com.br"));
    roteiro().esperarMensagem(kErroConfiguracaoEmail).titulo = gsUsuario;
    f.tabEmail->setCurrentIndex(0);
    ui::teste::clicar(f.btnEnviar);
    f.tabEmail->setCurrentIndex(1);

    int portaLivre = 0;
    {
        SorvedouroSmtp s;
        portaLivre = s.porta();
    }
    f.txtSMTPServer->setText(QStringLiteral("127.0.0.1"));
    f.txtServidorPorta->setText(QString::number(portaLivre));
    f.txtEmailOrigem->setText(QStringLiteral("financeiro@empresa.com.br"));
    f.txtSenha->setText(QStringLiteral("Goiânia#2025"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a configuração do servidor ?"), ui::Resposta::Sim);
    ui::teste::clicar(f.btnGravar);
    EXPECT_TRUE(f.txtSenha->text().isEmpty());
    f.tabEmail->setCurrentIndex(0);
    const QString sqlSenha = QStringLiteral("SELECT FinanceiroSenha FROM Pessoa WHERE PessoaID = ?");
    EXPECT_FALSE(texto(sqlSenha, {qlonglong(glUsuarioID)})
                     .contains(QStringLiteral("Goiânia")));

    // Authentication without SSL would send the password in clear: refused before connecting.
    f.chkRequerAut->setChecked(true);
    roteiro().esperarMensagem(kAutenticacaoSemSsl).titulo = gsUsuario;
    ui::teste::clicar(f.btnEnviar);
    EXPECT_EQ(f.tabEmail->currentIndex(), 1);
    f.chkRequerAut->setChecked(false);
    f.tabEmail->setCurrentIndex(0);

    auto& falha = roteiro().esperarMensagemContendo(kFalhaEnvioEmail);
    falha.titulo = gsUsuario;
    ui::teste::clicar(f.btnEnviar);
    EXPECT_TRUE(f.lblMensagem->text().isEmpty());
    for (const auto& a : roteiro().avisos()) {
        EXPECT_FALSE(a.texto.contains(QStringLiteral("Goiânia#2025")));
        EXPECT_NE(a.titulo, gsUsuarioBD);
    }
    f.descarregar();

    // Opened again, the stored settings show the message tab and still no password.
    frmEBemail& g = ui::formulario<frmEBemail>();
    ui::teste::mostrar(&g);
    EXPECT_EQ(g.tabEmail->currentIndex(), 0);
    EXPECT_TRUE(g.txtSenha->text().isEmpty());
    EXPECT_EQ(g.txtServidorPorta->text(), QString::number(portaLivre));
}

// The proposals' twin has a screen row of its own and is checked by it; the sender is on the
// message tab.
TEST_F(TelaEnvioEmailTeste, EnviarEmailTemTelaEVerificacao)
{
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm = 'frmEnviarEmail'")), 1);
    frmEnviarEmail& f = ui::formulario<frmEnviarEmail>();
    EXPECT_EQ(f.telaAcesso(), ui::kTelaPeloNome);
    EXPECT_EQ(f.lblModulo->text(), "Módulo de Envio de E-mail");
    EXPECT_TRUE(f.tabEmail->widget(0)->isAncestorOf(f.txtEmailOrigem));
    frmEBemail& m = ui::formulario<frmEBemail>();
    EXPECT_EQ(m.telaAcesso(), 189);
    EXPECT_TRUE(m.tabEmail->widget(1)->isAncestorOf(m.txtEmailOrigem));
}

TEST_F(TelaEnvioEmailTeste, BoletoEmPdfPrivadoChegaComCopiaEOCorpoEscapado)
{
    SorvedouroSmtp sorvedouro;
    ASSERT_TRUE(sorvedouro.ativo());
    ConteudoBoleto b;
    b.nossoNumero = QStringLiteral("00000012");
    b.sacado = QStringLiteral("Padaria São Jorge Ltda");
    b.documentoSacado = QStringLiteral("11.222.333/0001-81");
    b.cidade = QStringLiteral("Goiânia - GO");
    b.mensagens = QStringList(14, QString());
    b.instrucoes = QStringList(6, QString());
    b.codigoBarras = QStringLiteral("34191100100000100001750000001227005712345700");
    QString caminho;
    {
        const BoletoPdf pdf(b);
        ASSERT_TRUE(pdf.ok()) << pdf.erro().toStdString();
        caminho = pdf.caminho();
        EXPECT_EQ(QFileInfo(caminho).fileName(), "Boleto00000012.pdf");
        // The payer's data stays with the user: owner-only folder and file.
        EXPECT_EQ(QFileInfo(QFileInfo(caminho).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
        EXPECT_EQ(QFileInfo(caminho).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
        // A second slip with the same number gets a path of its own.
        const BoletoPdf outro(b);
        ASSERT_TRUE(outro.ok());
        EXPECT_NE(outro.caminho(), caminho);

        EnvioEmail e = envioValido();
        e.configuracao.porta = QString::number(sorvedouro.porta());
        e.copia = QStringLiteral("gerencia@padariasaojorge.com.br");
        e.assunto = QStringLiteral("Boleto de São Paulo");
        e.anexo = caminho;
        e.crm = ocorrenciaDeGoiania();
        e.unidade = QStringLiteral("Matriz");
        e.copiaOcultaRemetente = true;
        const comum::Resultado r = gfEnviarEmail(glUsuarioID, e);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(caminho));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(caminho).path()));

    const auto msgs = sorvedouro.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    const QJsonObject cab = msgs[0].value(QStringLiteral("cabecalhos")).toObject();
    EXPECT_EQ(cab.value(QStringLiteral("Cc")).toString(), "gerencia@padariasaojorge.com.br");
    EXPECT_EQ(cab.value(QStringLiteral("Subject")).toString(), "Boleto de São Paulo");
    EXPECT_EQ(cab.value(QStringLiteral("Reply-To")).toString(), "financeiro@empresa.com.br");
    // The blind copy to the sender is an envelope recipient that no header names.
    EXPECT_FALSE(cab.contains(QStringLiteral("Bcc")));
    EXPECT_EQ(msgs[0].value(QStringLiteral("rcpt_tos")).toArray().toVariantList(),
              (QVariantList{QStringLiteral("compras@padariasaojorge.com.br"),
                            QStringLiteral("gerencia@padariasaojorge.com.br"),
                            QStringLiteral("financeiro@empresa.com.br")}));
    const QJsonArray partes = msgs[0].value(QStringLiteral("partes")).toArray();
    ASSERT_EQ(partes.size(), 2);
    const QString corpo = QString::fromUtf8(SorvedouroSmtp::conteudo(partes[0].toObject()));
    EXPECT_TRUE(corpo.contains(QStringLiteral("chegou &lt;b&gt;sem&lt;/b&gt; nota")));
    EXPECT_EQ(linhasDaTabela(corpo).size(), 17);
    EXPECT_EQ(partes[1].toObject().value(QStringLiteral("arquivo")).toString(), "Boleto00000012.pdf");
    const QByteArray anexo = SorvedouroSmtp::conteudo(partes[1].toObject());
    EXPECT_TRUE(anexo.startsWith("%PDF"));
    EXPECT_TRUE(anexo.trimmed().endsWith("%%EOF"));
}

} // namespace

// The correction letter as a user sends it: the register, its transmission against
// the loopback test authority, the letter's PDF through Lumidoc read back with
// pdftotext, and the mail to the recipient.
#include "common/globais.h"
#include "nfe_gerenciador/telas/frmNFeCCe.h"
#include "nfe_gerenciador/telas/frmNFeCCeTransmitir.h"
#include "nfe_gerenciador/telas/registro_eventos_nfe.h"
#include "nfe_gerenciador/telas/registro_janelas_nfe.h"
#include "nfe_gerenciador/telas/tests/apoio_telas_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/teste/assinatura_teste.h"
#include "platform/nfe/servico/xml_documento.h"
#include "platform/registro/registro.h"
#include "platform/ui/grade.h"
#include "platform/ui/teste/tela.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace nfegerenciador::teste;

namespace {

const QString kCorrecao = QStringLiteral("Onde se lê Rua São João, 120, leia-se Avenida Goiânia, 1200 – fundos");

class CCeTelas : public TesteTelasNFe {
protected:
    void SetUp() override
    {
        TesteTelasNFe::SetUp();
        gfRegistrarJanelasEventosNFe();
        sefaz::definirImpressoraCCe(gfImprimirCCeLumidoc);
        registro::Registro().gravar(QStringLiteral("nfe"), QStringLiteral("NfeRecepcaoEvento"),
                                    ambiente->autoridade().endereco(sefaz::Operacao::RecepcaoEvento));
        // Daylight-saving time around the working date: the letter is dated -02:00.
        executar(QStringLiteral("INSERT INTO ConfiguracaoNFe (UnidadeOperacionalID, FusoHorario, DataHorVeraoI, "
                                "DataHorVeraoF) VALUES (7, 3, ?, ?)"),
                 {gdtDataTrabalho.addDays(-10), gdtDataTrabalho.addDays(10)});
    }
    void TearDown() override
    {
        sefaz::definirImpressoraCCe({});
        TesteTelasNFe::TearDown();
    }
    QString autorizada(long transacao, long numero)
    {
        const QString chave = venda(transacao, numero, 19);
        ambiente->autoridade().registrarAutorizada(chave,
                                                   QStringLiteral("135240000%1").arg(numero, 6, 10, QLatin1Char('0')));
        sefaz::teste::DadosNFe d;
        d.numero = numero;
        d.dhEmi = gdtDataTrabalho.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T10:00:00-03:00");
        sefaz::gravarProcNFe(chave, ambiente->nfeAssinada(d), "<protNFe versao=\"3.10\"/>");
        return chave;
    }
    frmNFeCCe& registro(long transacao, long numero, const QString& chave)
    {
        glParametro1 = transacao;
        glParametro2 = numero;
        gsParametro1 = chave;
        gsParametro2 = QStringLiteral("Comércio Goiânia Ltda");
        frmNFeCCe& j = ui::formulario<frmNFeCCe>();
        j.ativar();
        return j;
    }
    // Expects the transmission window, runs it and returns with "Retornar".
    void transmissao(QString* resumo)
    {
        roteiro().esperarModal(
            [resumo](QDialog& d) {
                auto& t = static_cast<frmNFeCCeTransmitir&>(d);
                t.ativar();
                *resumo = t.panRetornoA->text();
                t.btnRetornar->click();
                return 0;
            },
            QStringLiteral("frmNFeCCeTransmitir"));
    }
    int cartas() { return texto(QStringLiteral("SELECT COUNT(*) FROM NotaFiscalCCe")).toInt(); }
};

} // namespace

TEST_F(CCeTelas, CartaRegistradaImpressaEmPdfPeloLumidocEEnviadaAoDestinatario)
{
    const QString chave = autorizada(900, 512);
    frmNFeCCe& j = registro(900, 512, chave);
    EXPECT_TRUE(j.panHorario->text().startsWith(QStringLiteral("Horário de Verão [-02:00]")))
        << j.panHorario->text().toStdString();
    EXPECT_EQ(j.lblCCeSequencia->text(), QStringLiteral("1"));
    j.txtMotivo->setPlainText(kCorrecao);
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da CCe ?"), ui::Resposta::Sim);
    QString resumo;
    transmissao(&resumo);
    j.btnTransmitir->click();
    EXPECT_EQ(resumo, QStringLiteral("Evento registrado e vinculado a NF-e"));
    EXPECT_EQ(cartas(), 1);
    EXPECT_EQ(j.grdSequencia->linhas(), 2);
    EXPECT_EQ(j.grdSequencia->textoMatriz(1, 1), QStringLiteral("01"));

    // The request the authority took: schema-valid, dated in daylight-saving time.
    const QByteArray pedido = ambiente->autoridade().pedidos().last().mensagem;
    EXPECT_EQ(sefaz::teste::validarSchema(pedido,
                                          sefaz::teste::pastaSchemasEventos() + QStringLiteral("/envCCe_v1.00.xsd")),
              QString());
    EXPECT_TRUE(
        sefaz::textoDoPrimeiro(sefaz::DocumentoXml::ler(pedido).raiz(), "dhEvento").endsWith(QStringLiteral("-02:00")));

    // The PDF the transmission wrote from the event file, read back.
    const QString pdf =
        arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/PDF/CCe00051201.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString protocolo = texto(QStringLiteral("SELECT Protocolo FROM NotaFiscalCCe"));
    ASSERT_EQ(protocolo.size(), 15);
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString lido = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        for (const QString& t :
             {QStringLiteral("Carta de Correção Eletrônica"), QStringLiteral("HOMOLOGAÇÃO"), protocolo,
              QStringLiteral("Evento registrado e vinculado a NF-e"),
              QStringLiteral("Onde se le Rua Sao Joao, 120, leia-se Avenida Goiania, 1200 - fundos")})
            EXPECT_TRUE(lido.contains(t)) << t.toStdString() << "\n" << lido.toStdString();
    }

    // Mailed automatically: the event file and the PDF, the NF-e's series in the subject.
    ASSERT_EQ(emails.size(), 1);
    EXPECT_EQ(emails[0].assunto, QStringLiteral("Carta de Correção Eletrônica - NFe Série/Número [1/000512]"));
    EXPECT_EQ(emails[0].anexos.size(), 2);

    // Clicking the latest letter enables printing and sending (its PDF exists).
    j.grdSequencia->definirLinha(1);
    emit j.grdSequencia->clique();
    EXPECT_TRUE(j.btnImprimir->isEnabled());
    EXPECT_TRUE(j.btnEnviar->isEnabled());
    EXPECT_FALSE(j.btnTransmitir->isEnabled());
    EXPECT_FALSE(j.txtMotivo->isEnabled());

    // A second letter asks whether it replaces the first; No writes nothing.
    j.btnLimpar->click();
    EXPECT_EQ(j.lblCCeSequencia->text(), QStringLiteral("2"));
    j.txtMotivo->setPlainText(kCorrecao + QStringLiteral(" e CEP 74000-000"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da CCe ?"), ui::Resposta::Sim);
    roteiro().esperarMensagemContendo(QStringLiteral("substitui integralmente a anterior"), ui::Resposta::Nao);
    j.btnTransmitir->click();
    EXPECT_EQ(cartas(), 1);
    j.descarregar();
}

// The correction typed on the keyboard, accents, "&", ";" and parentheses included, is the
// one the letter keeps.
TEST_F(CCeTelas, CorrecaoDigitadaNoTecladoChegaInteiraACarta)
{
    const QString correcao =
        QStringLiteral("Onde se lê Rua São João, 120; leia-se Av. Goiás (fundos) & Cia - CEP 74000-000");
    const QString chave = autorizada(900, 512);
    frmNFeCCe& j = registro(900, 512, chave);
    ui::teste::mostrar(&j);
    ui::teste::digitarTeclado(j.txtMotivo, correcao);
    EXPECT_EQ(j.txtMotivo->toPlainText(), correcao);
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da CCe ?"), ui::Resposta::Sim);
    QString resumo;
    transmissao(&resumo);
    j.btnTransmitir->click();
    EXPECT_EQ(resumo, QStringLiteral("Evento registrado e vinculado a NF-e"));
    EXPECT_EQ(texto(QStringLiteral("SELECT Correcao FROM NotaFiscalCCe")), correcao);
}

TEST_F(CCeTelas, RecusaDaAutoridadeNaoDeixaLinhaNemGastaASequencia)
{
    const QString chave = autorizada(910, 513);
    ambiente->autoridade().definirRespostaEvento(chave, QStringLiteral("594"),
                                                 QStringLiteral("Rejeição: O número de sequencia do evento informado é "
                                                                "maior que o permitido"));
    frmNFeCCe& j = registro(910, 513, chave);
    j.txtMotivo->setPlainText(kCorrecao);
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da CCe ?"), ui::Resposta::Sim);
    QString resumo;
    transmissao(&resumo);
    j.btnTransmitir->click();
    EXPECT_TRUE(resumo.startsWith(QStringLiteral("Erro na tranimissão - 594 - Rejeição"))) << resumo.toStdString();
    EXPECT_EQ(cartas(), 0);
    EXPECT_EQ(j.grdSequencia->linhas(), 1);
    EXPECT_EQ(j.lblCCeSequencia->text(), QStringLiteral("1"));
    EXPECT_TRUE(emails.isEmpty());
    // A text of 14 characters is refused before anything is asked.
    j.txtMotivo->setPlainText(QString(14, u'x'));
    roteiro().esperarMensagemContendo(QStringLiteral("O texto de correção, não pode ter menos de 15"));
    giNivelExperiencia = 1;
    j.btnTransmitir->click();
    j.descarregar();
}

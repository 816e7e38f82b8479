// The DANFE print and mail window, the service status and the folder explorer.
#include "common/globais.h"
#include "nfe_gerenciador/telas/frmNFeConsultarServico.h"
#include "nfe_gerenciador/telas/frmNFeExplorer.h"
#include "nfe_gerenciador/telas/frmNFeIDanfe.h"
#include "nfe_gerenciador/telas/tests/apoio_telas_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/email/tests/sorvedouro_smtp.h"
#include "platform/nfe/servico/cliente.h"
#include "platform/nfe/servico/eventos.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/registro/registro.h"
#include "platform/ui/janelas.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

namespace {

// One call to the DANFE printing hook, kept so a test can check afterwards what was asked for and
// in which order. The hook's fourth argument, a bool, is not recorded.
struct Impressao {
    QString documento, pdf;
    // In these tests 3 is the call that shows the DANFE and 2 the call that writes the PDF.
    int modo;
};

// Replaces the DANFE printer with a recorder, so no test here runs the real printing library. Each
// test scripts the modal window first, clicks the manager's print button, and checks the recorded
// prints and mails once the window has closed.
class DanfeStatusPastas : public TesteTelasNFe {
protected:
    void SetUp() override
    {
        // The base goes first, so the printer saved below is the one in force once its setup is
        // done.
        TesteTelasNFe::SetUp();
        // The hook outlives a single test, so the current one is kept for TearDown to put back.
        lumidoc_ = sefaz::impressoraDanfe();
        // The lambda holds this fixture's address and therefore must not stay installed after the
        // test. It returns true for each mode, so the window sees every print succeed.
        sefaz::definirImpressoraDanfe([this](const QString& d, const QString& p, int modo, bool) {
            impressoes << Impressao{d, p, modo};
            // A stub PDF has to appear on disk: the window looks for the file to decide whether a
            // PDF still has to be written, and the second print in the test below relies on
            // finding it.
            if (modo == 2) sefaz::teste::gravarArquivo(p, "%PDF-1.4");
            return true;
        });
    }
    void TearDown() override
    {
        // Put back before the base is torn down, while the fixture captured by the recorder still
        // exists.
        sefaz::definirImpressoraDanfe(lumidoc_);
        TesteTelasNFe::TearDown();
    }
    // An authorised NF-e with its procNFe where the consultation leaves it.
    QString autorizada(long transacao, long numero)
    {
        // Situation 19 is the authorised one; the key returned also names the XML file.
        const QString chave = venda(transacao, numero, 19);
        // The month folder comes from the working date, not the computer's clock: a working date
        // in May 2024 gives 202405. The helper proc() builds the same path, so the two must change
        // together.
        const QString mes = gdtDataTrabalho.toString(QStringLiteral("yyyyMM"));
        sefaz::teste::gravarArquivo(sefaz::pastaProcNFe() + u'/' + mes + u'/' + chave + QStringLiteral("-procNFe.xml"),
                                    "<nfeProc/>");
        return chave;
    }
    // Builds the path only and creates nothing. Another suffix names a sibling in the same month
    // folder, as "-procCancNFe.xml" does for the cancellation.
    QString proc(const QString& chave, const char* sufixo = "-procNFe.xml")
    {
        return sefaz::pastaProcNFe() + u'/' + gdtDataTrabalho.toString(QStringLiteral("yyyyMM")) + u'/' + chave
               + QLatin1String(sufixo);
    }
    // In call order; the tests index into it.
    QList<Impressao> impressoes;
    sefaz::ImpressoraDanfe lumidoc_;
};

} // namespace

// Every row is ticked, yet a single window is scripted and it must show number 22, the one sale in
// situation 19 with its XML in place.
TEST_F(DanfeStatusPastas, SoNotasAutorizadasOuEmContingenciaAbremAJanela)
{
    // The situation doubles as number and offset: 17 gives transaction 117, number 17, situation
    // 17.
    for (long s : {17, 18, 20, 21}) venda(100 + s, s, s);
    inserirVenda(conexao(), 200, 7, gdtDataTrabalho, 10);
    autorizada(122, 22);
    frmNFeGerenciador& g = gerenciador();
    g.chkTodas->click();
    // Scripted before the click, because the click opens the modal window and does not return
    // until it is closed.
    roteiro().esperarModal(
        [](QDialog& d) {
            // The cast is unchecked; it holds because the script waits for the window named
            // frmNFeIDanfe.
            auto& f = static_cast<frmNFeIDanfe&>(d);
            // The number is padded to six digits, so 22 becomes 000022.
            EXPECT_EQ(f.panNFe->text(), QStringLiteral("000022"));
            EXPECT_EQ(f.panCliente->text(), QStringLiteral("COMÉRCIO GOIÂNIA LTDA"));
            EXPECT_EQ(f.txtEmailDest->text(), QStringLiteral("cliente@goiania.com.br"));
            EXPECT_EQ(f.panTipoTransacao->text(), QStringLiteral("Saída"));
            f.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeIDanfe"));
    g.btnImprimir->click();
}

// Two prints, a mail and a refused mail in one window session. The counts checked at the end cover
// all of them together.
TEST_F(DanfeStatusPastas, ImpressaoEEnvioComCancelamentoSemPdf)
{
    const QString chave = autorizada(100, 1);
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& f = static_cast<frmNFeIDanfe&>(d);
            // Print: shows it, and writes the PDF that is not there yet; a second print only shows.
            roteiro().esperarMensagem(QStringLiteral("Confirma a impressão da DANFE ?"), ui::Resposta::Sim);
            // Adds two entries to the list: mode 3 to show, then mode 2 to write the PDF.
            f.btnImprimir->click();
            // Each print asks again, so the answer is queued again.
            roteiro().esperarMensagem(QStringLiteral("Confirma a impressão da DANFE ?"), ui::Resposta::Sim);
            // The stub PDF now exists, so this adds a single mode 3 entry: 2 + 1 makes the three
            // expected below.
            f.btnImprimir->click();
            // A cancellation file goes instead of the PDF.
            sefaz::teste::gravarArquivo(proc(chave, "-procCancNFe.xml"), "<procCancNFe/>");
            // Ticked while the PDF is on disk, so its absence from the attachments comes from the
            // cancellation and not from a missing file.
            f.chkEnviarPDF->setChecked(true);
            roteiro().esperarMensagem(QStringLiteral("Confirma o envio por email da NFe ?"), ui::Resposta::Sim);
            // One click sends two mails, first to the recipient and then to the firm's mailbox,
            // each with its own message label.
            f.btnEnviar->click();
            EXPECT_EQ(f.panMsg->text(), QStringLiteral("Arquivo(s) enviado(s) ao destinatário com sucesso."));
            EXPECT_EQ(f.panMsgA->text(),
                      QStringLiteral("Arquivo(s) enviado(s) com sucesso para a caixa postal da empresa."));
            // Without a recipient the field check stops it.
            f.txtEmailDest->clear();
            // No confirmation is queued this time: the field check comes before the question, and
            // the mail count must stay at two.
            f.btnEnviar->click();
            EXPECT_EQ(janela.rodape,
                      QStringLiteral(" O campo \"E-mail Destinatário/Rementente\" precisa ser informado."));
            f.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeIDanfe"));
    g.btnImprimir->click();

    const QString pdf = arquivos::juntarCaminho(pastaPrograma(), QStringLiteral("nfe/arquivos/PDF/1-000001.pdf"));
    // Fatal on a wrong count, since the next lines index the list.
    ASSERT_EQ(impressoes.size(), 3);
    EXPECT_EQ(impressoes[0].modo, 3);
    EXPECT_EQ(impressoes[0].documento, proc(chave));
    EXPECT_EQ(impressoes[1].modo, 2);
    EXPECT_EQ(impressoes[1].pdf, pdf);
    EXPECT_EQ(impressoes[2].modo, 3);
    ASSERT_EQ(emails.size(), 2);
    EXPECT_EQ(emails[0].destinatario, QStringLiteral("cliente@goiania.com.br"));
    // The comparison is ordered: the authorised XML first, then the cancellation.
    EXPECT_EQ(emails[0].anexos, QStringList({proc(chave), proc(chave, "-procCancNFe.xml")}));
    EXPECT_EQ(emails[1].destinatario, QStringLiteral("nfe@goiania.com.br"));
}

// The cancellation the NF-e service registered goes with the mail under the name its
// writer gave it, and no PDF with it.
TEST_F(DanfeStatusPastas, EnvioLevaOCancelamentoQueOServicoGravou)
{
    const QString chave = autorizada(100, 1);
    // The same protocol is registered at the authority and sent with the cancellation.
    const QString protocolo = QStringLiteral("135240000000001");
    // Points event reception at the test authority, before the service is created.
    registro::Registro().gravar(QStringLiteral("nfe"), QStringLiteral("NfeRecepcaoEvento"),
                                ambiente->autoridade().endereco(sefaz::Operacao::RecepcaoEvento));
    ambiente->autoridade().registrarAutorizada(chave, protocolo);
    // The service itself writes the cancellation file, so the test follows its naming instead of
    // repeating a name by hand as the previous one does.
    const QString resposta =
        sefaz::criarServico()->NfeCancelamentoEvento(QStringLiteral("0000121"), chave, QStringLiteral("1"), protocolo,
                                                     QStringLiteral("Venda desfeita a pedido do cliente de Goiânia"));
    ASSERT_TRUE(resposta.contains(QStringLiteral("Evento registrado"))) << resposta.toStdString();
    const QString evento = sefaz::arquivoProcEventoCancelamento(chave);
    ASSERT_TRUE(QFile::exists(evento)) << evento.toStdString();
    // The PDF is there beforehand, so leaving it out of the mail is a choice the window makes.
    sefaz::teste::gravarArquivo(arquivos::juntarCaminho(pastaPrograma(),
                                                        QStringLiteral("nfe/arquivos/PDF/1-000001.pdf")),
                                "%PDF-1.4");
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& f = static_cast<frmNFeIDanfe&>(d);
            f.chkEnviarPDF->setChecked(true);
            roteiro().esperarMensagem(QStringLiteral("Confirma o envio por email da NFe ?"), ui::Resposta::Sim);
            f.btnEnviar->click();
            f.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeIDanfe"));
    g.btnImprimir->click();
    ASSERT_EQ(emails.size(), 2);
    EXPECT_EQ(emails[0].anexos, QStringList({proc(chave), evento}));
    EXPECT_EQ(emails[1].anexos, QStringList({proc(chave), evento}));
    EXPECT_TRUE(sefaz::teste::lerArquivo(evento).contains("<procEventoNFe"));
}

// Without the authorised document nothing is printed: the library would ask for any file
// and write its DANFE under this NF-e's PDF name.
TEST_F(DanfeStatusPastas, SemODocumentoAutorizadoNadaEImpresso)
{
    // Situation 19 without calling autorizada(): the database says authorised, but no XML was
    // written.
    venda(100, 1, 19);
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& f = static_cast<frmNFeIDanfe&>(d);
            roteiro().esperarMensagem(QStringLiteral("Confirma a impressão da DANFE ?"), ui::Resposta::Sim);
            // Queued second because it follows the confirmation: the missing XML is noticed only
            // after the user says yes.
            roteiro()
                .esperarMensagem(QStringLiteral("Arquivo XML da NFe não foi localizado."))
                .comIcone(ui::Icone::Critico);
            f.btnImprimir->click();
            f.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeIDanfe"));
    g.btnImprimir->click();
    EXPECT_TRUE(impressoes.isEmpty());
    const QString pdf = arquivos::juntarCaminho(pastaPrograma(), QStringLiteral("nfe/arquivos/PDF/1-000001.pdf"));
    EXPECT_FALSE(QFile::exists(pdf));
}

// With the system as the sender (P-1A) the mail goes through the logged-in user's own
// mailbox, copied to it, with the NF-e and its DANFE attached.
TEST_F(DanfeStatusPastas, EnvioPeloProprioSistemaComACaixaDoUsuario)
{
    const QString chave = autorizada(100, 1);
    const QString pdf = arquivos::juntarCaminho(pastaPrograma(), QStringLiteral("nfe/arquivos/PDF/1-000001.pdf"));
    sefaz::teste::gravarArquivo(pdf, "%PDF-1.4");
    email::teste::SorvedouroSmtp smtp;
    ASSERT_TRUE(smtp.ativo());
    registro::Registro().gravar(QStringLiteral("nfe\\eMail"), QStringLiteral("PadraoEnvio"), QStringLiteral("1"));
    // Points the user's mailbox at the local SMTP sink, with neither authentication nor SSL. The
    // port is bound as a parameter because it is known only once the sink is running.
    executar(QStringLiteral("UPDATE Pessoa SET FinanceiroSMTP = '127.0.0.1', PortaSMTP = ?, FinanceiroEmail = "
                            "'financeiro@goiania.com.br', ServidorAutenticacao = 0, ServidorConexaoSSL = 0 WHERE "
                            "PessoaID = ?"),
             {QString::number(smtp.porta()), qlonglong(glUsuarioID)});
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& f = static_cast<frmNFeIDanfe&>(d);
            f.chkEnviarPDF->setChecked(true);
            roteiro().esperarMensagem(QStringLiteral("Confirma o envio por email da NFe ?"), ui::Resposta::Sim);
            f.btnEnviar->click();
            EXPECT_EQ(f.panMsg->text(), QStringLiteral("Arquivo(s) enviado(s) ao destinatário com sucesso."));
            EXPECT_EQ(f.panMsgA->text(),
                      QStringLiteral("Arquivo(s) enviado(s) com sucesso para a caixa postal da empresa."));
            // The button must be usable again after sending.
            EXPECT_TRUE(f.btnEnviar->isEnabled());
            f.btnSair->click();
            return 0;
        },
        QStringLiteral("frmNFeIDanfe"));
    g.btnImprimir->click();

    EXPECT_TRUE(emails.isEmpty()) << "the service's sender is not used";
    const auto mensagens = smtp.mensagens();
    // One message here, against two through the service's sender: the sender's copy travels in Cc.
    ASSERT_EQ(mensagens.size(), 1);
    const QJsonObject cabecalhos = mensagens[0].value(QStringLiteral("cabecalhos")).toObject();
    EXPECT_EQ(cabecalhos.value(QStringLiteral("To")).toString(), QStringLiteral("cliente@goiania.com.br"));
    EXPECT_EQ(cabecalhos.value(QStringLiteral("Cc")).toString(), QStringLiteral("financeiro@goiania.com.br"));
    EXPECT_EQ(cabecalhos.value(QStringLiteral("Subject")).toString(),
              QStringLiteral("Nota Fiscal Eletrônica Série/Número [1/000001]"));
    QStringList anexos;
    // Parts without a file name are the message body and are skipped.
    for (const QJsonValue p : mensagens[0].value(QStringLiteral("partes")).toArray())
        if (!p.toObject().value(QStringLiteral("arquivo")).toString().isEmpty())
            anexos << p.toObject().value(QStringLiteral("arquivo")).toString();
    // Attachments carry the bare file name, without the folder.
    EXPECT_EQ(anexos, QStringList({chave + QStringLiteral("-procNFe.xml"), QStringLiteral("1-000001.pdf")}));
}

TEST_F(DanfeStatusPastas, StatusDoServicoAoAbrirEFalhaSemResposta)
{
    frmNFeConsultarServico& f = ui::formulario<frmNFeConsultarServico>();
    EXPECT_EQ(f.panRespostaSEFAZ->text(), QStringLiteral("Preparando para iniciar a consulta..."));
    // The consultation finishes inside this call, so the final text can be read on the next line.
    f.ativar();
    EXPECT_EQ(f.panRespostaSEFAZ->text(), QStringLiteral("Serviço de consulta iniciado. Aguarde\n\nResposta: < 107 - "
                                                         "Serviço em Operação >\n\nConsulta finalizada."));
    EXPECT_EQ(ambiente->autoridade().pedidos().size(), 1);

    // Stands for a service that gives no answer: the status call returns a null string.
    class SemResposta : public sefaz::ClienteSefaz {
    public:
        using ClienteSefaz::ClienteSefaz;
        QString NfeStatusServico() override { return {}; }
    };
    // Installed after the first consultation, so only the button's click meets the silent client.
    sefaz::definirFabricaServico([] { return std::make_unique<SemResposta>(); });
    f.btnConsultaServico->click();
    EXPECT_TRUE(f.panRespostaSEFAZ->text().contains(QLatin1String("Resposta: < Falha na consulta >")));
    EXPECT_TRUE(f.btnConsultaServico->isEnabled());
}

TEST_F(DanfeStatusPastas, ExploradorAbreSoXmlEPdfDaArvore)
{
    QStringList abertos;
    // Records instead of opening a program. It captures a local list by reference, hence the reset
    // at the end.
    definirAbridorArquivos([&](const QString& c) {
        abertos << c;
        return true;
    });
    const QString raiz = arquivos::juntarCaminho(pastaPrograma(), QStringLiteral("nfe/arquivos"));
    // One accepted extension in lower case, one in upper case, and one file type that must be
    // refused.
    for (const char* nome : {"procNFe/202405/nota.xml", "PDF/1-000001.PDF", "procNFe/roda.sh"})
        sefaz::teste::gravarArquivo(raiz + u'/' + QLatin1String(nome), "x");
    // It has an accepted extension and exists, so only its place outside the tree can refuse it.
    sefaz::teste::gravarArquivo(pastaPrograma() + QStringLiteral("/fora.xml"), "x");
    frmNFeExplorer& f = ui::formulario<frmNFeExplorer>();
    EXPECT_EQ(f.pastaArquivos(), QDir(raiz).canonicalPath());
    EXPECT_TRUE(f.abrirArquivo(raiz + QStringLiteral("/procNFe/202405/nota.xml")));
    EXPECT_TRUE(f.abrirArquivo(raiz + QStringLiteral("/PDF/1-000001.PDF")));
    EXPECT_FALSE(f.abrirArquivo(raiz + QStringLiteral("/procNFe/roda.sh")));
    // Two steps up from nfe/arquivos is the program folder, so this names the existing fora.xml.
    EXPECT_FALSE(f.abrirArquivo(raiz + QStringLiteral("/../../fora.xml")));
    // Refused files must not reach the opener at all.
    EXPECT_EQ(abertos.size(), 2);
    definirAbridorArquivos({});
}

// The manager's transmission and consultation against the loopback test authority.
#include "common/globais.h"
#include "nfe_gerenciador/telas/tests/apoio_telas_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/teste/assinatura_teste.h"
#include "platform/ui/listamarcavel.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

namespace {

// Drives transmission and consultation through the manager's own buttons. The helpers queue the
// question and then the window, and click last; the optional callback looks at the window while it
// is still open.
class TransmissaoConsulta : public TesteTelasNFe {
protected:
    void transmitir(frmNFeGerenciador& g, std::function<void(QDialog&)> olhar = {})
    {
        roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
        esperarJanela(QStringLiteral("frmNFeTransmitir"), std::move(olhar));
        g.btnTransmitir->click();
    }
    void consultar(frmNFeGerenciador& g, std::function<void(QDialog&)> olhar = {})
    {
        roteiro().esperarMensagem(QStringLiteral("Deseja consultar a situação da NFe no SeFaz ?"), ui::Resposta::Sim);
        esperarJanela(QStringLiteral("frmNFeConsultarSefaz"), std::move(olhar));
        g.btnConsultarNFe->click();
    }
    // Reads the window's message label, so it is usable only while the dialog exists, that is,
    // inside a callback.
    static QString resposta(QDialog& d) { return d.findChild<QLabel*>(QStringLiteral("panMsg"))->text(); }
};

} // namespace

TEST_F(TransmissaoConsulta, VendaAutorizadaDe17A19ComProcNFePdfEEmail)
{
    const QString chave = venda(100, 1);
    frmNFeGerenciador& g = gerenciador();
    // A click on a disabled button does nothing, so without this stop the test would fail later
    // with a less clear cause.
    ASSERT_TRUE(g.btnTransmitir->isEnabled());
    marcar(g, 100);
    transmitir(g, [](QDialog& d) {
        EXPECT_TRUE(resposta(d).startsWith(QLatin1String("Envio: 103 - Lote recebido com sucesso")))
            << resposta(d).toStdString();
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("lblConsultaProcessamento"))->isVisibleTo(&d));
    });
    // Transmitting takes the note from 17 to 18 only. It is the consultation below that brings it
    // to 19, even though the authority's answer stored here already says authorised.
    EXPECT_EQ(situacaoNota(100), QStringLiteral("18"));
    const QString recibo = texto(QStringLiteral("SELECT Protocolo FROM NotaFiscal WHERE TransacaoID = 100"));
    EXPECT_EQ(recibo.size(), 15);
    EXPECT_EQ(texto(QStringLiteral("SELECT RetornoSefaz FROM NotaFiscal WHERE TransacaoID = 100")),
              QStringLiteral("100 - Autorizado o uso da NF-e"));

    marcar(g, 100);
    consultar(g, [](QDialog& d) {
        EXPECT_TRUE(resposta(d).contains(QLatin1String("Email enviado com sucesso"))) << resposta(d).toStdString();
        // One mark per step of the consultation; all five must be showing, the last of them for
        // the mail.
        for (int i = 1; i <= 5; ++i)
            EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("imgOK%1").arg(i))->isVisibleTo(&d)) << i;
    });
    EXPECT_EQ(situacaoNota(100), QStringLiteral("19"));
    const QString proc = sefaz::localizarProcNFe(chave);
    // Everything below reads this file, so the test stops here if none was found for the key.
    ASSERT_FALSE(proc.isEmpty());
    const QByteArray conteudo = sefaz::teste::lerArquivo(proc);
    // The validator returns the error text, so an empty string means that the document fits the
    // schema.
    EXPECT_EQ(sefaz::teste::validarSchema(conteudo, QStringLiteral("procNFe_v3.10.xsd")), QString());
    EXPECT_TRUE(sefaz::teste::verificarAssinaturas(conteudo, ambiente->ac().certificadoPem()));
    // Despite its name, this column holds the authorisation protocol, the same one found in the
    // document. The Protocolo column held the receipt read after the transmission.
    const QString nProt = texto(QStringLiteral("SELECT ChaveSefaz FROM NotaFiscal WHERE TransacaoID = 100"));
    EXPECT_EQ(nProt.size(), 15);
    EXPECT_TRUE(conteudo.contains("<nProt>" + nProt.toUtf8() + "</nProt>"));
    // The authority stamps its receipt in -03:00, so between 00:00 and 03:00 UTC its day is the day before.
    EXPECT_EQ(texto(QStringLiteral("SELECT DataAutorizacao FROM NotaFiscal WHERE TransacaoID = 100")).left(10),
              QDateTime::currentDateTimeUtc().addSecs(-3 * 3600).date().toString(Qt::ISODate));
    const QString pdf = arquivos::juntarCaminho(pastaPrograma(), QStringLiteral("nfe/arquivos/PDF/1-000001.pdf"));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    // The customer's mail and the firm's copy, each with the document and its PDF.
    ASSERT_EQ(emails.size(), 2);
    EXPECT_EQ(emails[0].destinatario, QStringLiteral("cliente@goiania.com.br"));
    EXPECT_EQ(emails[1].destinatario, QStringLiteral("nfe@goiania.com.br"));
    EXPECT_EQ(emails[0].anexos, QStringList({proc, pdf}));
    EXPECT_EQ(emails[0].assunto, QStringLiteral("Nota Fiscal Eletrônica Série/Número [1/000001]"));
    EXPECT_EQ(emails[0].senha, QStringLiteral("senha-da-caixa"));
    // The test did not reload the list, so the manager itself must have refreshed the row after
    // the consultation.
    EXPECT_EQ(g.lstItens->texto(0, kColSituacao), QStringLiteral("Autorizado"));
}

TEST_F(TransmissaoConsulta, RejeicaoEDenegacaoGuardamOMotivoDaAutoridade)
{
    const QString rejeitada = venda(100, 1);
    const QString denegada = venda(101, 2);
    // Answers are set per access key and before the transmission, so each note in the same run
    // gets a different one.
    ambiente->autoridade().definirCenario(
        rejeitada, sefaz::teste::Cenario::rejeitar(QStringLiteral("539"), QStringLiteral("Rejeição: Duplicidade de NF-e")));
    ambiente->autoridade().definirCenario(denegada, sefaz::teste::Cenario::denegar(QStringLiteral("302")));
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    marcar(g, 101);
    QStringList respostas;
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
    // One confirmation covers the whole run, but each ticked row opens its own window. Capturing
    // by reference is sound because the handlers run during the click below, while the list is
    // still in scope.
    for (int i = 0; i < 2; ++i)
        esperarJanela(QStringLiteral("frmNFeTransmitir"), [&](QDialog& d) { respostas << resposta(d); });
    g.btnTransmitir->click();

    ASSERT_EQ(respostas.size(), 2);
    // Newest first: 101 is the first row.
    EXPECT_TRUE(respostas[0].contains(QStringLiteral("Denegação de uso: Uso Denegado: Irregularidade fiscal do destinatário")));
    EXPECT_TRUE(respostas[1].contains(QStringLiteral("539 - Rejeição: Duplicidade de NF-e")));
    // The two refusals end in different states: 20 for the rejected note and 21 for the denied
    // one.
    EXPECT_EQ(situacaoNota(100), QStringLiteral("20"));
    EXPECT_EQ(situacaoNota(101), QStringLiteral("21"));
    EXPECT_EQ(texto(QStringLiteral("SELECT RetornoSefaz FROM NotaFiscal WHERE TransacaoID = 100")),
              QStringLiteral("539 - Rejeição: Duplicidade de NF-e"));
    EXPECT_TRUE(texto(QStringLiteral("SELECT RetornoSefaz FROM NotaFiscal WHERE TransacaoID = 101"))
                    .contains(QStringLiteral("Irregularidade fiscal do destinatário")));
}

TEST_F(TransmissaoConsulta, CancelarNaPrimeiraJanelaNaoAbreAsOutras)
{
    venda(100, 1);
    venda(101, 2);
    venda(102, 3);
    frmNFeGerenciador& g = gerenciador();
    for (long t : {100, 101, 102})
        marcar(g, t);
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
    // Only one window is queued, and the false makes it end as cancelled. Its own note, 102, has
    // been sent by then and reaches 18; the other two stay at 17.
    esperarJanela(QStringLiteral("frmNFeTransmitir"), {}, false);
    g.btnTransmitir->click();
    EXPECT_EQ(situacaoNota(102), QStringLiteral("18"));
    EXPECT_EQ(situacaoNota(101), QStringLiteral("17"));
    EXPECT_EQ(situacaoNota(100), QStringLiteral("17"));
}

TEST_F(TransmissaoConsulta, SemDireitoDeGravarNadaETransmitido)
{
    venda(100, 1);
    frmNFeGerenciador& g = gerenciador();
    // With this tag the user may not write. The window still opens, but the refusal comes before
    // any request leaves for the authority, as the empty request list shows.
    g.definirTag(QStringLiteral("0"));
    marcar(g, 100);
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
    esperarJanela(QStringLiteral("frmNFeTransmitir"));
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    g.btnTransmitir->click();
    EXPECT_TRUE(ambiente->autoridade().pedidos().isEmpty());
    EXPECT_EQ(situacaoNota(100), QStringLiteral("17"));
}

TEST_F(TransmissaoConsulta, LoteAusentePedeNovaGeracao)
{
    venda(100, 1);
    // The sale's setup left this batch file, named after note 1 padded to twelve digits. Removing
    // it leaves an invoice row whose XML can no longer be sent.
    QFile::remove(arquivos::juntarCaminho(pastaPrograma(), QStringLiteral("nfe/lotes/000000000001-env-lot.xml")));
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
    esperarJanela(QStringLiteral("frmNFeTransmitir"));
    roteiro()
        .esperarMensagem(QStringLiteral("O arquivo de lote não foi encontrado, por favor gere o arquivo xml novamente."))
        .comIcone(ui::Icone::Critico);
    g.btnTransmitir->click();
    EXPECT_EQ(situacaoNota(100), QStringLiteral("17"));
}

TEST_F(TransmissaoConsulta, ConsultaDeCanceladaSemEmailAutomaticoEClienteSemEndereco)
{
    // The third argument puts the note straight into state 18, so it can be consulted without
    // being transmitted first.
    const QString cancelada = venda(100, 1, 18);
    ambiente->autoridade().marcarCancelada(cancelada);
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    consultar(g, [](QDialog& d) { EXPECT_TRUE(resposta(d).endsWith(QLatin1String("A NFe foi Cancelada."))); });
    // A cancelled answer is shown to the user but does not change the stored state.
    EXPECT_EQ(situacaoNota(100), QStringLiteral("18"));

    // Authorised with the automatic mail off, then for a customer without an address.
    venda(101, 2);
    g.msMontarLista();
    marcar(g, 101);
    transmitir(g);
    // The switch belongs to person 7, the unit that issues the notes, and not to the customer.
    executar(QStringLiteral("UPDATE Pessoa SET EmailNFeAutomatico = 0 WHERE PessoaID = 7"));
    marcar(g, 101);
    consultar(g, [](QDialog& d) {
        EXPECT_TRUE(resposta(d).endsWith(
            QStringLiteral("A NFe não foi enviada, pois o envio de NFe automatico não esta habilitado.")));
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("imgErro5"))->isVisibleTo(&d));
    });
    // The mail is the last step, so skipping it does not undo the authorisation.
    EXPECT_EQ(situacaoNota(101), QStringLiteral("19"));
    executar(QStringLiteral("UPDATE Pessoa SET EmailNFeAutomatico = 1 WHERE PessoaID = 7"));
    executar(QStringLiteral("UPDATE Pessoa SET Email = NULL WHERE PessoaID = ?"), {qlonglong(klCliente)});
    // The note is already at 19 and is consulted again, so the mail step runs a second time, now
    // without a customer address.
    marcar(g, 101);
    consultar(g, [](QDialog& d) { EXPECT_TRUE(resposta(d).endsWith(QLatin1String("Erro ao enviar o Email"))); });
    // Covers both consultations: neither the customer's message nor the firm's copy went out.
    EXPECT_TRUE(emails.isEmpty());
}

TEST_F(TransmissaoConsulta, ConsultaDeRejeitadaGrava20EChaveInvalidaNadaGrava)
{
    // The note is put at 18 without ever being sent, so the test authority answers the
    // consultation with a rejection.
    venda(100, 1, 18);
    frmNFeGerenciador& g = gerenciador();
    marcar(g, 100);
    consultar(g, [](QDialog& d) { EXPECT_TRUE(resposta(d).contains(QStringLiteral("Rejeição"))); });
    EXPECT_EQ(situacaoNota(100), QStringLiteral("20"));

    // A key that is not 44 digits names no file and writes nothing.
    for (const QString& chave : {QStringLiteral("3524051122233300018155001000000001100000456"),
                                 QStringLiteral("../../../../etc/passwd/../../../../../x/y/z/w")}) {
        SCOPED_TRACE(chave.toStdString());
        // The first key has 43 digits, one too few, and the second is a path. The state goes back
        // to 18 each round, so finding 18 afterwards shows that the consultation wrote nothing,
        // where a rejection would have left 20.
        executar(QStringLiteral("UPDATE NotaFiscal SET ChaveNFe = ?, SituacaoID = 18 WHERE TransacaoID = 100"), {chave});
        g.msMontarLista();
        marcar(g, 100);
        roteiro().esperarMensagem(QStringLiteral("Deseja consultar a situação da NFe no SeFaz ?"), ui::Resposta::Sim);
        esperarJanela(QStringLiteral("frmNFeConsultarSefaz"));
        roteiro().esperarMensagem(QStringLiteral("Chave de acesso da NFe esta invalida."));
        g.btnConsultarNFe->click();
        EXPECT_EQ(situacaoNota(100), QStringLiteral("18"));
    }
}

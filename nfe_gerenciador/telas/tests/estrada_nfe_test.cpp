// The road of a sale's NF-e as a user takes it in the manager: "Gerar/Validar",
// "Transmitir" and "Consultar" against the loopback test authority, with nothing
// but what the generation run itself wrote (its signed document and its batch).
#include "common/globais.h"
#include "nfe/tests/apoio_nfe.h"
#include "nfe/telas/frmNFeValidar310.h"
#include "nfe/tests/regras_autoridade.h"
#include "nfe_gerenciador/telas/tests/apoio_telas_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/teste/assinatura_teste.h"
#include "platform/nfe/servico_nfe.h"
#include "platform/registro/registro.h"
#include "platform/ui/janelas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace nfegerenciador;
using namespace nfegerenciador::teste;

namespace {

// Fixture for the three tests below, each of which starts from a fresh sale and clicks the
// manager's own buttons. The questions and windows a click will bring are scripted before it,
// because the click returns once the whole exchange is over and the assertions follow at once.
class EstradaNFe : public TesteTelasNFe {
protected:
    void SetUp() override
    {
        // Runs first: the statements below need the database, the test environment and the program
        // folder to be in place.
        TesteTelasNFe::SetUp();
        // The head office with its real address (the fixture's own gives way) and the
        // certificate's holder as its CNPJ.
        executar(QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaID = 7"));
        cenario = std::make_unique<nfe::teste::CenarioNFe>();
        // Runs after the scene is built, so this CNPJ is the value that stands whatever the scene
        // wrote for the unit.
        executar(QStringLiteral("UPDATE Pessoa SET CpfCnpj = '11222333000181' WHERE PessoaID = 7"));
        // Ties the unit's configuration to the client certificate of the test environment through
        // its serial number.
        executar(QStringLiteral("UPDATE ConfiguracaoNFe SET NumeroCertificado = ? WHERE UnidadeOperacionalID = 7"),
                 {ambiente->cliente().serie});
        registro::Registro().gravar(QStringLiteral("nfe"), QStringLiteral("VerProc"), QStringLiteral("3.10"));
        // What the installation and the NF-e parameters leave in the program folder.
        const QDir programa(pastaPrograma());
        // mkpath also creates missing parents. The folders come before the link below, which needs
        // an existing schemas folder, and nfe/lotes is where the first test looks for the batch.
        for (const char* p : {"nfe/arquivos/assinado", "nfe/lotes", "schemas"}) programa.mkpath(QLatin1String(p));
        QFile::link(sefaz::teste::pastaSchemas(), programa.filePath(QStringLiteral("schemas/PL_008i2")));
        // The real builder behind "Gerar/Validar".
        ui::registrarJanela<frmNFeValidar310>();
    }
    // Undoes SetUp backwards: the window registered by name goes first, so it does not stay behind
    // for other tests in the process, and the scene is released before the base takes down its own
    // part.
    void TearDown() override
    {
        ui::removerRegistroJanela(QStringLiteral("frmNFeValidar310"));
        cenario.reset();
        TesteTelasNFe::TearDown();
    }

    // A sale to a São Paulo firm, dated today.
    long venda()
    {
        using nfe::teste::Cabecalho;
        using nfe::teste::Linha;
        // One natureza serves both the header and the line, so the two agree. The header is
        // written first because the line is attached to the transaction number it returns; 2
        // chairs at 350 make a sale of 700.
        const long natureza = cenario->natureza(QStringLiteral("5.102"), QStringLiteral("Venda de mercadoria"));
        const long cliente = cenario->pessoa({QStringLiteral("Comércio Paulista Ltda"), 2, QStringLiteral("98765432000198"),
                                              QStringLiteral("110.042.490.114"), QStringLiteral("compras@paulista.com.br")});
        Cabecalho c;
        c.pessoa = cliente;
        c.natureza = natureza;
        c.bairro = cenario->bairroSaoPaulo();
        c.colunas = {{QStringLiteral("Data"), gdtDataTrabalho}, {QStringLiteral("NotaFiscalTerceiro"), 0}};
        const long t = cenario->transacao(c);
        Linha l;
        l.produto = cenario->produto(QStringLiteral("CAD-1"), QStringLiteral("Cadeira de escritório"), QStringLiteral("7891234567895"));
        l.natureza = natureza;
        l.quantidade = 2;
        l.valorUnitario = 350;
        cenario->linha(t, l);
        return t;
    }

    // Built in SetUp rather than with the fixture, since the unit's old address has to be deleted
    // before the scene is created.
    std::unique_ptr<nfe::teste::CenarioNFe> cenario;
};

// Text of the transmission window's answer panel. The window must hold a QLabel named panMsg, as
// the pointer found is used directly.
QString resposta(QDialog& d) { return d.findChild<QLabel*>(QStringLiteral("panMsg"))->text(); }

} // namespace

// Follows the invoice's status through the three buttons: 17 after generation, 18 once the batch
// is received, 19 after the consultation. No scenario is set for the authority here, so this is
// its answer by default.
TEST_F(EstradaNFe, GeradaTransmitidaEConsultadaSoComOsArquivosDaGeracao)
{
    const long t = venda();
    frmNFeGerenciador& g = gerenciador();
    marcar(g, t);
    QString retorno;
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
    // The text is copied out while the window is open; retorno is captured by reference and
    // outlives the callback, so it can be checked after the click.
    esperarJanela(QStringLiteral("frmNFeValidar310"),
                  [&](QDialog& d) { retorno = d.findChild<QPlainTextEdit*>(QStringLiteral("txtRetorno"))->toPlainText(); });
    g.btnGerar->click();
    // Fatal, like the status check after it: without a finished generation there is no key, number
    // or batch for the rest.
    ASSERT_TRUE(retorno.endsWith(QLatin1String("Atualizado a base de dados com sucesso."))) << retorno.toStdString();
    ASSERT_EQ(situacaoNota(t), QStringLiteral("17"));
    const QString chave = texto(QStringLiteral("SELECT ChaveNFe FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)});
    const QString numero = texto(QStringLiteral("SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)});
    // The run's batch, under the one name both sides use.
    const QString lote = nfeservice::caminhoLote(arquivos::juntarCaminho(pastaPrograma(), QStringLiteral("nfe/lotes")), numero.toLong());
    ASSERT_TRUE(QFileInfo::exists(lote)) << lote.toStdString();
    EXPECT_TRUE(nfe::teste::cumpreRegrasAutoridade(sefaz::teste::lerArquivo(lote)));

    // Marked again, as before each click in these tests: the button acts on the marked invoice.
    marcar(g, t);
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
    esperarJanela(QStringLiteral("frmNFeTransmitir"), [](QDialog& d) {
        EXPECT_TRUE(resposta(d).startsWith(QLatin1String("Envio: 103 - Lote recebido com sucesso"))) << resposta(d).toStdString();
    });
    g.btnTransmitir->click();
    EXPECT_EQ(situacaoNota(t), QStringLiteral("18"));
    // Shows that the new status came with an exchange with the loopback authority and not from a
    // local update alone.
    ASSERT_EQ(ambiente->autoridade().pedidos().isEmpty(), false);

    marcar(g, t);
    roteiro().esperarMensagem(QStringLiteral("Deseja consultar a situação da NFe no SeFaz ?"), ui::Resposta::Sim);
    esperarJanela(QStringLiteral("frmNFeConsultarSefaz"));
    g.btnConsultarNFe->click();
    EXPECT_EQ(situacaoNota(t), QStringLiteral("19"));
    // Finds the stored document from the key alone. An empty path means none was found, so the
    // test stops there instead of reading a file without a name.
    const QString proc = sefaz::localizarProcNFe(chave);
    ASSERT_FALSE(proc.isEmpty());
    const QByteArray conteudo = sefaz::teste::lerArquivo(proc);
    // The check reports its errors as text, so an empty string means that the document fits the
    // schema.
    EXPECT_EQ(sefaz::teste::validarSchema(conteudo, QStringLiteral("procNFe_v3.10.xsd")), QString());
    // Verified on the bytes read back from disk: joining the protocol to the invoice and storing
    // the result must leave the signed parts as they were.
    EXPECT_TRUE(sefaz::teste::verificarAssinaturas(conteudo, ambiente->ac().certificadoPem()));
    EXPECT_TRUE(conteudo.contains("<chNFe>" + chave.toLatin1() + "</chNFe>"));
    EXPECT_TRUE(nfe::teste::cumpreRegrasAutoridade(conteudo));
}

// A refusal that comes with the processing result and not with the sending. The status goes to 20,
// and code and reason are kept together in RetornoSefaz.
TEST_F(EstradaNFe, RejeicaoNoProcessamentoFica20ComOMotivo)
{
    const long t = venda();
    frmNFeGerenciador& g = gerenciador();
    marcar(g, t);
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
    esperarJanela(QStringLiteral("frmNFeValidar310"));
    g.btnGerar->click();
    const QString chave = texto(QStringLiteral("SELECT ChaveNFe FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)});
    // The authority's scenario is filed under this key, which exists once the invoice is
    // generated, so the scenario has to be set between generation and transmission. An access key
    // has 44 digits.
    ASSERT_EQ(chave.size(), 44);
    // The batch is still in processing when sent; the receipt then gives the refusal.
    sefaz::teste::Cenario c = sefaz::teste::Cenario::rejeitar(QStringLiteral("539"), QStringLiteral("Rejeição: Duplicidade de NF-e"));
    c.emProcessamento = 3; // every answer the sending waits for
    ambiente->autoridade().definirCenario(chave, c);
    marcar(g, t);
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
    esperarJanela(QStringLiteral("frmNFeTransmitir"), [](QDialog& d) {
        // Searched for anywhere in the text, because the panel can open with the line about the
        // sending, as the first test sees.
        EXPECT_TRUE(resposta(d).contains(QStringLiteral("Processamento: 539 - Rejeição: Duplicidade de NF-e"))) << resposta(d).toStdString();
    });
    g.btnTransmitir->click();
    EXPECT_EQ(situacaoNota(t), QStringLiteral("20"));
    EXPECT_EQ(texto(QStringLiteral("SELECT RetornoSefaz FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)}),
              QStringLiteral("539 - Rejeição: Duplicidade de NF-e"));
}

// The transmission ends without a result and leaves 18; the consultation then brings the denial
// and 21.
TEST_F(EstradaNFe, DenegacaoVistaSoNaConsultaFica21)
{
    const long t = venda();
    frmNFeGerenciador& g = gerenciador();
    marcar(g, t);
    roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
    esperarJanela(QStringLiteral("frmNFeValidar310"));
    g.btnGerar->click();
    const QString chave = texto(QStringLiteral("SELECT ChaveNFe FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)});
    ASSERT_EQ(chave.size(), 44);
    // Still in processing at every answer of the transmission: the denial shows at consultation.
    sefaz::teste::Cenario c = sefaz::teste::Cenario::denegar(QStringLiteral("302"));
    // With 3 the refusal test still gets its result inside the transmission. 6 outlasts the
    // answers the transmission waits for, so the status stays 18 until the authority is asked
    // again.
    c.emProcessamento = 6;
    ambiente->autoridade().definirCenario(chave, c);
    marcar(g, t);
    roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
    esperarJanela(QStringLiteral("frmNFeTransmitir"));
    g.btnTransmitir->click();
    // Fatal: from another status, the 21 expected below would not show that the consultation is
    // what found the denial.
    ASSERT_EQ(situacaoNota(t), QStringLiteral("18"));
    // The authority finishes the batch meanwhile.
    sefaz::criarServico()->NFeRetAutorizacao(texto(QStringLiteral("SELECT Protocolo FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)}));
    marcar(g, t);
    roteiro().esperarMensagem(QStringLiteral("Deseja consultar a situação da NFe no SeFaz ?"), ui::Resposta::Sim);
    esperarJanela(QStringLiteral("frmNFeConsultarSefaz"));
    g.btnConsultarNFe->click();
    EXPECT_EQ(situacaoNota(t), QStringLiteral("21"));
    // The scenario was given the code 302 alone, so this wording reached the row through the
    // authority's answer.
    EXPECT_TRUE(texto(QStringLiteral("SELECT RetornoSefaz FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(t)})
                    .contains(QStringLiteral("Irregularidade fiscal do destinatário")));
}

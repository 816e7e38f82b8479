// The generation run: the file, the invoice row at 17 (22 in security-form
// contingency), the series, the installments' numbers, all in one database
// transaction; the refusals of each step in red with the row left as it was; the
// re-generation rules.
#include "nfe/tests/apoio_nfe.h"

#include "common/globais.h"
#include "platform/nfe/tests/certificado_teste.h"
#include "platform/nfe/servico/certificados.h"
#include "platform/segredos/instalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using nfe::teste::Cabecalho;
using nfe::teste::CenarioNFe;
using nfe::teste::Linha;
using nfe::teste::ObservadorGravado;

// Runs nfe::msGerarNotaUnica from start to finish against a test database and a test folder tree.
// SetUp builds one transaction with one product line and one unnumbered title; a test then changes
// a single condition, calls rodar, and compares what the observer recorded, the files on disk and
// the rows left behind. Steps reach the observer as numbers, positive when they passed and
// negative when refused, so 1, 2, -3 means signing stopped the run. Refusal tests that need an
// earlier invoice call notaAnterior before the run and linhaAnteriorIntacta after it, and the
// second expects exactly the values the first inserted.
const QString kExclusaoRecusada = QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários");

// Holds the input (dados) and the recorder (obs) that rodar passes to the run. A test that runs
// more than once resets obs in between, so its assertions see the latest run alone.
class Geracao : public nfe::teste::TesteNFe {
protected:
    void SetUp() override
    {
        // Must come first: cenario, used on the next line, is set up by the base class and not
        // here.
        TesteNFe::SetUp();
        natureza = cenario->natureza(QStringLiteral("5.102"), QStringLiteral("Venda"));
        const long cliente = cenario->pessoa({QStringLiteral("Cliente de Goiânia Ltda"), 2, QStringLiteral("98765432000198"), QStringLiteral("101234567")});
        Cabecalho c;
        c.pessoa = cliente;
        c.natureza = natureza;
        c.bairro = cenario->bairroGoiania();
        // The transaction starts in series 21 while a successful run moves it to 20. Finding 21
        // afterwards therefore proves that the series update did not happen or was undone.
        c.colunas = {{QStringLiteral("SerieNFID"), 21}};
        transacao = cenario->transacao(c);
        Linha l;
        l.produto = cenario->produto(QStringLiteral("P1"), QStringLiteral("Produto de São Paulo"));
        l.natureza = natureza;
        cenario->linha(transacao, l);
        // The title starts without a NumeroDocumento, so a number found there later was written by
        // the run.
        titulo = cenario->titulo(transacao, QDate(2024, 4, 15), 100);
        // 123 is the invoice number used by the expectations below: "000123" in the invoice row
        // and "00123/1" in the title.
        dados = nfe::teste::dadosGeracao(transacao, 123);
    }
    // Runs with whatever dados holds at the moment, so a test must change it beforehand.
    // Permission 1 lets the database step pass; 0 makes it stop with kExclusaoRecusada.
    bool rodar(qint16 permissao = 1) { return nfe::msGerarNotaUnica(dados, permissao, obs); }
    // An earlier invoice row of the transaction, with its authority answer.
    void notaAnterior(int situacao, bool cancelada = false)
    {
        // The fixed id 50 lets linhaAnteriorIntacta tell this row from a newly inserted one. It
        // also means the row must be deleted before a second call in the same test. Protocolo and
        // RetornoSefaz are the texts later looked for in the log.
        CenarioNFe::inserir(QStringLiteral("NotaFiscal"), QStringLiteral("NotaFiscalID"),
                            {{QStringLiteral("NotaFiscalID"), 50}, {QStringLiteral("TransacaoID"), qlonglong(transacao)}, {QStringLiteral("NumeroNota"), QStringLiteral("000123")}, {QStringLiteral("SituacaoID"), situacao}, {QStringLiteral("Cancelado"), cancelada ? 1 : 0}, {QStringLiteral("Protocolo"), QStringLiteral("135240000001")}, {QStringLiteral("RetornoSefaz"), QStringLiteral("Rejeição: duplicidade")}, {QStringLiteral("ChaveNFe"), QStringLiteral("35240312345678000195550010000001231000000015")}, {QStringLiteral("UnidadeOperacionalID"), 7}});
    }
    // The earlier row and the titles as they were.
    void linhaAnteriorIntacta(int situacao)
    {
        // One row alone is not enough, since a run that replaced the invoice would also leave one;
        // the id, status and protocol checks below show that it is still the same row.
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(transacao)}), 1);
        EXPECT_EQ(numero(QStringLiteral("SELECT NotaFiscalID FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(transacao)}), 50);
        EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(transacao)}), situacao);
        EXPECT_EQ(texto(QStringLiteral("SELECT Protocolo FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(transacao)}), QStringLiteral("135240000001"));
        // Series 21 and an empty document number are the values from SetUp, so these two checks
        // cover the writes outside NotaFiscal.
        EXPECT_EQ(numero(QStringLiteral("SELECT SerieNFID FROM Transacao WHERE TransacaoID = ?"), {qlonglong(transacao)}), 21);
        EXPECT_EQ(texto(QStringLiteral("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(titulo)}), QString());
    }
    // Valid only after a run that got as far as the access key, because the path is built from
    // obs.chave, which stays empty when the data is refused earlier.
    QString arquivoNFe() const { return ambiente->arquivoNFe(obs.chave); }

    long natureza = 0, transacao = 0, titulo = 0;
    nfe::DadosGeracao dados;
    ObservadorGravado obs;
};

// The reference for a run in which every step passes; the refusal tests below are cut-down forms
// of these steps and messages.
TEST_F(Geracao, RodadaCompletaGravaALinhaDaNotaEmUmaTransacao)
{
    // The exit date and time go in as screen text and are stored converted: "16/03/2024" becomes
    // the date 2024-03-16 and "08:30" becomes "0830", without the colon.
    dados.dataSaida = QStringLiteral("16/03/2024");
    dados.horaSaida = QStringLiteral("08:30");
    ASSERT_TRUE(rodar()) << obs.retorno.toStdString();
    EXPECT_EQ(obs.passos, (QList<int>{1, 2, 3, 4, 5}));
    // Compared as a whole, so the order of the five messages and the line breaks between them
    // matter, including the missing break after the last one.
    EXPECT_EQ(obs.retorno, QStringLiteral("Arquivo XML gerado com sucesso.\nNota Fiscal Eletrônica ASSINADA com sucesso.\n"
                                          "Arquivo xml VALIDADO com sucesso\nLote gerado com sucesso\n"
                                          "Atualizado a base de dados com sucesso."));
    EXPECT_FALSE(obs.vermelho);
    EXPECT_TRUE(QFile::exists(arquivoNFe()));
    EXPECT_TRUE(QFile::exists(ambiente->arquivoAssinado(obs.chave)));
    // The lot file name carries 123 padded with zeros to twelve digits.
    EXPECT_TRUE(QFile::exists(ambiente->pasta(QStringLiteral("nfe/lotes/000000000123-env-lot.xml"))));

    db::Recordset rs = conexao().consultar(QStringLiteral("SELECT * FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(transacao)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[QStringLiteral("NumeroNota")].toString(), QStringLiteral("000123"));
    EXPECT_EQ(rs[QStringLiteral("SituacaoID")].toInt(), 17);
    EXPECT_EQ(rs[QStringLiteral("ChaveNFe")].toString(), obs.chave);
    EXPECT_EQ(rs[QStringLiteral("DataEmissao")].toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(rs[QStringLiteral("DataEntradaSaida")].toDate(), QDate(2024, 3, 16));
    EXPECT_EQ(rs[QStringLiteral("HoraEntradaSaida")].toString(), QStringLiteral("0830"));
    EXPECT_EQ(rs[QStringLiteral("UnidadeOperacionalID")].toInt(), 7);
    rs.fechar();
    // The run replaced series 21 from SetUp with 20, the value the idSerie setting holds.
    EXPECT_EQ(numero(QStringLiteral("SELECT SerieNFID FROM Transacao WHERE TransacaoID = ?"), {qlonglong(transacao)}), 20);
    // The invoice number is padded to five digits and followed by the installment's position: 123
    // and the first title give "00123/1".
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(titulo)}), QStringLiteral("00123/1"));
    EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
}

// Covers what the complete run does not: a number longer than the padding, no exit date or time,
// and an emission in contingency.
TEST_F(Geracao, NumeroDataEHoraEmBrancoEContingencia)
{
    // The contingency start and its justification are read from the unit's settings, so they must
    // be stored before the run with tipoEmissao 2.
    CenarioNFe::executar(QStringLiteral("UPDATE ConfiguracaoNFe SET ContigenciaData = ?, ContigenciaHora = '0900', "
                                        "ContigenciaJustificativa = 'Sem acesso ao servidor da SEFAZ' WHERE UnidadeOperacionalID = 7"),
                         {QDate(2024, 3, 15)});
    // Fresh input with the exit date and time left blank. 1234567 has seven digits, one more than
    // the six that 123 is padded to, and must be stored whole and not cut.
    dados = nfe::teste::dadosGeracao(transacao, 1234567);
    dados.tipoEmissao = 2;
    ASSERT_TRUE(rodar()) << obs.retorno.toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT NumeroNota FROM NotaFiscal")), QStringLiteral("1234567"));
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM NotaFiscal")), 22);
    // A blank date is stored as NULL, but a blank time is stored as empty text.
    EXPECT_TRUE(conexao().consultar(QStringLiteral("SELECT DataEntradaSaida FROM NotaFiscal")).campo(0).isNull());
    const db::Valor hora = conexao().consultar(QStringLiteral("SELECT HoraEntradaSaida FROM NotaFiscal")).campo(0);
    // Needed beside the text comparison, because in Qt a null QString equals an empty one; this
    // line is what tells stored empty text from NULL.
    EXPECT_FALSE(hora.isNull());
    EXPECT_EQ(hora.toString(), QString());
}

// An invoice at 20 may be generated again. The new row takes the place of the old one, and the old
// protocol and answer survive in LogSistema.
TEST_F(Geracao, NovaRodadaSubstituiALinhaEGuardaAHistoriaDaRejeitada)
{
    notaAnterior(20);
    ASSERT_TRUE(rodar()) << obs.retorno.toStdString();
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE TransacaoID = ?"), {qlonglong(transacao)}), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT SituacaoID FROM NotaFiscal")), 17);
    // The log entry is found by the transaction's id, not by that of the invoice. The answer is
    // kept in capitals, so "Rejeição: duplicidade" is searched for as "REJEIÇÃO: DUPLICIDADE".
    const QString historia = texto(QStringLiteral("SELECT Observacao FROM LogSistema WHERE IdLancamento = ?"), {qlonglong(transacao)});
    EXPECT_TRUE(historia.contains(QStringLiteral("135240000001"))) << historia.toStdString();
    EXPECT_TRUE(historia.contains(QStringLiteral("REJEIÇÃO: DUPLICIDADE"))) << historia.toStdString();
    // A second run of a validated one replaces it again, leaving no log.
    obs = {};
    // This time the row being replaced is the one at 17 left by the first run, so the log count
    // stays at the single entry written for the rejected invoice.
    ASSERT_TRUE(rodar());
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LogSistema")), 1);
}

TEST_F(Geracao, NotaTransmitidaAutorizadaDenegadaOuCanceladaNaoEhGeradaDeNovo)
{
    struct Caso {
        int situacao;
        bool cancelada;
        const char* estado;
    };
    // The last case uses 17, a status that by itself allows a new generation, as the test above
    // shows; there it is the Cancelado flag that blocks the run.
    const Caso casos[] = {{18, false, "transmitida"}, {19, false, "autorizada"}, {21, false, "denegada"}, {17, true, "cancelada"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        // notaAnterior inserts the same id 50 on each turn, and linhaAnteriorIntacta expects a
        // single row.
        CenarioNFe::executar(QStringLiteral("DELETE FROM NotaFiscal"));
        notaAnterior(c.situacao, c.cancelada);
        obs = {};
        roteiro().esperarMensagem(QStringLiteral("NFe já está ") + QLatin1String(c.estado) + QStringLiteral(", não sendo possível nova geração do arquivo"));
        EXPECT_FALSE(rodar());
        // The refusal comes before the first step is announced, so neither 1 nor -1 is recorded.
        EXPECT_TRUE(obs.passos.isEmpty());
        // QDir::Files leaves out subfolders, so the signed-files folder inside this one does not
        // count as content.
        EXPECT_TRUE(QDir(ambiente->pasta(QStringLiteral("nfe/arquivos"))).entryList(QDir::Files).isEmpty());
        linhaAnteriorIntacta(c.situacao);
    }
}

TEST_F(Geracao, AssinaturaRecusadaMostraOMotivoEmVermelho)
{
    notaAnterior(20);
    // Works on a copy with one field changed. The factory captures that copy by value, so the
    // wrong password reaches the services it creates without touching ambiente->configuracao.
    auto c = ambiente->configuracao;
    c.senhaCertificado = QStringLiteral("errada");
    nfe::gfDefinirFabricaServicoNFe([c] { return std::make_unique<nfeservice::NfeService>(c); });
    EXPECT_FALSE(rodar());
    EXPECT_EQ(obs.passos, (QList<int>{1, 2, -3}));
    EXPECT_TRUE(obs.vermelho);
    // Compared by its beginning because further detail may follow the certificate message.
    EXPECT_TRUE(obs.retorno.startsWith(QStringLiteral("Arquivo XML gerado com sucesso.\nNota Fiscal Eletrônica NÃO FOI ASSINADA.\n"
                                                      "Não foi possível abrir o certificado")))
        << obs.retorno.toStdString();
    EXPECT_TRUE(QFile::exists(arquivoNFe())); // the unsigned file stays
    linhaAnteriorIntacta(20);
}

// The file passes signing and then fails against the schema, so the steps are 1, 2, 3, -4.
TEST_F(Geracao, ValidacaoRecusadaMostraOsErrosDoSchema)
{
    notaAnterior(20);
    // With VerProc at 2.00 the generated file no longer fits the schema, and the reported error
    // names versao.
    ambiente->gravarRegistro(QStringLiteral("VerProc"), QStringLiteral("2.00"));
    EXPECT_FALSE(rodar());
    EXPECT_EQ(obs.passos, (QList<int>{1, 2, 3, -4}));
    EXPECT_TRUE(obs.vermelho);
    EXPECT_TRUE(obs.retorno.contains(QStringLiteral("Arquivo xml NÃO FOI ASSINADA\nlinha ")));
    EXPECT_TRUE(obs.retorno.contains(QStringLiteral("versao"))) << obs.retorno.toStdString();
    // Although step 3 was announced, no signed file is left once validation refuses it; the
    // unsigned one remains.
    EXPECT_FALSE(QFile::exists(ambiente->arquivoAssinado(obs.chave)));
    EXPECT_TRUE(QFile::exists(arquivoNFe()));
    linhaAnteriorIntacta(20);
}

TEST_F(Geracao, LoteRecusadoMostraOMotivoEmVermelho)
{
    notaAnterior(20);
    // Without its folder the lot file cannot be written, while the earlier steps use other folders
    // and still pass.
    QDir(ambiente->pasta(QStringLiteral("nfe/lotes"))).removeRecursively();
    EXPECT_FALSE(rodar());
    EXPECT_EQ(obs.passos, (QList<int>{1, 2, 3, 4, -5}));
    EXPECT_TRUE(obs.vermelho);
    EXPECT_TRUE(obs.retorno.endsWith(QStringLiteral("Arquivo xml VALIDADO com sucesso\nNão foi possível gerar o lote\n")));
    linhaAnteriorIntacta(20);
}

// The five file steps succeed and the refusal comes from the database step, so the text must go
// straight from the lot message to the failure message, without the success line.
TEST_F(Geracao, GravacaoRecusadaNaoAnunciaSucessoENaoDeixaNada)
{
    // The expected box is registered before the run that raises it. No earlier invoice exists
    // here, so the missing permission stops the step even with nothing to delete.
    roteiro().esperarMensagem(kExclusaoRecusada);
    EXPECT_FALSE(rodar(0));
    EXPECT_TRUE(obs.vermelho);
    EXPECT_TRUE(obs.retorno.endsWith(QStringLiteral("Lote gerado com sucesso\nA base de dados NÃO FOI ATUALIZADA.")));
    EXPECT_FALSE(obs.retorno.contains(QStringLiteral("Atualizado a base de dados com sucesso.")));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT SerieNFID FROM Transacao WHERE TransacaoID = ?"), {qlonglong(transacao)}), 21);
}

// A statement refused in the middle leaves nothing of the others.
TEST_F(Geracao, FalhaNoMeioDasGravacoesDesfazTudo)
{
    // Each text selects the statement that will fail, one for each table updated. Whichever it is,
    // writes done before it in the same run must be undone as well.
    for (const char* falha : {"UPDATE NotaFiscal", "UPDATE Transacao", "UPDATE Lancamento"}) {
        SCOPED_TRACE(falha);
        CenarioNFe::executar(QStringLiteral("DELETE FROM NotaFiscal"));
        CenarioNFe::executar(QStringLiteral("DELETE FROM LogSistema"));
        notaAnterior(20);
        obs = {};
        // Registered again on each turn, since every pass of the loop raises its own box.
        roteiro().esperarMensagemContendo(QStringLiteral("Falha simulada do banco de dados."));
        {
            // The inner block destroys the failure object before the checks below and before the
            // next turn prepares its rows.
            nfe::teste::FalhaNaGravacao f{QLatin1String(falha)};
            EXPECT_FALSE(rodar());
        }
        EXPECT_TRUE(obs.retorno.endsWith(QStringLiteral("A base de dados NÃO FOI ATUALIZADA.")));
        linhaAnteriorIntacta(20);
        // A successful run over an invoice at 20 leaves one log entry, so zero here shows that the
        // log is undone together with the other writes.
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM LogSistema")), 0);
    }
}

TEST_F(Geracao, RecusaDosDadosParaAntesDaChave)
{
    // Person 7 is the issuer, and without an address its data cannot be read.
    CenarioNFe::executar(QStringLiteral("DELETE FROM PessoaEndereco WHERE PessoaID = 7"));
    roteiro().esperarMensagem(QStringLiteral("Erro ao obter os dados do contribuinte emissor"));
    EXPECT_FALSE(rodar());
    // The very first step is refused, so -1 stands alone, with no text and no key.
    EXPECT_EQ(obs.passos, QList<int>{-1});
    EXPECT_TRUE(obs.retorno.isEmpty());
    EXPECT_TRUE(obs.chave.isEmpty());
    EXPECT_TRUE(QDir(ambiente->pasta(QStringLiteral("nfe/arquivos"))).entryList(QDir::Files).isEmpty());
}

// Failures raised as errors during the run end in one message box with a common prefix, and
// nothing is written to the database.
TEST_F(Geracao, ErrosDaRodadaNaCaixaSemGravarNada)
{
    struct Caso {
        const char* nome;
        // Breaks one condition just before the run. It is a function because the cases change
        // different things: a setting, a folder or the titles.
        std::function<void()> preparar;
        const char* trecho;
    };
    // SetUp already made one title, so 120 more give 121, one above the limit. That case has to
    // stay last, because the loop restores the setting and the folder but does not remove the
    // added titles.
    const Caso casos[] = {
        {"série sem número", [this] { ambiente->gravarRegistro(QStringLiteral("idSerie"), QString()); }, "idSerie"},
        {"pasta dos arquivos ausente", [this] { QDir(ambiente->pasta(QStringLiteral("nfe/arquivos"))).removeRecursively(); },
         "Não foi possível gravar o arquivo"},
        {"parcelas demais", [this] { for (int i = 0; i < 120; ++i) cenario->titulo(transacao, QDate(2024, 5, 1).addDays(i), 1); },
         "mais de 120 parcelas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        obs = {};
        roteiro().esperarMensagemContendo(QStringLiteral("Erro número 0, Descrição: "));
        EXPECT_FALSE(rodar());
        // The prefix is the same for the three cases; this fragment proves that the box was raised
        // for the intended cause.
        EXPECT_TRUE(roteiro().ultimoAviso()->texto.contains(QString::fromUtf8(c.trecho))) << roteiro().ultimoAviso()->texto.toStdString();
        EXPECT_FALSE(obs.retorno.contains(QStringLiteral("gerado com sucesso")));
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), 0);
        EXPECT_EQ(texto(QStringLiteral("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = ?"), {qlonglong(titulo)}), QString());
        // Restores what the first two cases broke, so the next one fails for its own reason.
        // mkpath creates the missing parent folder along with assinado.
        ambiente->gravarRegistro(QStringLiteral("idSerie"), QStringLiteral("20"));
        QDir(ambiente->pasta()).mkpath(QStringLiteral("nfe/arquivos/assinado"));
    }
}

} // namespace

namespace {

// Without a stand-in the run signs with the unit's certificate from the program's
// certificate folder, its password opened from the installation's sealed secret,
// and validates against the schemas installed beside the program.
TEST_F(Geracao, CertificadoESchemasDaInstalacao)
{
    // Imported as the certificate tool does: nfe/certificados, its password sealed there.
    const sefaz::Certificado importado =
        sefaz::RepositorioCertificados().importar(nfeservice::teste::certificadoTeste().pfx, nfeservice::teste::certificadoTeste().senha);
    // The certificate is expected under the program's folder with the file name that the import
    // gave it.
    const QString destino = ambiente->pasta(QStringLiteral("nfe/certificados/") + QFileInfo(importado.arquivo).fileName());
    const QString schemas = ambiente->pasta(QStringLiteral("schemas/PL_008i2"));
    ASSERT_TRUE(QDir().mkpath(schemas));
    for (const QString& f : QDir(nfeservice::teste::pastaSchemasTeste()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(nfeservice::teste::pastaSchemasTeste() + QLatin1Char('/') + f, schemas + QLatin1Char('/') + f));
    // The serial number in the unit's settings is what links the unit to the imported certificate,
    // so it must be stored before the configuration is read.
    CenarioNFe::executar(QStringLiteral("UPDATE ConfiguracaoNFe SET NumeroCertificado = ? WHERE UnidadeOperacionalID = 7"),
                         {importado.serie});

    const nfeservice::ConfiguracaoServico c = nfe::gfConfiguracaoServicoNFe();
    EXPECT_EQ(c.certificado, destino);
    // The configuration carries the password in clear, equal to the one given at import, which
    // shows that the sealed value can be opened again.
    EXPECT_EQ(c.senhaCertificado, nfeservice::teste::certificadoTeste().senha);
    EXPECT_EQ(c.pastaSchemas, schemas);
    EXPECT_EQ(c.pastaLotes, ambiente->pasta(QStringLiteral("nfe/lotes")));
    // The settings file holds the password sealed only.
    QFile ini(ambiente->pasta(QStringLiteral("Telvarin.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(nfeservice::teste::certificadoTeste().senha.toUtf8()));

    // Removes the injected factory, so the run has to build its service from the installation's
    // own settings checked above.
    nfe::gfDefinirFabricaServicoNFe(nullptr);
    EXPECT_TRUE(rodar()) << obs.retorno.toStdString();
}

} // namespace

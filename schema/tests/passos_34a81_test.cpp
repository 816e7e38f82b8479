// Upgrade steps 34 to 81: the server statements as text, the seeded code tables, and what
// a new database holds after them.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/criacao.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/passos_73a81.h"

// The database tests need the schema test helpers of the fixture.
#if __has_include("schema/fixture/esquema_teste.h")
#include "schema/fixture/esquema_teste.h"
#include "schema/fixture/relogio_cpu.h"
// Switches on the second half of the file. Where the fixture header is not found, the tests that
// open a database drop out at compile time, and the tests on statement text and code tables still
// build and run.
#define TEM_BASE_DE_TESTE 1
#endif

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using schema::DialetoPasso;

// Collapses each run of white space to one blank, trims the ends and upper-cases the rest, so line
// breaks and letter case do not decide a comparison. Text inside quotes is upper-cased too, so a
// wrong case in a quoted name goes unnoticed here.
QString normalizar(QString s)
{
    return s.simplified().toUpper();
}

// Compares whole statements, not fragments: a statement with one more column, or with NULL added
// after a type, does not count as found. An empty list gives false.
bool contem(const QStringList& lista, const QString& comando)
{
    for (const QString& c : lista)
        if (normalizar(c) == normalizar(comando)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// The SQL Server branch, compared as text with the statements it must send.

TEST(PassosSqlServer, ComandosComOsTiposDoServidor)
{
    struct Caso {
        int versao;
        const char* comando;
    };
    // Each entry must be among the statements of its step, at whatever position, and further
    // statements are allowed. The text is split over several literals that the compiler joins as
    // they stand, so the blank at the end of a piece is part of the SQL: without it "PRIMARY " and
    // "KEY" would run together.
    const Caso casos[] = {
        {73, "ALTER TABLE Bairro ADD UsuarioInclusaoAuditoria BIGINT NULL, DataInclusaoAuditoria DATETIME NULL, "
             "UsuarioAlteracaoAuditoria BIGINT NULL, DataAlteracaoAuditoria DATETIME NULL, UsuarioExclusaoAuditoria "
             "BIGINT NULL, DataExclusaoAuditoria DATETIME NULL"},
        {73, "ALTER TABLE Tela_GrupoUsuario ADD PermitePesquisa BIT"},
        {73, "CREATE TABLE ModalidadeBaseICMS (ModalidadeBaseICMSID BIGINT CONSTRAINT ModalidadeBaseICMSID PRIMARY KEY, "
             "Descricao VARCHAR(100))"},
        {73, "ALTER TABLE ProdutoAliquota ADD ReducaoBCICMS DECIMAL(20,4)"},
        {73, "ALTER TABLE Transacao ADD ModalidadeFreteID BIGINT"},
        {73, "ALTER TABLE Produto ADD SituacaoTributariaA VARCHAR(5)"},
        {74, "ALTER TABLE TransacaoProduto ADD MotivoDesICMSID BIGINT NULL, ValorICMSDes NUMERIC(22,4) NULL, "
             "PisBaseST NUMERIC(22,4) NULL, PisAliquotaST NUMERIC(22,4) NULL, PisValorST NUMERIC(22,4) NULL, "
             "COFINSBaseST NUMERIC(22,4) NULL, COFINSAliquotaST NUMERIC(22,4) NULL, COFINSValorST NUMERIC(22,4) NULL"},
        {74, "ALTER TABLE Ocorrencia ADD DetalhamentoResposta VARCHAR(MAX) NULL"},
        {74, "CREATE TABLE TerControleProducao (TerControleProducaoID BIGINT CONSTRAINT TerControleProducaoID PRIMARY "
             "KEY, UnidadeOperacionalID BIGINT NOT NULL, TerOrdemProducaoID BIGINT NULL, DataProducaoInicio DATETIME "
             "NULL, DataProducaoTermino DATETIME NULL, SituacaoID BIGINT NULL, OutrasOBS VARCHAR(MAX) NULL)"},
        {75, "CREATE TABLE FonteNegocio (FonteNegocioID BIGINT CONSTRAINT FonteNegocioID PRIMARY KEY, Descricao "
             "VARCHAR(50) NULL)"},
        {76, "ALTER TABLE RelatorioComposicao ADD QtdeUtilizada NUMERIC(22,10) NULL"},
        {76, "ALTER TABLE Tela ADD Sequencia BIGINT NULL"},
        {77, "ALTER TABLE Pessoa ADD CodigoEstrangeiro VARCHAR(255)"},
        {77, "ALTER TABLE Lancamento ADD ValorParcelaJuros NUMERIC(22,4) NULL"},
        {78, "ALTER TABLE RelatorioExtrato ADD NumeroDocumento VARCHAR(50) NULL"},
        {79, "CREATE TABLE TributacaoIPIGrupo (TributacaoIPIGrupoId BIGINT CONSTRAINT TributacaoIPIGrupoId PRIMARY KEY, "
             "Descricao VARCHAR(100))"},
        {79, "ALTER TABLE Natureza ADD TributacaoIPIEnqId BIGINT"},
        {80, "ALTER TABLE Transacao ADD InfFisco VARCHAR(MAX) NULL"},
        {81, "ALTER TABLE Transacao ADD NFeIndIEDest BIGINT NULL"},
        // The objects that the screens need and no earlier step makes.
        {81, "ALTER TABLE Produto ADD cProdANP BIGINT NULL"},
        {81, "ALTER TABLE RelatorioComposicao ALTER COLUMN RelatorioComposicaoId BIGINT NOT NULL"},
        {81, "ALTER TABLE RelatorioComposicao ADD CONSTRAINT PK_RelatorioComposicaoId PRIMARY KEY (NumeroHD, "
             "RelatorioComposicaoId)"},
        // Indexes of the stock balance, skipped where they exist.
        {81, "IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'IX_TransacaoProduto_TransacaoID_ProdutoID' AND "
             "object_id = OBJECT_ID('TransacaoProduto')) CREATE INDEX IX_TransacaoProduto_TransacaoID_ProdutoID ON "
             "TransacaoProduto (TransacaoID, ProdutoID)"},
        {81, "IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'IX_AcertoEstoque_ProdutoID_DataAcerto' AND "
             "object_id = OBJECT_ID('AcertoEstoque')) CREATE INDEX IX_AcertoEstoque_ProdutoID_DataAcerto ON "
             "AcertoEstoque (ProdutoID, DataAcerto)"},
    };
    for (const Caso& c : casos) {
        const QStringList lista = schema::comandosTipados(c.versao, DialetoPasso::SqlServer);
        // The version goes into the failure message because the loop continues after a miss and
        // can report several statements in one run.
        EXPECT_TRUE(contem(lista, QString::fromUtf8(c.comando))) << c.versao << ": " << c.comando;
    }

    // This long CREATE TABLE is checked by its start and one fragment instead of its full text.
    // The list is kept in a local variable because the iterator points into it.
    const QStringList v74 = schema::comandosTipados(74, DialetoPasso::SqlServer);
    const auto ctr = std::find_if(v74.begin(), v74.end(), [](const QString& s) {
        return s.startsWith(QLatin1String("CREATE TABLE RelatorioCtrProducao"));
    });
    // Must be a fatal check: the next line dereferences the iterator, which is not allowed for
    // end().
    ASSERT_NE(ctr, v74.end());
    // The comma directly after BIGINT is the point of the check: it proves that no NULL or NOT
    // NULL follows the type. This search is case-sensitive and does not go through normalizar.
    EXPECT_TRUE(ctr->contains(QLatin1String("TerOrdemProducaoID BIGINT,"))) << ctr->toStdString();

    const QStringList v73 = schema::comandosTipados(73, DialetoPasso::SqlServer);
    const auto icms = std::find_if(v73.begin(), v73.end(), [](const QString& s) {
        return s.startsWith(QLatin1String("CREATE TABLE TabelaICMSEstado"));
    });
    ASSERT_NE(icms, v73.end());
    // The state columns stand in brackets on the server, since a code such as TO is a reserved
    // word in Transact-SQL. This line pins the first state right after UFOrigem; the next one pins
    // the last state and the closing parenthesis.
    EXPECT_TRUE(icms->contains(QLatin1String("UFOrigem VARCHAR(2), [AC] DECIMAL(20,4)")));
    EXPECT_TRUE(icms->endsWith(QLatin1String("[TO] DECIMAL(20,4))")));
}

// Checks the order of the statements in step 73, and then that both dialects carry the same work
// although their statement counts differ.
TEST(PassosSqlServer, FreteDaTransacaoDepoisDaTabelaDeFretes)
{
    const QStringList servidor = schema::comandosTipados(73, DialetoPasso::SqlServer);
    // Needed only for the count at the end. Seven tables get audit columns; each takes six
    // statements here and one on the server, which saves five per table, so the server list must
    // be exactly 7 * 5 = 35 shorter.
    const QStringList desktop = schema::comandosTipados(73, DialetoPasso::Access);
    // Gives the index of the first statement with this start, or -1 when there is none.
    auto posicao = [](const QStringList& l, const QString& inicio) {
        for (int i = 0; i < l.size(); ++i)
            if (l[i].startsWith(inicio)) return i;
        return -1;
    };
    const QString coluna = QStringLiteral("ALTER TABLE Transacao ADD");
    const int tabela = posicao(servidor, QStringLiteral("CREATE TABLE ModalidadeFrete"));
    // The loop keeps the last match, not the first. A CREATE TABLE that names the same column
    // would match as well, so the strict comparison below holds only if a later statement adds the
    // column.
    int frete = -1;
    for (int i = 0; i < servidor.size(); ++i)
        if (servidor[i].contains(QLatin1String("ModalidadeFreteID BIGINT"))) frete = i;
    EXPECT_GT(frete, tabela);
    // The server adds the six audit columns of a table in one statement, the desktop one by one.
    EXPECT_EQ(servidor.size(), desktop.size() - 7 * 5);
}

TEST(PassosSqlServer, NenhumTipoDoDesktopNoServidor)
{
    // The word boundaries let a type name match only as a separate word, so a longer identifier
    // that merely contains LONG or TEXT is no hit. The pattern is case-sensitive and relies on
    // types being written in capitals.
    static const QRegularExpression tipoDesktop(QStringLiteral("\\b(LONG|DOUBLE|YESNO|MEMO|TEXT)\\b"));
    for (int versao = 73; versao <= 81; ++versao) {
        const QStringList servidor = schema::comandosTipados(versao, DialetoPasso::SqlServer);
        // Without this check a step with no statements would pass, since the loop below would have
        // nothing to look at.
        EXPECT_FALSE(servidor.isEmpty()) << versao;
        for (const QString& c : servidor) EXPECT_FALSE(tipoDesktop.match(c).hasMatch()) << versao << ": " << c.toStdString();
        // The reverse check for the desktop: here a plain substring search is enough, and it also
        // rejects a server type name inside an identifier.
        for (const QString& c : schema::comandosTipados(versao, DialetoPasso::Access))
            EXPECT_FALSE(c.contains(QLatin1String("BIGINT")) || c.contains(QLatin1String("VARCHAR"))) << c.toStdString();
    }
    // Step 72 lies just below the tested range and marks its lower edge: asking for it gives an
    // empty list, not an error.
    EXPECT_TRUE(schema::comandosTipados(72, DialetoPasso::SqlServer).isEmpty());
}

// ---------------------------------------------------------------------------------------
// Published code tables.

TEST(TabelasPublicadas, ListaDeServicosEEnquadramentosDoIPI)
{
    const auto& servicos = schema::itensListaServicos();
    // Fatal on a mismatch, because first() and last() below need a list that is not empty.
    ASSERT_EQ(servicos.size(), 193);
    EXPECT_EQ(servicos.first().posicao, 1);
    EXPECT_STREQ(servicos.first().item, "1.01");
    EXPECT_EQ(servicos.last().posicao, 193);
    EXPECT_STREQ(servicos.last().item, "40.01");
    // The inserted code is the item without its dot and without padding: "40.01" becomes '4001'
    // and "1.01" becomes '101', so codes differ in length. The leading number is the position in
    // the list, which serves as the row's key.
    EXPECT_TRUE(schema::sqlInserirTipoServico(servicos.last()).contains(QLatin1String("(193, '4001', ")));
    EXPECT_TRUE(schema::sqlInserirTipoServico(servicos.first()).contains(QLatin1String("(1, '101', ")));
    // These items must stay out of the list. EXPECT_STRNE compares the characters; comparing the
    // two pointers would prove nothing.
    for (const char* ausente : {"3.01", "7.14", "7.15", "13.01", "17.07"})
        for (const auto& s : servicos) EXPECT_STRNE(s.item, ausente);

    // Counts the entries per group; operator[] starts a new group at 0. The expected counts add up
    // to 1 + 7 + 59 + 51 + 9 = 127, the row count that LinhasSemeadas expects in TributacaoIPIEnq,
    // so a changed entry affects both tests.
    QMap<int, int> porGrupo;
    for (const auto& e : schema::enquadramentosIPI()) {
        ++porGrupo[e.grupo];
        // Codes keep their leading zeros, as in 001, and must therefore stay text.
        EXPECT_EQ(QString::fromLatin1(e.codigo).size(), 3);
    }
    EXPECT_EQ(porGrupo.value(2), 7);
    EXPECT_EQ(porGrupo.value(3), 59);
    EXPECT_EQ(porGrupo.value(4), 51);
    EXPECT_EQ(porGrupo.value(5), 9); // 601 to 608 and one 999
    EXPECT_EQ(porGrupo.value(1), 1);
}

#ifdef TEM_BASE_DE_TESTE
// ---------------------------------------------------------------------------------------
// A new database at version 81.

std::unique_ptr<db::Conexao> abrirPassos34a81(const QString& arquivo)
{
    // The file is opened as ACCESS, but the tests below query sqlite_master and join text with ||,
    // so the desktop dialect runs on an SQLite file here.
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = arquivo;
    return db::Conexao::abrir(p);
}

// Reads the first cell of the result as text, which lets one comparison serve numbers, flags and
// descriptions. A query without rows gives a marker instead of an empty string, so a missing row
// cannot be mistaken for a blank value.
QString textoPassos34a81(db::Conexao& c, const QString& sql)
{
    const auto v = schema::teste::primeiraCelula(c, sql);
    return v ? v->toString() : QStringLiteral("<nenhuma linha>");
}

// Gives each test its own copy of one finished database. The model is obtained once for the suite,
// and a test may change or repeat steps on its copy without affecting the others.
class Versao81Teste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { modelo_ = schema::teste::modeloNaVersao(81); }
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use conexao_
        // without checking it first.
        ASSERT_TRUE(pasta_.isValid());
        arquivo_ = QDir(pasta_.path()).filePath(QStringLiteral("Telvarin.MDB"));
        ASSERT_TRUE(QFile::copy(modelo_, arquivo_));
        conexao_ = abrirPassos34a81(arquivo_);
    }
    static QString modelo_;
    QTemporaryDir pasta_;
    QString arquivo_;
    // Declared after pasta_ and thus destroyed before it: the connection closes before the
    // temporary directory and its file are removed.
    std::unique_ptr<db::Conexao> conexao_;
};
QString Versao81Teste::modelo_;

TEST_F(Versao81Teste, LinhasSemeadas)
{
    struct Caso {
        const char* consulta;
        const char* esperado;
    };
    // Row counts catch seeds that are missing or inserted twice, and single cells catch values in
    // the wrong place. In TabelaICMSEstado the row is the origin and the column the other state,
    // so the direction matters: row SP holds 7 under BA, while row BA holds 12 under AC.
    const Caso casos[] = {
        {"SELECT COUNT(*) FROM TabelaICMSEstado", "27"},
        {"SELECT EstadoID FROM TabelaICMSEstado WHERE TabelaICMSEstadoID = 26", "26"},
        {"SELECT SE FROM TabelaICMSEstado WHERE EstadoID = 26", "18"},
        {"SELECT MG FROM TabelaICMSEstado WHERE UFOrigem = 'SP'", "12"},
        {"SELECT BA FROM TabelaICMSEstado WHERE UFOrigem = 'SP'", "7"},
        {"SELECT SP FROM TabelaICMSEstado WHERE UFOrigem = 'SP'", "18"},
        {"SELECT AC FROM TabelaICMSEstado WHERE UFOrigem = 'BA'", "12"},
        {"SELECT COUNT(*) FROM TipoServico", "193"},
        {"SELECT CodigoLST FROM TipoServico WHERE TipoServicoId = 193", "4001"},
        {"SELECT COUNT(*) FROM TributacaoIPIEnq", "127"},
        {"SELECT Descricao FROM TributacaoIPIEnq WHERE TributacaoIPIEnqId = 1",
         "001-Livros, jornais, periódicos e o papel destinado à sua impressão - Art. 18 Inciso I do Decreto 7.212/2010"},
        {"SELECT TributacaoIPIGrupoID FROM TributacaoIPI WHERE TributacaoIPIID = 49", "5"},
        {"SELECT TributacaoIPIGrupoID FROM TributacaoIPI WHERE TributacaoIPIID = 50", "1"},
        {"SELECT Descricao FROM TributacaoPIS WHERE TributacaoPISID = 98", "P98 - Outras Operações de Entrada"},
        {"SELECT Descricao FROM TributacaoCOFINS WHERE TributacaoCOFINSID = 70", "C70 - Operação de Aquisição sem Direito a Crédito"},
        {"SELECT COUNT(*) FROM SituacaoTributaria", "21"},
        {"SELECT COUNT(*) FROM Origem", "9"},
        {"SELECT Descricao FROM Origem WHERE OrigemID = 0", "Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8"},
        {"SELECT COUNT(*) FROM CoordenadaPedido", "44"},
        {"SELECT Imprimir FROM CoordenadaPedido WHERE CoordenadaPedidoID = 29", "0"},
        {"SELECT COUNT(*) FROM SerieNF", "25"},
        {"SELECT Sequencia FROM Tela WHERE TelaID = 185", "13"},
        {"SELECT Descricao FROM Tela WHERE TelaID = 36", "Financeiro --> Contas a Receber/Lançar"},
        {"SELECT NomeForm FROM Tela WHERE TelaID = 199", "frmFCIFicha"},
        {"SELECT COUNT(*) FROM GrupoEstoque", "11"},
        {"SELECT RetProtSefaz FROM Estado WHERE EstadoID = 4", "109"},
        {"SELECT PercentualICMSInterno FROM Estado WHERE EstadoID = 2", "19"},
        {"SELECT PercentualFCP FROM Estado WHERE EstadoID = 19", "10"},
        {"SELECT EstadoIBGE FROM Estado WHERE EstadoID = 11", "29"},
        {"SELECT COUNT(*) FROM CondicaoPagamento WHERE Descricao = '- Diversos' AND TipoLancamentoID = 13", "1"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoPassos34a81(*conexao_, QString::fromUtf8(c.consulta)), QString::fromUtf8(c.esperado))
            << c.consulta;
}

// The key of the report tables is the pair of workstation and running number. Number 1 may
// therefore occur under both HD-A and HD-B, but not twice under one of them.
TEST_F(Versao81Teste, TabelasDeTrabalhoSeparadasPorEstacao)
{
    struct Caso {
        const char* tabela;
        const char* numero; // the running number
        const char* texto;
    };
    const Caso casos[] = {{"RelatorioExtrato", "RelatorioExtratoID", "Descricao"},
                          {"RelatorioComposicao", "RelatorioComposicaoId", "NomeProduto"}};
    for (const Caso& k : casos) {
        // Table and column names cannot be bound as parameters, so they are put into the text with
        // arg(), while the row values go through the placeholders.
        const QString tabela = QString::fromLatin1(k.tabela);
        const QString numero = QString::fromLatin1(k.numero);
        // Two workstations number their rows from 1 in the same report table.
        for (const char* hd : {"HD-A", "HD-B"})
            for (int linha = 1; linha <= 2; ++linha)
                conexao_->executar(QStringLiteral("INSERT INTO %1 (%2, %3, NumeroHD) VALUES (?, ?, ?)")
                                       .arg(tabela, numero, QString::fromLatin1(k.texto)),
                                   {linha, QStringLiteral("linha"), QString::fromLatin1(hd)});
        try {
            // Repeats the pair (1, 'HD-A') inserted above. If the insert succeeds, the next line
            // records the failure; an exception of another type leaves the test and fails it as
            // well.
            conexao_->executar(QStringLiteral("INSERT INTO %1 (%2, NumeroHD) VALUES (1, 'HD-A')").arg(tabela, numero));
            ADD_FAILURE() << k.tabela << ": a repeated running number of one workstation must be refused";
        } catch (const db::ErroBD& e) {
            EXPECT_EQ(e.tipo(), db::TipoErro::ChaveDuplicada) << k.tabela;
        }
        // Clearing the rows of one workstation must leave both rows of the other.
        conexao_->executar(QStringLiteral("DELETE FROM %1 WHERE NumeroHD = 'HD-A'").arg(tabela));
        EXPECT_EQ(textoPassos34a81(*conexao_,
                                   QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumeroHD = 'HD-B'").arg(tabela)),
                  QStringLiteral("2"))
            << k.tabela;
    }
}

TEST(CriacaoAte81, SemMensagensEDentroDoTempo)
{
    ui::teste::garantirAplicacao();
    QTemporaryDir pasta;
    // Started before the database is created and read directly after it, so the limit of 40000 ms
    // covers the creation and not the checks.
    const schema::teste::RelogioCpu relogio;
    const QStringList avisos =
        schema::teste::criarBaseNaVersao(QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB")), 81);
    EXPECT_LT(relogio.milissegundos(), 40000);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QStringLiteral("\n")).toStdString();
}

// ---------------------------------------------------------------------------------------
// Steps run again on a database that has them: the rules of the failure handling.

TEST_F(Versao81Teste, PassoRepetidoNaoDuplicaSementes)
{
    gsTipoAcesso = QStringLiteral("ACCESS");
    // The connection now belongs to the global and conexao_ is empty, so every query from here on
    // has to go through goConexao.
    goConexao = std::move(conexao_);
    // Collects the message boxes that the steps raise, so the test can count them. It is declared
    // before the object that installs it and therefore outlives it.
    ui::DialogosRoteiro seam([](const QString&) {});
    ui::SeamInstalado instalado(seam);
    schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
    schema::passoVersao(78)(contexto);
    // The table and the column exist already: one box each; the foreign key repeats too.
    EXPECT_GE(seam.avisos().size(), 2);
    EXPECT_EQ(textoPassos34a81(*goConexao, QStringLiteral("SELECT COUNT(*) FROM TipoServico")), QStringLiteral("193"));
    // The list of boxes keeps growing over both steps, so step 77 is judged by the increase and
    // not by the total.
    const int antes = seam.avisos().size();
    schema::passoVersao(77)(contexto);
    EXPECT_GT(seam.avisos().size(), antes);
    EXPECT_EQ(textoPassos34a81(*goConexao, QStringLiteral("SELECT COUNT(*) FROM TipoServico")), QStringLiteral("193"));
    EXPECT_EQ(textoPassos34a81(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Tela WHERE TelaID = 199")),
              QStringLiteral("1"));
    // Comes last because contexto and the queries above still work on the globals set at the
    // start.
    gfRestaurarGlobais();
}

TEST_F(Versao81Teste, PassoRepetidoMantemOsIndicesSemAviso)
{
    gsTipoAcesso = QStringLiteral("ACCESS");
    goConexao = std::move(conexao_);
    ui::DialogosRoteiro seam([](const QString&) {});
    ui::SeamInstalado instalado(seam);
    schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
    // Counts only these three names. Index names are unique in an SQLite database, so the result
    // cannot exceed 3; it would fall if the repeated step dropped an index without making it
    // again.
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                            "('IX_TransacaoProduto_TransacaoID_ProdutoID', 'IX_ProducaoProduto_ProducaoID', "
                                            "'IX_SaldoProduto_ProdutoID_MesFechamento')");
    EXPECT_EQ(textoPassos34a81(*goConexao, contagem), QStringLiteral("3"));
    schema::passoVersao(81)(contexto);
    // Step 81 may raise other boxes when it is repeated; only those whose text mentions an index,
    // in either letter case, fail the test.
    for (const ui::Aviso& a : seam.avisos())
        EXPECT_FALSE(a.texto.contains(QStringLiteral("índice"), Qt::CaseInsensitive)) << a.texto.toStdString();
    EXPECT_EQ(textoPassos34a81(*goConexao, contagem), QStringLiteral("3"));
    gfRestaurarGlobais();
}

// Transactions written with blank memos before every writer stored the lone '.' get it from
// the upgrade, once; the transaction form no longer rewrites the table when it opens.
TEST(Versao81Memos, MemosNulosDaTransacaoViramPonto)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    // Starts from the model at version 80, so step 81 has not yet run on this file. The fixture
    // above cannot serve here, as its copy is already at 81.
    ASSERT_TRUE(QFile::copy(schema::teste::modeloNaVersao(80), arquivo));
    gsTipoAcesso = QStringLiteral("ACCESS");
    goConexao = abrirPassos34a81(arquivo);
    // Row 1 has both memos null and must change; row 2 has both filled and shows that existing
    // text is kept.
    goConexao->executar(QStringLiteral("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, "
                                       "OutrasInformacoes, InfFisco) VALUES (1, 7, 1, Null, Null), "
                                       "(2, 7, 1, 'Entregar em Goiânia', 'Isento')"));
    ui::DialogosRoteiro seam([](const QString&) {});
    ui::SeamInstalado instalado(seam);
    schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
    schema::passoVersao(81)(contexto);
    // Both memos are checked in one value. In SQL, joining with a null gives null, so if even one
    // of them had stayed null the whole result would differ from ".|.".
    EXPECT_EQ(textoPassos34a81(*goConexao,
                               QStringLiteral("SELECT OutrasInformacoes || '|' || InfFisco FROM Transacao WHERE "
                                              "TransacaoID = 1")),
              QStringLiteral(".|."));
    EXPECT_EQ(textoPassos34a81(*goConexao,
                               QStringLiteral("SELECT OutrasInformacoes || '|' || InfFisco FROM Transacao WHERE "
                                              "TransacaoID = 2")),
              QStringLiteral("Entregar em Goiânia|Isento"));
    gfRestaurarGlobais();
}

#endif

} // namespace

#include "apoio.h"
#include "banco_memoria.h"
#include "platform/report/dados.h"
#include "platform/report/erro.h"
#include "platform/report/relatorio.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

using namespace report;

namespace {

class DadosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { teste::garantirAplicacao(); }
    void SetUp() override
    {
        banco.executar(QStringLiteral("CREATE TABLE RelatorioPlanoConta (RelatorioPlanoContaID INTEGER PRIMARY KEY, "
                                      "NomeGrupo TEXT, NomeSubGrupo TEXT, NomePlano TEXT, NumeroHD TEXT)"));
        const struct {
            int id;
            const char* grupo;
            const char* hd;
        } linhas[] = {
            {3, "3 - Despesas", "HD-A"},
            {1, "1 - Receitas", "HD-A"},
            {2, "9 - Outra estação", "HD-B"},
            {7, "2 - D'Ávila", "HD-A"},
        };
        for (const auto& l : linhas)
            banco.executar(QStringLiteral("INSERT INTO RelatorioPlanoConta (RelatorioPlanoContaID, NomeGrupo, NumeroHD) "
                                          "VALUES (?, ?, ?)"),
                           {l.id, QString::fromUtf8(l.grupo), QString::fromLatin1(l.hd)});
    }
    teste::BancoMemoria banco;
};

TEST_F(DadosTest, LinhasDaEstacaoNaOrdemDaChaveComParametro)
{
    const Dados d = Dados::daTabelaTrabalho(banco, QStringLiteral("RelatorioPlanoConta"), QStringLiteral("HD-A"),
                                            {QStringLiteral("RelatorioPlanoContaID")});
    EXPECT_EQ(banco.ultimosParametros, QVariantList({QStringLiteral("HD-A")}));
    EXPECT_FALSE(banco.ultimoSql.contains(QLatin1String("HD-A")));
    ASSERT_EQ(d.quantidadeLinhas(), 3);
    EXPECT_EQ(d.valor(0, QStringLiteral("nomegrupo")).toString(), QStringLiteral("1 - Receitas"));
    EXPECT_EQ(d.valor(1, QStringLiteral("NomeGrupo")).toString(), QStringLiteral("3 - Despesas"));
    EXPECT_EQ(d.valor(2, QStringLiteral("NomeGrupo")).toString(), QStringLiteral("2 - D'Ávila"));
    EXPECT_TRUE(d.valor(0, QStringLiteral("NomePlano")).isNull());
    EXPECT_THROW(d.valor(0, QStringLiteral("Inexistente")), ErroRelatorio);

    // A report lays out from the rows after the cursor is gone.
    Relatorio r;
    r.detalhe().altura = 250;
    r.detalhe().campo(QStringLiteral("txtGrupo"), {0, 0, 5000, 250}, QStringLiteral("NomeGrupo"));
    EXPECT_EQ(r.gerar(d).textos(), QStringList({QStringLiteral("1 - Receitas"), QStringLiteral("3 - Despesas"),
                                                QStringLiteral("2 - D'Ávila")}));
}

TEST_F(DadosTest, NomesQueNaoSaoIdentificadoresSaoRecusados)
{
    const QString ruins[] = {QStringLiteral("RelatorioPlanoConta; DROP TABLE x"), QStringLiteral("a b"),
                             QStringLiteral(""), QStringLiteral("1tabela")};
    for (const QString& nome : ruins) {
        EXPECT_THROW(Dados::daTabelaTrabalho(banco, nome, QStringLiteral("HD-A"), {}), ErroRelatorio) << nome.toStdString();
        EXPECT_THROW(Dados::daTabelaTrabalho(banco, QStringLiteral("RelatorioPlanoConta"), QStringLiteral("HD-A"), {nome}),
                     ErroRelatorio)
            << nome.toStdString();
    }
}

TEST_F(DadosTest, RecordsetELinhasEmMemoria)
{
    db::Recordset rs = banco.consultar(QStringLiteral("SELECT NomeGrupo, NumeroHD FROM RelatorioPlanoConta "
                                                      "ORDER BY RelatorioPlanoContaID DESC"));
    const Dados d = Dados::doRecordset(rs);
    EXPECT_TRUE(rs.eof()); // closed
    EXPECT_EQ(d.colunas(), QStringList({QStringLiteral("NomeGrupo"), QStringLiteral("NumeroHD")}));
    EXPECT_EQ(d.quantidadeLinhas(), 4);
    EXPECT_EQ(d.valor(0, 1).toString(), QStringLiteral("HD-A"));

    Dados m({QStringLiteral("A"), QStringLiteral("B")});
    m.acrescentar({1, QStringLiteral("x")});
    EXPECT_THROW(m.acrescentar({1}), ErroRelatorio);
    EXPECT_EQ(m.quantidadeLinhas(), 1);
    EXPECT_TRUE(m.valor(5, 0).isNull());
}

// A cell keeps a byte of type and eight of value: every value comes back as the QVariant it
// was, of the same type, Null and the empty text apart.
TEST_F(DadosTest, CadaValorVoltaComOSeuTipo)
{
    const QVariant casos[] = {QVariant(),
                              QVariant(1234.56),
                              QVariant(-0.0),
                              QVariant(qlonglong(9007199254740993LL)),
                              QVariant(QStringLiteral("Comércio São Paulo Ltda")),
                              QVariant(QString(QLatin1String(""))),
                              QVariant(QString()),
                              QVariant(QDate(2025, 3, 31)),
                              QVariant(QDate()),
                              QVariant(QDateTime(QDate(2025, 3, 31), QTime(14, 30))),
                              QVariant(QTime(8, 30)),
                              QVariant(7),
                              QVariant(true),
                              QVariant(QByteArray("\x01\x02", 2)),
                              QVariant(QMetaType::fromType<double>())};
    QStringList colunas;
    for (int i = 0; i < int(std::size(casos)); ++i) colunas << QStringLiteral("C%1").arg(i);
    Dados d(colunas);
    d.acrescentar(QVariantList(std::begin(casos), std::end(casos)));
    for (const QVariant& v : casos) d.acrescentarValor(v);
    d.fecharLinha();
    ASSERT_EQ(d.quantidadeLinhas(), 2);
    for (int linha = 0; linha < 2; ++linha)
        for (int i = 0; i < int(std::size(casos)); ++i) {
            const QVariant lido = d.valor(linha, i).variant();
            EXPECT_EQ(lido.typeId(), casos[i].typeId()) << i;
            EXPECT_EQ(lido.isNull(), casos[i].isNull()) << i;
            EXPECT_EQ(lido, casos[i]) << i;
        }
    EXPECT_TRUE(std::signbit(d.valor(0, 2).toDouble()));
    EXPECT_TRUE(d.valor(0, 6).variant().toString().isNull());
    EXPECT_FALSE(d.valor(0, 5).variant().toString().isNull());

    d.acrescentarValor(1);
    EXPECT_THROW(d.fecharLinha(), ErroRelatorio);
    EXPECT_THROW(d.acrescentar(QVariantList(std::begin(casos), std::end(casos))), ErroRelatorio);
    Dados curta({QStringLiteral("A")});
    curta.acrescentarValor(1);
    EXPECT_THROW(curta.acrescentarValor(2), ErroRelatorio);
}

// The work rows read as the engine walks them are the rows a recordset holds, cell for cell
// and type for type, and lay out the same report; a workstation without rows still has the
// table's columns, so a bound column is checked as before.
TEST_F(DadosTest, TabelaLidaAoPercorrerIgualAoRecordset)
{
    banco.executar(QStringLiteral("CREATE TABLE RelatorioFuxoCaixaAnalitico (RelatorioFuxoCaixaAnaliticoID INTEGER "
                                  "PRIMARY KEY, DataVencimento DATE, NomeCliente TEXT, ValorAReceber DOUBLE, "
                                  "ValorSaldoDia DOUBLE, NumeroHD TEXT)"));
    const QString nomes[] = {QStringLiteral("Comércio São Paulo Ltda"), QStringLiteral("Distribuidora Goiânia S.A."),
                             QString(QLatin1String(""))};
    banco.iniciarTransacao();
    for (int i = 1; i <= 1500; ++i)
        banco.executar(QStringLiteral("INSERT INTO RelatorioFuxoCaixaAnalitico VALUES (?, ?, ?, ?, ?, 'HD-A')"),
                       {i, i % 7 ? QVariant(QDate(2025, 6, 1).addDays(i % 30)) : QVariant(),
                        i % 11 ? QVariant(nomes[i % 3]) : QVariant(), i % 2 ? QVariant(i * 1.25) : QVariant(),
                        1000 - i * 0.01});
    banco.confirmar();
    const QStringList ordem{QStringLiteral("RelatorioFuxoCaixaAnaliticoID")};
    const Dados lidos =
        Dados::daTabelaTrabalho(banco, QStringLiteral("RelatorioFuxoCaixaAnalitico"), QStringLiteral("HD-A"), ordem);
    db::Recordset rs = banco.consultar(QStringLiteral("SELECT * FROM RelatorioFuxoCaixaAnalitico WHERE NumeroHD = ? "
                                                      "ORDER BY RelatorioFuxoCaixaAnaliticoID"),
                                       {QStringLiteral("HD-A")});
    const Dados doRecordset = Dados::doRecordset(rs);
    ASSERT_EQ(lidos.quantidadeLinhas(), 1500);
    ASSERT_EQ(lidos.colunas(), doRecordset.colunas());
    for (int i = 0; i < 1500; ++i)
        for (int c = 0; c < lidos.quantidadeColunas(); ++c) {
            const QVariant a = lidos.valor(i, c).variant(), b = doRecordset.valor(i, c).variant();
            ASSERT_EQ(a.typeId(), b.typeId()) << i << ' ' << c;
            ASSERT_EQ(a, b) << i << ' ' << c;
        }
    Relatorio r;
    r.detalhe().altura = 250;
    r.detalhe().campo(QStringLiteral("txtData"), {0, 0, 1200, 250}, QStringLiteral("DataVencimento"),
                      QStringLiteral("dd/MM/yyyy"));
    r.detalhe().campo(QStringLiteral("txtNome"), {1300, 0, 4000, 250}, QStringLiteral("NomeCliente"));
    r.detalhe().campo(QStringLiteral("txtValor"), {5400, 0, 1500, 250}, QStringLiteral("ValorAReceber"),
                      QStringLiteral("###,###,##0.00"));
    r.rodapeRelatorio().altura = 250;
    r.rodapeRelatorio().soma(QStringLiteral("fncSoma"), {5400, 0, 1500, 250}, QStringLiteral("ValorAReceber"),
                             QStringLiteral("###,###,##0.00"));
    const Documento doc = r.gerar(lidos);
    EXPECT_GT(doc.quantidadePaginas(), 1);
    EXPECT_EQ(doc.textos(), r.gerar(doRecordset).textos());
    EXPECT_EQ(doc.textos(1).first(), QStringLiteral("02/06/2025"));
    EXPECT_EQ(doc.textos().last(), QStringLiteral("703.125,00")); // 1,25 × (1 + 3 + ... + 1499)

    const Dados vazio =
        Dados::daTabelaTrabalho(banco, QStringLiteral("RelatorioFuxoCaixaAnalitico"), QStringLiteral("HD-Z"), ordem);
    EXPECT_EQ(vazio.quantidadeLinhas(), 0);
    EXPECT_EQ(vazio.colunas(), doRecordset.colunas());
    Relatorio ausente;
    ausente.detalhe().campo(QStringLiteral("txtX"), {0, 0, 1000, 250}, QStringLiteral("Inexistente"));
    EXPECT_THROW(ausente.gerar(vazio), ErroRelatorio);
}

// On the desktop engine a work table is read cell by cell from the engine's own bytes, apart
// from the recordset's reading: both give the same values, type for type. The workstation's
// column is the same on every row; a text or a day repeats right after itself or far from it,
// or differs from the last only in its last character; a column of texts that never repeat
// stops being looked up, and a text seen before still comes back.
TEST(DadosDesktop, TabelaTrabalhoLidaDosBytesIgualAoRecordset)
{
    teste::garantirAplicacao();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = pasta.filePath(QStringLiteral("Telvarin.MDB"));
    p.criarSeAusente = true;
    const auto con = db::Conexao::abrir(p);
    con->executar(QStringLiteral("CREATE TABLE RelatorioTrabalho (NumeroHD TEXT(50), RelatorioTrabalhoID LONG, "
                                 "Cidade TEXT(50), Documento TEXT(20), Vencimento DATETIME, Hora TIME, Valor DOUBLE, "
                                 "Parcela LONG, Observacao MEMO, CONSTRAINT Chave PRIMARY KEY (NumeroHD, "
                                 "RelatorioTrabalhoID))"));
    const QString longo = QStringLiteral("Observação de Goiânia; ").repeated(3000);
    const struct {
        QVariant cidade, documento, vencimento, hora, valor, parcela, observacao;
    } casos[] = {
        {QStringLiteral("São Paulo"), QStringLiteral("00123"), QDate(2025, 1, 31), QTime(8, 30), 1234.56, 1, longo},
        {QStringLiteral("São Paulo"), QStringLiteral("1234,50"), QDate(2025, 1, 31), QVariant(), -0.5, 2, longo},
        {QStringLiteral("Goiânia"), QString(QLatin1String("")), QVariant(), QTime(23, 59, 59), QVariant(), 3,
         longo + QStringLiteral("!")},
        {QVariant(), QVariant(), QDateTime(QDate(2025, 3, 1), QTime(14, 0)), QVariant(), 0.0, QVariant(),
         QString(QLatin1String(""))},
        {QString(QLatin1String("")), QStringLiteral("ABC1"), QDate(2025, 12, 31), QVariant(), 1e15, -7, QVariant()},
        {QStringLiteral("São Paulo"), QStringLiteral("ABC2"), QDate(2025, 12, 30), QVariant(), 0.01, 9,
         QStringLiteral("Goiânia")},
        {QStringLiteral("Goiânia"), QStringLiteral("ABC3"), QDate(2024, 2, 29), QTime(0, 0), 2.5, 10, QVariant()},
    };
    const int n = int(std::size(casos));
    const int fila = 2400; // rows after the cases: every document its own, then the earlier ones again
    con->iniciarTransacao();
    for (const QString& hd : {QStringLiteral("HD-Goiânia"), QStringLiteral("HD-Outra")})
        for (int i = 0; i < n + fila; ++i) {
            const auto& c = casos[i % n];
            const QVariant documento =
                i < n ? c.documento : QVariant(QStringLiteral("NF %1").arg(i < n + 1200 ? i : i - 1200));
            con->executar(QStringLiteral("INSERT INTO RelatorioTrabalho VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {hd, i, c.cidade, documento, c.vencimento, c.hora, c.valor, c.parcela,
                           i < n ? c.observacao : QVariant()});
        }
    con->confirmar();

    const QStringList ordem{QStringLiteral("NumeroHD"), QStringLiteral("RelatorioTrabalhoID")};
    const Dados lidos =
        Dados::daTabelaTrabalho(*con, QStringLiteral("RelatorioTrabalho"), QStringLiteral("HD-Goiânia"), ordem);
    db::Recordset rs = con->consultar(QStringLiteral("SELECT * FROM RelatorioTrabalho WHERE NumeroHD = ? "
                                                     "ORDER BY NumeroHD, RelatorioTrabalhoID"),
                                      {QStringLiteral("HD-Goiânia")});
    const Dados esperados = Dados::doRecordset(rs);
    ASSERT_EQ(lidos.colunas(), esperados.colunas());
    ASSERT_EQ(lidos.quantidadeLinhas(), n + fila);
    for (int i = 0; i < n + fila; ++i)
        for (int c = 0; c < lidos.quantidadeColunas(); ++c) {
            const QVariant a = lidos.valor(i, c).variant(), b = esperados.valor(i, c).variant();
            ASSERT_EQ(a.typeId(), b.typeId()) << i << ' ' << c;
            ASSERT_EQ(a.isNull(), b.isNull()) << i << ' ' << c;
            ASSERT_EQ(a.toString().isNull(), b.toString().isNull()) << i << ' ' << c; // the empty text
            ASSERT_EQ(a, b) << i << ' ' << c;
        }

    // The values themselves, not only the agreement of two readers.
    const auto v = [&](int linha, const char* coluna) {
        return lidos.valor(linha, QString::fromLatin1(coluna)).variant();
    };
    for (int i : {0, n, n + fila - 1}) EXPECT_EQ(v(i, "NumeroHD"), QVariant(QStringLiteral("HD-Goiânia"))) << i;
    for (int i = 0; i < n; ++i) {
        const auto& c = casos[i];
        EXPECT_EQ(v(i, "Cidade"), c.cidade) << i;
        EXPECT_EQ(v(i, "Cidade").toString().isNull(), c.cidade.isNull()) << i;
        EXPECT_EQ(v(i, "Documento"), c.documento) << i;
        EXPECT_EQ(v(i, "Documento").toString().isNull(), c.documento.isNull()) << i;
        EXPECT_EQ(v(i, "Vencimento"), c.vencimento) << i;
        EXPECT_EQ(v(i, "Valor"), c.valor) << i;
        EXPECT_EQ(v(i, "Parcela").toLongLong(), c.parcela.toLongLong()) << i;
        EXPECT_EQ(v(i, "Observacao"), c.observacao) << i;
    }
    EXPECT_EQ(v(1, "Documento").typeId(), QMetaType::QString);
    EXPECT_EQ(v(0, "Vencimento").typeId(), QMetaType::QDate);
    EXPECT_EQ(v(3, "Vencimento").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(v(0, "Hora"), QVariant(QTime(8, 30)));
    EXPECT_EQ(v(n + 1199, "Documento"), QVariant(QStringLiteral("NF %1").arg(n + 1199)));
    EXPECT_EQ(v(n + 1200, "Documento"), QVariant(QStringLiteral("NF %1").arg(n)));
    EXPECT_EQ(v(n + fila - 1, "Documento"), QVariant(QStringLiteral("NF %1").arg(n + fila - 1201)));

    const Dados vazio =
        Dados::daTabelaTrabalho(*con, QStringLiteral("RelatorioTrabalho"), QStringLiteral("HD-Nenhuma"), ordem);
    EXPECT_EQ(vazio.quantidadeLinhas(), 0);
    EXPECT_EQ(vazio.colunas(), esperados.colunas());
}

} // namespace

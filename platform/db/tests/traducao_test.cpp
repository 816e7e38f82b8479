// The desktop dialect turned into SQLite's text and bound values.
#include "platform/db/acesso_dml.h"
#include "platform/db/erro.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db::acesso;

namespace {

// Does both steps in order: separar cuts the text into its parts, and traduzirDml builds the
// SQLite text and the values from them. An exception may come from either step.
DmlTraduzida traduzir(const QString& sql, const QVariantList& parametros = {})
{
    return traduzirDml(sql, separar(sql), parametros);
}

TEST(TraducaoDml, FormasDoDialeto)
{
    // Literals mostly turn into placeholders, with their values in the order of the question
    // marks. A plain 0 or 1 stays in the text, but 01 and 1.0 are bound. Numbers after GROUP BY,
    // HAVING and ORDER BY stay too, since ORDER BY 2 means the second column and a bound 2 would
    // be just a constant. Dates are read month first: #3/5/2016# is the fifth of March.
    const struct {
        const char* access;
        const char* sqlite;
        QVariantList valores;
    } casos[] = {
        {"SELECT * FROM t WHERE d = #12/31/2015#", "SELECT * FROM t WHERE d = ?", {QStringLiteral("2015-12-31")}},
        {"SELECT * FROM t WHERE d < #3/5/2016 14:05:09#", "SELECT * FROM t WHERE d < ?", {QStringLiteral("2016-03-05 14:05:09")}},
        {"SELECT [Nome Completo] FROM [t]", "SELECT \"Nome Completo\" FROM \"t\"", {}},
        {"UPDATE t SET a = TRUE, b = FALSE, c = Null", "UPDATE t SET a = 1, b = 0, c = Null", {}},
        {"INSERT INTO t (a, b) VALUES (-1, 'O''Brien')", "INSERT INTO t(a, b) VALUES(- 1, ?)", {QStringLiteral("O'Brien")}},
        {"SELECT a FROM t WHERE b = \"x\"", "SELECT a FROM t WHERE b = ?", {QStringLiteral("x")}},
        {"SELECT a & ' - ' & b AS c FROM t", "SELECT tv_concat(a , ? , b) AS c FROM t", {QStringLiteral(" - ")}},
        {"SELECT f(a & b, c) FROM t", "SELECT f(tv_concat(a , b), c) FROM t", {}},
        {"SELECT TOP 5 a FROM t ORDER BY a DESC", "SELECT a FROM t ORDER BY a DESC LIMIT 5", {}},
        {"SELECT x FROM t WHERE y IN (SELECT TOP 1 y FROM u ORDER BY y)",
         "SELECT x FROM t WHERE y IN(SELECT y FROM u ORDER BY y LIMIT 1)",
         {}},
        {"DELETE * FROM t WHERE a = 1", "DELETE FROM t WHERE a = 1", {}},
        {"DELETE * FROM t WHERE a = 5", "DELETE FROM t WHERE a = ?", {qlonglong(5)}},
        {"SELECT a FROM t WHERE b = 0 AND c = 10 AND d = 1.0 AND e = 01", "SELECT a FROM t WHERE b = 0 AND c = ? AND d = ? AND e = ?", {qlonglong(10), 1.0, qlonglong(1)}},
        {"DELETE t.* FROM t", "DELETE FROM t", {}},
        {"SELECT a, COUNT(*) FROM t WHERE b = 2 GROUP BY 1 HAVING COUNT(*) > 3 ORDER BY 2, 'x'",
         "SELECT a, COUNT(*) FROM t WHERE b = ? GROUP BY 1 HAVING COUNT(*) > 3 ORDER BY 2, 'x'",
         {qlonglong(2)}},
        {"SELECT a Mod 2, Left(b, 1), Right(b, 2) FROM t", "SELECT a % ?, tv_left(b, 1), tv_right(b, ?) FROM t", {qlonglong(2), qlonglong(2)}},
        {"UPDATE t SET TO = 1.5 WHERE a = ?", "UPDATE t SET \"TO\" = ? WHERE a = ?", {1.5, QStringLiteral("p")}},
        {"SELECT a FROM t;", "SELECT a FROM t", {}},
    };
    for (const auto& c : casos) {
        const QString sql = QString::fromUtf8(c.access);
        // A parameter is given only where the text has a question mark, since a surplus value is
        // refused. In the UPDATE case it follows the literal: 1.5, then p.
        const DmlTraduzida t = traduzir(sql, sql.contains(QLatin1Char('?')) ? QVariantList{QStringLiteral("p")} : QVariantList{});
        EXPECT_EQ(t.sql.toStdString(), c.sqlite) << c.access;
        EXPECT_EQ(t.valores, c.valores) << c.access;
    }
}

TEST(TraducaoDml, ComandosQueSoDiferemNosValoresCompartilhamUmTexto)
{
    // The two differ in spacing as well as in values. The numbers are 3 and 2 on purpose: a 1
    // would stay in the text and make the texts differ.
    const DmlTraduzida a = traduzir(QStringLiteral("INSERT INTO t (a, b, c) VALUES (3, 'x', #01/02/2003#)"));
    const DmlTraduzida b = traduzir(QStringLiteral("INSERT INTO t (a, b, c)  VALUES (2,'y',#12/31/2020#)"));
    EXPECT_EQ(a.sql, b.sql);
    EXPECT_NE(a.valores, b.valores);
}

TEST(TraducaoDml, NumerosLidosExatamenteComoOLeitorGeralOsLe)
{
    // Picked by hand: a bare leading or trailing point, an exponent, a whole number just past 32
    // bits and one far past 64.
    QStringList numeros = {"0.125", "1234567.891", "-0.50", "2.675", "0.1", "99999999999999.9", "1e3", ".5",
                           "123456789012345678901234", "4294967296", "1."};
    // The seed is fixed, so every run tries the same numbers. The unsigned multiplication may
    // wrap, which C++ defines.
    quint64 semente = 12345;
    for (int i = 0; i < 2000; ++i) {
        semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
        // Asks for 1 to 15 digits; left gives fewer when the number itself is shorter.
        const int digitos = int(semente % 15) + 1;
        const QString todos = QString::number(semente >> 8).left(digitos);
        const int ponto = int((semente >> 4) % (todos.size() + 1));
        // The point may fall anywhere, ends included: 1234 cut at 2 gives 12.340, at 0 gives
        // .12340 and at 4 gives 1234.0. The added 0 guarantees a digit after the point.
        numeros << todos.left(ponto) + QLatin1Char('.') + todos.mid(ponto) + QLatin1Char('0');
    }
    for (const QString& n : numeros) {
        // The minus sign is taken off because the translation keeps it as a separate sign and
        // binds only the digits.
        const QString texto = n.startsWith(QLatin1Char('-')) ? n.mid(1) : n;
        const QVariant v = traduzir(QStringLiteral("SELECT a FROM t WHERE b = ") + texto).valores.value(0);
        // Compared for exact equality, so even an error in the last bit fails.
        EXPECT_EQ(v.toDouble(), texto.toDouble()) << n.toStdString();
    }
}

// A yes/no flag compared with 1 on a small table must not make SQLite scan that table
// outside a large one (every row of the large one read once per small row).
TEST(TraducaoDml, ComparacoesDeMarcaMantemATabelaGrandeDeFora)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QByteArray arquivo = pasta.filePath(QStringLiteral("plano.db")).toUtf8();
    // The assertion leaves only the lambda: a failed statement is recorded, and the test goes on
    // with the next one.
    auto exec = [](sqlite3* db, const char* sql) {
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.constData(), &db), SQLITE_OK);
    exec(db, "CREATE TABLE Linha (LinhaID INT PRIMARY KEY, CabecaID INT, ProdutoID INT, Quantidade REAL)");
    exec(db, "CREATE TABLE Cabeca (CabecaID INT PRIMARY KEY, NaturezaID INT, SensoID INT, Fechada INT, Data DATETEXT)");
    exec(db, "CREATE TABLE Natureza (NaturezaID INT PRIMARY KEY, Influencia INT)");
    exec(db, "CREATE INDEX IX_Natureza_Influencia ON Natureza (Influencia)");
    exec(db, "CREATE INDEX IX_Cabeca_Data ON Cabeca (Data)");
    // Run on empty tables just to create sqlite_stat1, which is then filled by hand.
    exec(db, "ANALYZE");
    // Statistics of a million movement lines over two natures.
    exec(db, "DELETE FROM sqlite_stat1");
    // In each entry the first number is the rows in the index and the second the average rows per
    // key. So '1000000 500' means 500 rows to a date, and '2 2' means that both natures share one
    // Influencia.
    exec(db, "INSERT INTO sqlite_stat1 VALUES ('Linha', 'sqlite_autoindex_Linha_1', '1000000 1'), "
             "('Cabeca', 'sqlite_autoindex_Cabeca_1', '1000000 1'), ('Cabeca', 'IX_Cabeca_Data', '1000000 500'), "
             "('Natureza', 'sqlite_autoindex_Natureza_1', '2 1'), ('Natureza', 'IX_Natureza_Influencia', '2 2')");
    // SQLite reads the statistics when it loads the schema, so the file is opened again to make
    // the planner use the figures just written.
    sqlite3_close(db);
    ASSERT_EQ(sqlite3_open(arquivo.constData(), &db), SQLITE_OK);

    const DmlTraduzida t = traduzir(
        QStringLiteral("SELECT SUM(IIf(c.SensoID = 1, l.Quantidade, 0)) FROM (Linha l INNER JOIN Cabeca c "
                       "ON c.CabecaID = l.CabecaID) INNER JOIN Natureza n ON n.NaturezaID = c.NaturezaID "
                       "WHERE l.ProdutoID = ? AND n.Influencia = 1 AND (c.SensoID = 1 OR (c.SensoID = 2 AND "
                       "(c.Fechada = 0 OR c.Fechada IS NULL))) AND c.Data >= ?"),
        {1, QStringLiteral("2024-06-01")});
    // Only the plan is asked for, so the query does not run and its placeholders can stay unbound.
    const QByteArray plano = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + t.sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, plano.constData(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    QStringList passos;
    // Column 3 of each plan row holds the readable step.
    while (sqlite3_step(st) == SQLITE_ROW)
        passos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_FALSE(passos.isEmpty());
    // The first step is the outermost loop. It must be Linha, with the other tables looked up for
    // each of its rows.
    EXPECT_TRUE(passos.front().startsWith(QLatin1String("SCAN l"))) << passos.join(QLatin1String(" | ")).toStdString();
}

TEST(TraducaoDml, RecusaOQueOSqliteLeriaDeOutroJeito)
{
    // Some of these SQLite would accept with another meaning: 'a' + b, for one, adds numbers and
    // does not join text. Others are broken in themselves, such as 30 February, an operand missing
    // after & or a question mark without a value.
    const char* recusadas[] = {
        "SELECT Format(d, 'dd/mm/yyyy') FROM t",
        "SELECT * FROM t WHERE d = Date()",
        "SELECT Now() FROM t",
        "SELECT 'a' + b FROM t",
        "SELECT TOP 10 PERCENT a FROM t",
        "SELECT TOP 1 a FROM t UNION SELECT b FROM u",
        "SELECT a & FROM t",
        "SELECT a FROM t WHERE d = #02/30/2016#",
        "SELECT a FROM t; SELECT b FROM u",
        "SELECT (a FROM t",
        "SELECT a FROM t WHERE b = ?",
    };
    for (const char* sql : recusadas) {
        try {
            traduzir(QString::fromUtf8(sql));
            ADD_FAILURE() << "aceita: " << sql;
        } catch (const db::ErroBD& e) {
            EXPECT_EQ(e.tipo(), db::TipoErro::Outro) << sql;
        }
    }
    // A value with no question mark to take it is refused as well.
    EXPECT_THROW(traduzir(QStringLiteral("SELECT a FROM t"), {1}), db::ErroBD);
    // separar alone catches an open quote and an @ name, before any translation begins.
    EXPECT_THROW(separar(QStringLiteral("SELECT 'aberto FROM t")), db::ErroBD);
    EXPECT_THROW(separar(QStringLiteral("SELECT a FROM t WHERE b = @x")), db::ErroBD);
}

} // namespace

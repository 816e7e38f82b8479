// The desktop dialect turned into SQLite's text and bound values.
#include "platform/db/acesso_dml.h"
#include "platform/db/erro.h"

#include <gtest/gtest.h>

using namespace db::acesso;

namespace {

DmlTraduzida traduzir(const QString& sql, const QVariantList& parametros = {})
{
    return traduzirDml(sql, separar(sql), parametros);
}

TEST(TraducaoDml, FormsOfTheDialect)
{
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
         "SELECT x FROM t WHERE y IN(SELECT y FROM u ORDER BY y LIMIT 1)", {}},
        {"DELETE * FROM t WHERE a = 1", "DELETE FROM t WHERE a = 1", {}},
        {"DELETE * FROM t WHERE a = 5", "DELETE FROM t WHERE a = ?", {qlonglong(5)}},
        {"SELECT a FROM t WHERE b = 0 AND c = 10 AND d = 1.0 AND e = 01", "SELECT a FROM t WHERE b = 0 AND c = ? AND d = ? AND e = ?",
         {qlonglong(10), 1.0, qlonglong(1)}},
        {"DELETE t.* FROM t", "DELETE FROM t", {}},
        {"SELECT a, COUNT(*) FROM t WHERE b = 2 GROUP BY 1 HAVING COUNT(*) > 3 ORDER BY 2, 'x'",
         "SELECT a, COUNT(*) FROM t WHERE b = ? GROUP BY 1 HAVING COUNT(*) > 3 ORDER BY 2, 'x'", {qlonglong(2)}},
        {"SELECT a Mod 2, Left(b, 1), Right(b, 2) FROM t", "SELECT a % ?, tv_left(b, 1), tv_right(b, ?) FROM t",
         {qlonglong(2), qlonglong(2)}},
        {"UPDATE t SET TO = 1.5 WHERE a = ?", "UPDATE t SET \"TO\" = ? WHERE a = ?", {1.5, QStringLiteral("p")}},
        {"SELECT a FROM t;", "SELECT a FROM t", {}},
    };
    for (const auto& c : casos) {
        const QString sql = QString::fromUtf8(c.access);
        const DmlTraduzida t = traduzir(sql, sql.contains(QLatin1Char('?')) ? QVariantList{QStringLiteral("p")} : QVariantList{});
        EXPECT_EQ(t.sql.toStdString(), c.sqlite) << c.access;
        EXPECT_EQ(t.valores, c.valores) << c.access;
    }
}

TEST(TraducaoDml, StatementsThatDifferOnlyInValuesShareOneText)
{
    const DmlTraduzida a = traduzir(QStringLiteral("INSERT INTO t (a, b, c) VALUES (3, 'x', #01/02/2003#)"));
    const DmlTraduzida b = traduzir(QStringLiteral("INSERT INTO t (a, b, c)  VALUES (2,'y',#12/31/2020#)"));
    EXPECT_EQ(a.sql, b.sql);
    EXPECT_NE(a.valores, b.valores);
}

TEST(TraducaoDml, NumbersReadExactlyAsTheGeneralParserReadsThem)
{
    QStringList numeros = {"0.125", "1234567.891", "-0.50", "2.675", "0.1", "99999999999999.9", "1e3", ".5",
                           "123456789012345678901234", "4294967296", "1."};
    quint64 semente = 12345;
    for (int i = 0; i < 2000; ++i) {
        semente = semente * 6364136223846793005ULL + 1442695040888963407ULL;
        const int digitos = int(semente % 15) + 1;
        const QString todos = QString::number(semente >> 8).left(digitos);
        const int ponto = int((semente >> 4) % (todos.size() + 1));
        numeros << todos.left(ponto) + QLatin1Char('.') + todos.mid(ponto) + QLatin1Char('0');
    }
    for (const QString& n : numeros) {
        const QString texto = n.startsWith(QLatin1Char('-')) ? n.mid(1) : n;
        const QVariant v = traduzir(QStringLiteral("SELECT a FROM t WHERE b = ") + texto).valores.value(0);
        EXPECT_EQ(v.toDouble(), texto.toDouble()) << n.toStdString();
    }
}

TEST(TraducaoDml, RefusesWhatSqliteWouldReadOtherwise)
{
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
    EXPECT_THROW(traduzir(QStringLiteral("SELECT a FROM t"), {1}), db::ErroBD);
    EXPECT_THROW(separar(QStringLiteral("SELECT 'aberto FROM t")), db::ErroBD);
    EXPECT_THROW(separar(QStringLiteral("SELECT a FROM t WHERE b = @x")), db::ErroBD);
}

} // namespace

// The server engine through unixODBC, run for real against the SQLite ODBC driver.
#include "platform/db/conexao.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using db::TipoErro;

namespace {

// Each test gets its own database file in a temporary folder, with an empty Titulo table. ODBC is
// reached only through db::Conexao, as a program would do it.
class Odbc : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ODBC");
        p.odbc = QStringLiteral("DRIVER=SQLite3;Database=") + pasta.filePath(QStringLiteral("servidor.db"));
        try {
            con = db::Conexao::abrir(p);
        } catch (const db::ErroBD& e) {
            // A missing driver fails the test instead of skipping it, and the message says which
            // script installs it.
            FAIL() << "driver ODBC do SQLite indisponível (scripts/setup o instala): " << e.descricao().toStdString();
        }
        con->executar(QStringLiteral("CREATE TABLE Titulo (TituloID BIGINT PRIMARY KEY, Descricao VARCHAR(50), "
                                     "Valor NUMERIC(22,4), Vencimento DATETIME)"));
    }

    // Runs a statement that must fail, keeps its text in descricao and returns its type. If the
    // statement succeeds, the test is marked as failed, so the Outro returned then cannot pass for
    // an expected error.
    TipoErro erro(const QString& sql, const QVariantList& parametros = {})
    {
        try {
            con->executar(sql, parametros);
        } catch (const db::ErroBD& e) {
            descricao = e.descricao();
            return e.tipo();
        }
        ADD_FAILURE() << "sem erro: " << sql.toStdString();
        return TipoErro::Outro;
    }
    // COUNT gives one row even on an empty table, so field 0 can be read without testing for the
    // end.
    qint64 titulos() { return con->consultar(QStringLiteral("SELECT COUNT(*) FROM Titulo")).campo(0).toLongLong(); }

    // Members are destroyed in reverse order: the connection closes before the folder holding its
    // file is removed.
    QTemporaryDir pasta;
    std::unique_ptr<db::Conexao> con;
    QString descricao;
};

TEST_F(Odbc, ComandosSimplesEParametros)
{
    EXPECT_EQ(con->dialeto(), db::Dialeto::Odbc);
    EXPECT_EQ(con->tipoAcesso(), QStringLiteral("ODBC"));
    EXPECT_EQ(con->executar(QStringLiteral("INSERT INTO Titulo (TituloID, Descricao, Valor) VALUES (1, 'Aluguel', 10.5)")), 1);
    // Bound values need no quoting, so the apostrophes in 'São' go in as they are. The invalid
    // QVariant stands for Null.
    EXPECT_EQ(con->executar(QStringLiteral("INSERT INTO Titulo (TituloID, Descricao, Valor, Vencimento) VALUES (?, ?, ?, ?)"),
                            {2, QStringLiteral("Ação 'São'"), 0.125, QVariant()}),
              1);
    EXPECT_EQ(con->executar(QStringLiteral("UPDATE Titulo SET Valor = Valor * 2")), 2);
    // Matching no row is a result of 0, not an error.
    EXPECT_EQ(con->executar(QStringLiteral("DELETE FROM Titulo WHERE TituloID = 99")), 0);

    // A client cursor, because the test asks for the row count up front and goes back to the first
    // row after passing the end.
    db::Recordset rs = con->consultar(QStringLiteral("SELECT TituloID, Descricao, Valor, Vencimento FROM Titulo ORDER BY TituloID"),
                                      {}, db::Cursor::Cliente);
    ASSERT_EQ(rs.recordCount(), 2);
    // Column names are found whatever their case.
    EXPECT_EQ(rs["tituloid"].toLongLong(), 1);
    EXPECT_EQ(rs["Descricao"].toString(), QStringLiteral("Aluguel"));
    // 10.5 was doubled by the UPDATE above.
    EXPECT_DOUBLE_EQ(rs["Valor"].toDouble(), 21.0);
    EXPECT_TRUE(rs["Vencimento"].isNull());
    rs.moveNext();
    EXPECT_EQ(rs["Descricao"].toString(), QStringLiteral("Ação 'São'"));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveFirst();
    EXPECT_EQ(rs["TituloID"].toLongLong(), 1);
}

TEST_F(Odbc, ErrosTrazemOTextoDoDriverEOTipo)
{
    con->executar(QStringLiteral("INSERT INTO Titulo (TituloID) VALUES (1)"));
    EXPECT_EQ(erro(QStringLiteral("INSERT INTO Titulo (TituloID) VALUES (1)")), TipoErro::ChaveDuplicada);
    // The driver may answer in Portuguese or English, so either word will do. The search starts at
    // position 1, so the word must follow some other text; indexOf gives -1 when it is absent.
    EXPECT_TRUE(descricao.indexOf(QLatin1String("duplicada"), 1) >= 1 || descricao.indexOf(QLatin1String("duplicate"), 1) >= 1)
        << descricao.toStdString();
    EXPECT_EQ(erro(QStringLiteral("SELEC * FROM Titulo")), TipoErro::Outro);
    EXPECT_FALSE(descricao.isEmpty());
    EXPECT_EQ(erro(QStringLiteral("SELECT * FROM NaoExiste")), TipoErro::Outro);
    // The text must name the missing table, which a generic message would not do.
    EXPECT_TRUE(descricao.contains(QLatin1String("NaoExiste"))) << descricao.toStdString();
}

TEST_F(Odbc, Transacoes)
{
    con->iniciarTransacao();
    EXPECT_TRUE(con->emTransacao());
    con->executar(QStringLiteral("INSERT INTO Titulo (TituloID) VALUES (1)"));
    con->desfazer();
    EXPECT_EQ(titulos(), 0);

    {
        // The scope begins the transaction and confirmar saves it. Leaving the block after that
        // undoes nothing.
        db::EscopoTransacao t(*con);
        con->executar(QStringLiteral("INSERT INTO Titulo (TituloID) VALUES (1)"));
        con->executar(QStringLiteral("INSERT INTO Titulo (TituloID) VALUES (2)"));
        t.confirmar();
    }
    EXPECT_EQ(titulos(), 2);
    try {
        db::EscopoTransacao t(*con);
        con->executar(QStringLiteral("INSERT INTO Titulo (TituloID) VALUES (3)"));
        // Id 1 exists, so this throws before confirmar is reached. The scope ends unconfirmed and
        // takes row 3 back with it.
        con->executar(QStringLiteral("INSERT INTO Titulo (TituloID) VALUES (1)"));
        t.confirmar();
    } catch (const db::ErroBD&) {
    }
    // The handler above is empty because the proof is here: no transaction is left open, and the
    // count is still 2 rather than 3.
    EXPECT_FALSE(con->emTransacao());
    EXPECT_EQ(titulos(), 2);
    // Confirming with no transaction open is an error, not a silent success.
    EXPECT_THROW(con->confirmar(), db::ErroBD);
}

TEST_F(Odbc, NuloForaDeLiteralERecusado)
{
    for (int id : {10, 11})
        con->executar(QStringLiteral("INSERT INTO Titulo (TituloID, Descricao) VALUES (?, 'São Paulo')"), {id});
    const QChar nulo(0);
    // In the first two, a reader that stops at the NUL sees a complete DELETE that removes a row,
    // while the whole text ends in AND 1 = 0 and removes none. The others hide the NUL in a
    // comment and in a bracketed name.
    const QString recusadas[] = {
        QStringLiteral("DELETE FROM Titulo WHERE TituloID = 10") + nulo + QStringLiteral(" AND 1 = 0"),
        QStringLiteral("DELETE FROM Titulo WHERE TituloID = 11 --") + nulo + QStringLiteral("\n AND 1 = 0"),
        QStringLiteral("DELETE FROM Titulo WHERE [TituloID") + nulo + QStringLiteral("] = 10"),
    };
    for (const QString& sql : recusadas) {
        EXPECT_EQ(erro(sql), TipoErro::Outro);
        // The word shows that the refusal is about the NUL itself and is no syntax error from the
        // driver.
        EXPECT_TRUE(descricao.contains(QLatin1String("nulo"))) << descricao.toStdString();
    }
    EXPECT_THROW(con->consultar(QStringLiteral("SELECT COUNT(*) FROM Titulo") + nulo + QStringLiteral(" WHERE 1 = 0")),
                 db::ErroBD);
    // Both rows are still there, so no shortened statement ran.
    EXPECT_EQ(titulos(), 2);

    // Inside a literal a NUL is text and is sent with the rest of the statement. A driver
    // that still stops at it is left with an open literal and fails: nothing shorter runs.
    const QString comNulo = QStringLiteral("DELETE FROM Titulo WHERE TituloID = 10 AND Descricao <> 'a") + nulo
                            + QStringLiteral("b'");
    try {
        // Row 10 holds 'São Paulo', which differs from the literal, so the whole statement deletes
        // exactly one row.
        EXPECT_EQ(con->executar(comNulo), 1);
    } catch (const db::ErroBD& e) {
        EXPECT_FALSE(e.descricao().contains(QLatin1String("nulo"))) << e.descricao().toStdString();
        EXPECT_EQ(titulos(), 2);
    }
}

TEST_F(Odbc, ConsultarSoAceitaConsultas)
{
    con->executar(QStringLiteral("INSERT INTO Titulo (TituloID, Descricao) VALUES (1, 'Goiânia')"));
    // A look at the first word alone would not do: there are leading spaces, a SELECT that creates
    // a table, a second statement after a semicolon and a comment that begins with SELECT.
    const char* escritas[] = {
        "DELETE FROM Titulo",
        "  UPDATE Titulo SET Descricao = 'Maceió'",
        "INSERT INTO Titulo (TituloID) VALUES (2)",
        "SELECT * INTO Copia FROM Titulo",
        "SELECT 1; DELETE FROM Titulo",
        "/* SELECT */ DELETE FROM Titulo",
    };
    for (const char* escrita : escritas) {
        try {
            con->consultar(QString::fromUtf8(escrita));
            ADD_FAILURE() << "aceita: " << escrita;
        } catch (const db::ErroBD& e) {
            // The message has to point the caller to executar, the method meant for writes.
            EXPECT_TRUE(e.descricao().contains(QLatin1String("executar"))) << e.descricao().toStdString();
        }
    }
    EXPECT_EQ(titulos(), 1);
    // Inside a literal, into, the semicolon and delete are only text. The unchanged 'Goiânia' also
    // shows that the UPDATE above never ran.
    EXPECT_EQ(con->consultar(QStringLiteral("SELECT Descricao FROM Titulo WHERE Descricao <> 'into; delete'")).campo(0).toString(),
              QStringLiteral("Goiânia"));
    // Outer spaces and one closing semicolon do not make it a second statement.
    EXPECT_EQ(con->consultar(QStringLiteral(" SELECT COUNT(*) FROM Titulo; ")).campo(0).toLongLong(), 1);
}

// Needs no fixture: the driver manager fails to load the driver, so no server is contacted.
TEST(OdbcAbertura, DriverDesconhecidoFalhaComSeuTexto)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("SQL-SERVER");
    p.odbc = QStringLiteral("DRIVER={Driver Que Nao Existe};Server=x");
    try {
        db::Conexao::abrir(p);
        ADD_FAILURE() << "opened";
    } catch (const db::ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErro::Outro);
        // The driver manager's own words, naming the driver it could not load.
        EXPECT_TRUE(e.descricao().startsWith(QLatin1String("[unixODBC][Driver Manager]"))) << e.descricao().toStdString();
        EXPECT_TRUE(e.descricao().contains(QLatin1String("'Driver Que Nao Existe'"))) << e.descricao().toStdString();
    }
}

} // namespace

// Another database file read from (an import's source): a regular file alone, read as it stands,
// never written, and a statement on it stopped after its time bound.
#include "platform/casos/medidas.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

std::unique_ptr<db::Conexao> abrirExterno(const QString& arquivo, int limiteMs = 60000)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = arquivo;
    p.somenteLeitura = true;
    p.limiteConsultaMs = limiteMs;
    return db::Conexao::abrir(p);
}

void executarBruto(sqlite3* db, const char* sql)
{
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

class ArquivoExterno : public ::testing::Test {
protected:
    QString caminho(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
    QTemporaryDir pasta;
};

// A WAL file with rows not yet checkpointed, and a hot journal left by a write that never
// ended: the import reads the main file as it is and leaves every file beside it untouched.
TEST_F(ArquivoExterno, LidoComoEstaSemTocarNoDiarioNemNoWal)
{
    const QString wal = caminho("Clientes.mdb");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(wal.toUtf8().constData(), &db), SQLITE_OK);
    executarBruto(db, "PRAGMA journal_mode=WAL");
    executarBruto(db, "PRAGMA wal_autocheckpoint=0");
    executarBruto(db, "CREATE TABLE Cidades (Cidade TEXT)");
    executarBruto(db, "INSERT INTO Cidades VALUES ('Goiânia')");
    executarBruto(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    executarBruto(db, "INSERT INTO Cidades VALUES ('São Paulo')");
    // A copy taken while the writer is open keeps its WAL, as a file brought from another machine.
    ASSERT_TRUE(QFile::copy(wal, caminho("Copia.mdb")));
    ASSERT_TRUE(QFile::copy(wal + QStringLiteral("-wal"), caminho("Copia.mdb-wal")));
    sqlite3_close(db);

    const QString copia = caminho("Copia.mdb");
    const QByteArray antes = conteudo(copia), walAntes = conteudo(copia + QStringLiteral("-wal"));
    {
        auto c = abrirExterno(copia);
        db::Recordset rs = c->consultar(QStringLiteral("SELECT Cidade FROM Cidades"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.campo(0).toString(), QStringLiteral("Goiânia"));
        rs.fechar();
        EXPECT_THROW(c->executar(QStringLiteral("DELETE FROM Cidades")), db::ErroBD);
        c->fechar();
    }
    EXPECT_EQ(conteudo(copia), antes);
    EXPECT_EQ(conteudo(copia + QStringLiteral("-wal")), walAntes);
    EXPECT_FALSE(QFileInfo::exists(copia + QStringLiteral("-shm")));

    // The hot journal: a rollback journal beside the file stays as it was, and so does the file.
    const QString quente = caminho("Quente.mdb");
    ASSERT_TRUE(QFile::copy(wal, quente));
    {
        QFile j(quente + QStringLiteral("-journal"));
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write(QByteArray::fromHex("d9d505f920a163d7") + QByteArray(504, '\0'));
    }
    const QByteArray diario = conteudo(quente + QStringLiteral("-journal")), principal = conteudo(quente);
    abrirExterno(quente)->consultar(QStringLiteral("SELECT COUNT(*) FROM Cidades"));
    EXPECT_EQ(conteudo(quente + QStringLiteral("-journal")), diario);
    EXPECT_EQ(conteudo(quente), principal);
}

TEST_F(ArquivoExterno, FifoOuDispositivoRecusadoSemEsperar)
{
    const QString fifo = caminho("Layouts.mdb");
    ASSERT_EQ(mkfifo(fifo.toUtf8().constData(), 0600), 0);
    for (const QString& arquivo : {fifo, QStringLiteral("/dev/zero"), pasta.path()}) {
        SCOPED_TRACE(arquivo.toStdString());
        const long long lidosAntes = casos::bytesLidosPeloProcesso();
        try {
            abrirExterno(arquivo);
            ADD_FAILURE() << "aberto";
        } catch (const db::ErroBD& e) {
            EXPECT_EQ(e.descricao(), QStringLiteral("O arquivo '%1' não é um arquivo comum.").arg(arquivo));
        }
        EXPECT_LT(casos::bytesLidosPeloProcesso() - lidosAntes, 64 * 1024);
    }
}

// A view that never ends (a recursive one) is stopped at the bound, with the reason.
TEST_F(ArquivoExterno, ConsultaSemFimParaNoLimite)
{
    const QString arquivo = caminho("IBPT.mdb");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &db), SQLITE_OK);
    executarBruto(db,
                  "CREATE VIEW NCM AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n");
    sqlite3_close(db);
    auto c = abrirExterno(arquivo, 300);
    try {
        c->consultar(QStringLiteral("SELECT COUNT(*) FROM NCM"));
        ADD_FAILURE() << "a consulta terminou";
    } catch (const db::ErroBD& e) {
        EXPECT_EQ(e.descricao(),
                  QStringLiteral("A consulta ao arquivo '%1' passou de 0.3 segundos e foi interrompida.").arg(arquivo));
    }
    // The next statement has its own bound.
    EXPECT_EQ(c->consultar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).campo(0).toInt(), 1);
}

} // namespace

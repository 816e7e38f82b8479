// The backup copy: its name, and a consistent copy of a database that another connection writes.
#include "schema/fixture/basedados_teste.h"
#include "shell/backup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace {

TEST(NomeBackup, DataDeTrabalhoEHora)
{
    struct Caso {
        QDate data;
        QTime hora;
        const char* esperado;
    };
    const Caso casos[] = {
        {QDate(2011, 6, 15), QTime(17, 32, 59), "C:/COPIAS/Telvarin15062011_1732.MDB"},
        {QDate(2011, 2, 1), QTime(9, 5), "C:/COPIAS/Telvarin01022011_0905.MDB"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(gfNomeArquivoBackup(QStringLiteral("C:\\COPIAS"), c.data, c.hora), QString::fromLatin1(c.esperado));
}

class CopiaBase : public schema::teste::TesteComBaseDados {};

TEST_F(CopiaBase, CopiaEnquantoOutraConexaoGravaTemTodasAsLinhasConfirmadas)
{
    QTemporaryDir destino;
    conexao().executar(QStringLiteral("CREATE TABLE CopiaTeste (CopiaTesteID LONG NOT NULL PRIMARY KEY, Descricao TEXT(50))"));
    auto outra = base().abrirOutraConexao();
    for (int i = 1; i <= 200; ++i)
        outra->executar(QStringLiteral("INSERT INTO CopiaTeste VALUES (?, 'antes')"), {i});

    std::atomic<bool> parar{false};
    std::atomic<int> confirmadas{200};
    std::thread escritor([&] {
        for (int i = 201; !parar && i < 100000; ++i) {
            outra->iniciarTransacao();
            outra->executar(QStringLiteral("INSERT INTO CopiaTeste VALUES (?, 'durante')"), {i});
            outra->confirmar();
            confirmadas = i;
        }
    });
    while (confirmadas < 260)
        std::this_thread::yield();
    const int antesDaCopia = confirmadas;
    const QString arquivo = destino.filePath(QStringLiteral("copia.MDB"));
    QString erro;
    const bool ok = gfCopiarBaseDesktop(base().arquivo(), arquivo, &erro);
    parar = true;
    escritor.join();
    ASSERT_TRUE(ok) << erro.toStdString();

    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = arquivo;
    auto copia = db::Conexao::abrir(p);
    db::Recordset rs = copia->consultar(QStringLiteral("SELECT COUNT(*), MAX(CopiaTesteID) FROM CopiaTeste"));
    const int linhas = rs.campo(0).toInt();
    EXPECT_GE(linhas, antesDaCopia);
    EXPECT_EQ(rs.campo(1).toInt(), linhas); // no gap: every committed row up to the snapshot
    db::Recordset v = copia->consultar(QStringLiteral("SELECT Versao FROM Configuracao"));
    EXPECT_EQ(v.campo(0).toInt(), 84);
}

TEST_F(CopiaBase, CopiaSubstituiAAnteriorEFalhaSemOrigemNaoEstragaNada)
{
    QTemporaryDir destino;
    const QString arquivo = destino.filePath(QStringLiteral("Telvarin01022011_0905.MDB"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("copia antiga");
    }
    QString erro;
    EXPECT_FALSE(gfCopiarBaseDesktop(destino.filePath(QStringLiteral("nenhuma.MDB")), arquivo, &erro));
    EXPECT_FALSE(erro.isEmpty());
    QFile antiga(arquivo);
    ASSERT_TRUE(antiga.open(QIODevice::ReadOnly));
    EXPECT_EQ(antiga.readAll(), QByteArray("copia antiga"));
    antiga.close();

    ASSERT_TRUE(gfCopiarBaseDesktop(base().arquivo(), arquivo, &erro)) << erro.toStdString();
    ASSERT_TRUE(gfCopiarBaseDesktop(base().arquivo(), arquivo, &erro)) << erro.toStdString();
    ASSERT_TRUE(antiga.open(QIODevice::ReadOnly));
    EXPECT_TRUE(antiga.read(16).startsWith("SQLite format 3"));
    EXPECT_FALSE(QFile::exists(arquivo + QStringLiteral(".copia")));
}

// The copy holds the password hashes and the sealed mail passwords: it is as private as the database.
TEST_F(CopiaBase, CopiaTemOModoDaBase)
{
    QTemporaryDir destino;
    const QString arquivo = destino.filePath(QStringLiteral("Telvarin01022011_0905.MDB"));
    for (const mode_t modo : {mode_t(0600), mode_t(0640), mode_t(0644)}) {
        ASSERT_EQ(::chmod(QFile::encodeName(base().arquivo()).constData(), modo), 0);
        QString erro;
        ASSERT_TRUE(gfCopiarBaseDesktop(base().arquivo(), arquivo, &erro)) << erro.toStdString();
        struct stat estado {};
        ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &estado), 0);
        EXPECT_EQ(estado.st_mode & 0777, modo);
    }
}

} // namespace

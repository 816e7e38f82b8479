// Transactions on one connection, and two connections writing to one file.
#include "platform/db/tests/banco_teste.h"

#include <atomic>
#include <chrono>
#include <thread>

using db::TipoErro;
using db::teste::BancoDesktop;

namespace {

class Transacoes : public BancoDesktop {
protected:
    void SetUp() override
    {
        BancoDesktop::SetUp();
        sql(QStringLiteral("CREATE TABLE Titulo (TituloID LONG CONSTRAINT TituloID PRIMARY KEY, Valor DOUBLE)"));
    }
    qint64 titulos() { return contar(QStringLiteral("SELECT COUNT(*) FROM Titulo")); }
};

TEST_F(Transacoes, GravacaoConfirmaTudoOuNaoDeixaNada)
{
    {
        db::EscopoTransacao t(*con);
        sql(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (1, 10)"));
        sql(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (2, 20)"));
        t.confirmar();
    }
    EXPECT_EQ(titulos(), 2);

    // A statement that fails in the middle of a save: the scope rolls everything back.
    try {
        db::EscopoTransacao t(*con);
        sql(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (3, 30)"));
        sql(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (1, 40)"));
        t.confirmar();
        ADD_FAILURE() << "the duplicate key must fail";
    } catch (const db::ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErro::ChaveDuplicada);
    }
    EXPECT_FALSE(con->emTransacao());
    EXPECT_EQ(titulos(), 2);
}

TEST_F(Transacoes, ErroNaoEncerraATransacao)
{
    con->iniciarTransacao();
    sql(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (5, 50)"));
    EXPECT_EQ(erro(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (5, 51)")), TipoErro::ChaveDuplicada);
    EXPECT_EQ(erro(QStringLiteral("SELECT * FROM NaoExiste")), TipoErro::Outro);
    EXPECT_TRUE(con->emTransacao());
    sql(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (6, 60)"));
    con->confirmar();
    EXPECT_EQ(titulos(), 2);

    EXPECT_THROW(con->confirmar(), db::ErroBD);
    EXPECT_THROW(con->desfazer(), db::ErroBD);
    con->iniciarTransacao();
    EXPECT_THROW(con->iniciarTransacao(), db::ErroBD);
    sql(QStringLiteral("DELETE FROM Titulo"));
    con->desfazer();
    EXPECT_EQ(titulos(), 2);
}

TEST_F(Transacoes, SegundoEscritorEsperaOPrimeiro)
{
    auto outra = abrir(5000);
    con->iniciarTransacao();
    sql(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (1, 10)"));
    std::atomic<bool> confirmando{false};
    std::thread primeira([this, &confirmando] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        confirmando = true;
        con->confirmar();
    });
    // Outside a transaction and inside one: both wait for the lock instead of failing. The
    // second write can only end after the first commits, so the commit had begun by then,
    // whatever the scheduler did.
    outra->executar(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (2, 20)"));
    EXPECT_TRUE(confirmando);
    primeira.join();
    EXPECT_EQ(titulos(), 2);

    outra->iniciarTransacao();
    outra->executar(QStringLiteral("UPDATE Titulo SET Valor = 11 WHERE TituloID = 1"));
    std::thread segunda([&outra] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        outra->confirmar();
    });
    con->iniciarTransacao();
    sql(QStringLiteral("UPDATE Titulo SET Valor = Valor + 1 WHERE TituloID = 1"));
    con->confirmar();
    segunda.join();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT Valor FROM Titulo WHERE TituloID = 1")).toDouble(), 12.0);
}

TEST_F(Transacoes, EsperaEsgotadaEAvisadaComoOcupado)
{
    auto impaciente = abrir(150);
    con->iniciarTransacao();
    sql(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (1, 10)"));
    try {
        impaciente->executar(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (2, 20)"));
        ADD_FAILURE() << "the write lock is held";
    } catch (const db::ErroBD& e) {
        EXPECT_EQ(e.tipo(), TipoErro::Ocupado);
    }
    EXPECT_THROW(impaciente->iniciarTransacao(), db::ErroBD);
    EXPECT_FALSE(impaciente->emTransacao());
    // Reading goes on while the other writes (rollback journal: until its commit).
    EXPECT_EQ(impaciente->consultar(QStringLiteral("SELECT COUNT(*) FROM Titulo")).campo(0).toLongLong(), 0);
    con->confirmar();
    impaciente->executar(QStringLiteral("INSERT INTO Titulo (TituloID, Valor) VALUES (2, 20)"));
    EXPECT_EQ(titulos(), 2);
}

TEST(Abertura, ChecagensDeArquivoETipoDeAcesso)
{
    QTemporaryDir pasta;
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = pasta.filePath(QStringLiteral("Telvarin.MDB"));
    EXPECT_THROW(db::Conexao::abrir(p), db::ErroBD); // no file, and no leave to create one
    EXPECT_FALSE(QFile::exists(p.arquivo));

    QFile lixo(p.arquivo);
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    try {
        db::Conexao::abrir(p);
        ADD_FAILURE() << "not a database";
    } catch (const db::ErroBD& e) {
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("não é um banco de dados"))) << e.descricao().toStdString();
    }

    p.tipoAcesso = QStringLiteral("access"); // names are exact
    EXPECT_THROW(db::Conexao::abrir(p), db::ErroBD);

    QFile::remove(p.arquivo);
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.criarSeAusente = true;
    auto c = db::Conexao::abrir(p);
    EXPECT_EQ(c->dialeto(), db::Dialeto::Access);
    EXPECT_EQ(c->tipoAcesso(), QStringLiteral("ACCESS"));
    EXPECT_EQ(c->consultar(QStringLiteral("SELECT 1")).campo(0).toLongLong(), 1);
    c->fechar();
    EXPECT_FALSE(c->aberta());
    EXPECT_THROW(c->executar(QStringLiteral("SELECT 1")), db::ErroBD);
}

// A run may keep more of the file's pages for a while; 0 gives the connection its own cache back.
TEST(Abertura, CacheDePaginasAumentadoEDevolvido)
{
    QTemporaryDir pasta;
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = pasta.filePath(QStringLiteral("Telvarin.MDB"));
    p.criarSeAusente = true;
    auto c = db::Conexao::abrir(p);
    const auto cache = [&] {
        return c->consultar(QStringLiteral("SELECT cache_size FROM pragma_cache_size")).campo(0).toLongLong();
    };
    const qlonglong proprio = cache();
    EXPECT_NE(proprio, -64 * 1024);
    c->definirCachePaginas(64 * 1024);
    EXPECT_EQ(cache(), -64 * 1024);
    c->definirCachePaginas(0);
    EXPECT_EQ(cache(), proprio);
}

} // namespace

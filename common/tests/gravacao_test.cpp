// The one save frame on a real SQLite file: all or nothing, whatever way the steps end.
#include "common/gravacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "schema/fixture/consulta_teste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace {

// Gives each test its own database file and opens goConexao on it, the connection used by the
// frames that aren't handed one. The primary key of Cidade is what the tests rely on to make the
// database refuse a write: inserting the same CidadeID twice throws.
class GravacaoEmTransacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its directory.
        ASSERT_TRUE(pasta_.isValid());
        // Globals left by an earlier test are cleared before this one opens its connection.
        gfRestaurarGlobais();
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = pasta_.filePath(QStringLiteral("Telvarin.MDB"));
        p.criarSeAusente = true;
        goConexao = db::Conexao::abrir(p);
        goConexao->executar(QStringLiteral("CREATE TABLE Cidade (CidadeID LONG PRIMARY KEY, Nome TEXT(50))"));
    }
    // Runs before pasta_ is destroyed, so the globals are restored while the directory still
    // exists.
    void TearDown() override { gfRestaurarGlobais(); }

    static void inserir(long id, const QString& nome)
    {
        goConexao->executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Nome) VALUES (?, ?)"), {qlonglong(id), nome});
    }
    // Reads through goConexao, so inside an open frame it also counts that frame's own unconfirmed
    // rows. Called after the frame, it shows what really stayed.
    static long cidades() { return schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Cidade")); }

    QTemporaryDir pasta_;
};

TEST_F(GravacaoEmTransacao, SoConfirmaQuandoTodosOsPassosDeramCerto)
{
    struct Caso {
        const char* nome;
        std::function<comum::Resultado()> passos;
        bool ok;
        // Rows expected in the table after the frame has ended.
        long linhas;
        QString mensagem;
        // Whether the result must carry a detail. A refusal answered by the steps brings only its
        // own message; an exception brings the general message, with the cause in detalhe.
        bool comDetalhe;
    };
    const QString u = QString::fromUtf8("Informe a cidade.");
    const std::vector<Caso> casos = {
        {"dois passos certos",
         [] {
             inserir(1, QString::fromUtf8("São Paulo"));
             inserir(2, QString::fromUtf8("Goiânia"));
             return comum::Resultado::sucesso();
         },
         true,
         2,
         {},
         false},
        {"falha no segundo passo",
         [u] {
             // This row is written without error, so finding 0 rows later proves that the refusal
             // undid it.
             inserir(1, QString::fromUtf8("São Paulo"));
             return comum::Resultado::falha(u, "txtNome");
         },
         false, 0, u, false},
        {"chave repetida no banco",
         [] {
             inserir(1, QString::fromUtf8("Goiânia"));
             // Repeats key 1 and throws, so the success below is not reached. The first row must
             // go as well.
             inserir(1, QString::fromUtf8("Goiânia"));
             return comum::Resultado::sucesso();
         },
         false, 0, comum::kErroGravacao, true},
        {"exceção comum",
         [] {
             inserir(1, QString::fromUtf8("Cuiabá"));
             throw std::runtime_error("disco cheio");
             // Not reached, but it gives the lambda its return type. Without it the lambda would
             // return void and could not be stored in passos.
             return comum::Resultado::sucesso();
         },
         false, 0, comum::kErroGravacao, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The first case confirms two rows, so the table is emptied before each case to keep the
        // counts independent.
        goConexao->executar(QStringLiteral("DELETE FROM Cidade"));
        const comum::Resultado r = comum::gravarEmTransacao(c.passos);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(!r.detalhe.isEmpty(), c.comDetalhe);
        EXPECT_EQ(cidades(), c.linhas);
        // A transaction left open would turn the next case's frame into an inner one, and its rows
        // would not be confirmed.
        EXPECT_FALSE(goConexao->emTransacao());
    }
}

// Steps that answer only yes or no: a no rolls back with the failure text given.
TEST_F(GravacaoEmTransacao, PassosQueRespondemSimOuNao)
{
    for (const bool certo : {true, false}) {
        SCOPED_TRACE(certo);
        goConexao->executar(QStringLiteral("DELETE FROM Cidade"));
        // The explicit std::function<bool()> selects the form whose steps answer yes or no. The
        // text in the second argument is used only on a no; on a yes the message stays empty.
        const comum::Resultado r = comum::gravarEmTransacao(std::function<bool()>([certo] {
                                                                inserir(1, QString::fromUtf8("Florianópolis"));
                                                                return certo;
                                                            }),
                                                            comum::kErroExclusao);
        EXPECT_EQ(r.ok, certo);
        EXPECT_EQ(r.mensagem, certo ? QString() : comum::kErroExclusao);
        EXPECT_EQ(cidades(), certo ? 1 : 0);
    }
    // Code 0 is success; 100 becomes a failure with the general save message.
    EXPECT_EQ(comum::resultadoSql(0).ok, true);
    EXPECT_EQ(comum::resultadoSql(100).mensagem, comum::kErroGravacao);
}

TEST_F(GravacaoEmTransacao, DentroDeOutraTransacaoQuemDecideEhAExterna)
{
    // The inner frame joins the transaction already open and confirms nothing by itself. Rows 1
    // and 2 are both written and the inner frame answers ok, yet the outer refusal leaves 0 rows.
    const comum::Resultado externo = comum::gravarEmTransacao([] {
        inserir(1, QString::fromUtf8("Belém"));
        const comum::Resultado interno = comum::gravarEmTransacao([] {
            inserir(2, QString::fromUtf8("Maceió"));
            return comum::Resultado::sucesso();
        });
        EXPECT_TRUE(interno.ok);
        // The inner success must not close the outer transaction, or row 2 would be confirmed
        // before the outer steps had decided.
        EXPECT_TRUE(goConexao->emTransacao());
        return comum::Resultado::falha(QStringLiteral("desistiu"));
    });
    EXPECT_FALSE(externo.ok);
    EXPECT_EQ(cidades(), 0);
}

// An inner frame's failure the outer steps dropped is never committed over: without a
// savepoint the inner writes done before the failure would stay.
TEST_F(GravacaoEmTransacao, FalhaInternaIgnoradaNaoEhConfirmada)
{
    struct Caso {
        const char* nome;
        std::function<comum::Resultado()> interno;
        // The message the outer frame must give even though its own steps answer success: the one
        // from the inner failure.
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"falha respondida",
         [] {
             inserir(2, QString::fromUtf8("Maceió"));
             return comum::Resultado::falha(QStringLiteral("Baixa recusada."));
         },
         QStringLiteral("Baixa recusada.")},
        {"exceção apanhada por fora",
         [] {
             inserir(2, QString::fromUtf8("Maceió"));
             inserir(2, QString::fromUtf8("Maceió"));
             return comum::Resultado::sucesso();
         },
         comum::kErroGravacao},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const comum::Resultado externo = comum::gravarEmTransacao([&] {
            inserir(1, QString::fromUtf8("Belém"));
            // The two ways of losing an inner failure are both covered: the cast drops an answer,
            // and the empty catch drops an exception if one comes out.
            try {
                (void)comum::gravarEmTransacao(c.interno);
            } catch (const std::exception&) {
            }
            // Written after the inner failure and without error of its own. It must disappear too,
            // since the whole outer transaction is undone.
            inserir(3, QString::fromUtf8("Goiânia"));
            return comum::Resultado::sucesso();
        });
        EXPECT_FALSE(externo.ok);
        EXPECT_EQ(externo.mensagem, c.mensagem);
        EXPECT_EQ(cidades(), 0);
        EXPECT_FALSE(goConexao->emTransacao());
    }
    // The next frame starts clean.
    EXPECT_TRUE(comum::gravarEmTransacao([] {
                    inserir(4, QString::fromUtf8("São Luís"));
                    return comum::Resultado::sucesso();
                }).ok);
    // Only row 4 is there, so the remembered inner failure did not carry over to this frame.
    EXPECT_EQ(cidades(), 1);
}

// Work rows written only to be read back: whatever the steps answer nothing stays, and the
// caller hears what they answered, a statement that threw included.
TEST_F(GravacaoEmTransacao, DesfeitoAoFinalRespondeOQueOsPassosResponderam)
{
    struct Caso {
        const char* nome;
        // Makes the steps insert key 2 again after reading. That throws, so resposta is not
        // returned and the expected result is the general failure, although resposta says success.
        bool repetirChave;
        comum::Resultado resposta;
        bool ok;
        QString mensagem;
        bool comDetalhe;
    };
    const QString recusa = QStringLiteral("Sem permissão de gravação.");
    const std::vector<Caso> casos = {
        {"lidas de volta", false, comum::Resultado::sucesso(), true, {}, false},
        {"passo recusado", false, comum::Resultado::falha(recusa), false, recusa, false},
        {"chave repetida depois de ler", true, comum::Resultado::sucesso(), false, comum::kErroGravacao, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Captured by reference, so the count read inside the frame outlives the undoing of the
        // rows it counted.
        long lidas = 0;
        const comum::Resultado r = comum::executarEDesfazer([&] {
            inserir(1, QString::fromUtf8("São Paulo"));
            inserir(2, QString::fromUtf8("Goiânia"));
            lidas = cidades();
            if (c.repetirChave) inserir(2, QString::fromUtf8("Goiânia"));
            return c.resposta;
        });
        // Shows that the steps did see their own rows; otherwise finding 0 rows afterwards would
        // prove little.
        EXPECT_EQ(lidas, 2);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(!r.detalhe.isEmpty(), c.comDetalhe);
        EXPECT_EQ(cidades(), 0);
        EXPECT_FALSE(goConexao->emTransacao());
    }
}

// On a connection of its own the frame leaves goConexao alone, and keeps the database's
// error for a routine whose callers expect it thrown on.
TEST_F(GravacaoEmTransacao, OutraConexaoGuardaOErroDoBanco)
{
    // A second connection to the file that SetUp created, which is why criarSeAusente is not set
    // here.
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = pasta_.filePath(QStringLiteral("Telvarin.MDB"));
    std::unique_ptr<db::Conexao> outra = db::Conexao::abrir(p);
    const comum::Resultado r = comum::gravarEmTransacao(*outra, [&] {
        outra->executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Nome) VALUES (1, 'Natal')"));
        // Checked between the two inserts, while the transaction on outra is open: the frame must
        // work on the connection it was given, not on the global one.
        EXPECT_FALSE(goConexao->emTransacao());
        outra->executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Nome) VALUES (1, 'Natal')"));
        return comum::Resultado::sucesso();
    });
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(outra->emTransacao());
    EXPECT_EQ(cidades(), 0);
    // Rethrowing a null exception pointer is undefined, so the test has to stop here when none was
    // kept.
    ASSERT_TRUE(r.excecao);
    try {
        // Rethrowing brings back the original type, so the caller can still tell a repeated key
        // from other database errors. An exception of another type would leave this block and fail
        // the test.
        std::rethrow_exception(r.excecao);
    } catch (const db::ErroBD& e) {
        EXPECT_EQ(e.tipo(), db::TipoErro::ChaveDuplicada);
        EXPECT_EQ(e.descricao(), r.detalhe);
    }
    // After the failure the same connection accepts and confirms a new frame.
    EXPECT_TRUE(comum::gravarEmTransacao(*outra, [] { return comum::Resultado::sucesso(); }).ok);
}

// With no database open the steps never run: a failure, not a crash.
TEST_F(GravacaoEmTransacao, SemConexaoRespondeFalha)
{
    goConexao.reset();
    // Tells steps that were not called from steps that ran and failed, since the result would be a
    // failure in both cases.
    bool rodou = false;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        rodou = true;
        return comum::Resultado::sucesso();
    });
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(rodou);
    EXPECT_EQ(r.mensagem, comum::kErroGravacao);
    EXPECT_FALSE(r.detalhe.isEmpty());
}

} // namespace

// The write routine, the key allocators and the insert loop on a real SQLite file.
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/fixture/consulta_teste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kEmpresa = QStringLiteral("Empresa Modelo");
// The error box separates its heading from the driver's text with a bare carriage return, not a
// line feed.
const QChar kCr(13);

QString u(const char* s) { return QString::fromUtf8(s); }

// Opens the file, creating it if needed. The fixture, the child processes and the parent's final
// check share it, so they all connect with the same settings.
std::unique_ptr<db::Conexao> abrirBanco(const QString& arquivo)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = arquivo;
    p.criarSeAusente = true;
    return db::Conexao::abrir(p);
}

// -999 without a row.
long valorUnico(const QString& sql)
{
    const auto v = schema::teste::primeiraCelula(*goConexao, sql);
    return v ? static_cast<long>(v->toLongLong()) : -999;
}

// Each test starts with an empty Banco table in its own file, reached through goConexao. The
// globals are reset before and after, because the routines under test take the connection and the
// box title from them.
class ExecucaoBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        gfRestaurarGlobais();
        gsNomeEmpresa = kEmpresa;
        gsTipoAcesso = QStringLiteral("ACCESS");
        arquivo_ = pasta_.filePath(QStringLiteral("Telvarin.MDB"));
        goConexao = abrirBanco(arquivo_);
        goConexao->executar(QStringLiteral("CREATE TABLE Banco (BancoID LONG NOT NULL PRIMARY KEY, Descricao TEXT(50))"));
        // A marker in the footer: a test that finds "antes" afterwards knows that the write
        // routine left the footer alone.
        ui::servicos().definirTextoRodape(QStringLiteral("antes"));
    }
    void TearDown() override { gfRestaurarGlobais(); }

    long bancos(const QString& onde = QStringLiteral("1 = 1"))
    {
        return valorUnico(QStringLiteral("SELECT COUNT(*) FROM Banco WHERE ") + onde);
    }

    QTemporaryDir pasta_;
    QString arquivo_;
};

// The third argument asks for the footer notice: with false the marker stays, with true it gives
// way to the success text. The values for the ? marks go last.
TEST_F(ExecucaoBanco, GravaEAvisaNoRodapeQuandoPedido)
{
    ui::teste::Roteiro roteiro;
    EXPECT_EQ(gfExecutarSQL(QStringLiteral("INSERT INTO Banco (BancoID, Descricao) VALUES (1, 'Caixa')"), 1, false),
              kSqlExecutado);
    EXPECT_EQ(ui::servicos().textoRodape(), "antes");

    EXPECT_EQ(gfExecutarSQL(QStringLiteral("INSERT INTO Banco (BancoID, Descricao) VALUES (?, ?)"), 1, true,
                            {2, QStringLiteral("Itaú")}),
              kSqlExecutado);
    EXPECT_EQ(ui::servicos().textoRodape(), u(" Gravação efetuada com êxito."));
    EXPECT_EQ(bancos(), 2);

    // The deletion wording follows the word anywhere in the text, in any letter case.
    EXPECT_EQ(gfExecutarSQL(QStringLiteral("UPDATE Banco SET Descricao = 'não Delete' WHERE BancoID = 1"), 1, true),
              kSqlExecutado);
    EXPECT_EQ(ui::servicos().textoRodape(), u(" Exclusão efetuada com êxito."));
    // The permission -1 lets the write through just as 1 does; 0 is the value that refuses.
    EXPECT_EQ(gfExecutarSQL(QStringLiteral("DELETE FROM Banco WHERE BancoID = 2"), -1, true), kSqlExecutado);
    EXPECT_EQ(ui::servicos().textoRodape(), u(" Exclusão efetuada com êxito."));
    EXPECT_EQ(bancos(), 1);
    EXPECT_EQ(roteiro.beeps(), 0);
}

// With permission 0 the routine shows one box, returns kSqlErro and runs nothing. The wording
// follows the same search for "delete" as the footer text, so an UPDATE that stores the word
// 'delete' gets the deletion refusal.
TEST_F(ExecucaoBanco, PermissaoRecusadaNaoChegaAoBanco)
{
    goConexao->executar(QStringLiteral("INSERT INTO Banco (BancoID, Descricao) VALUES (1, 'Caixa')"));
    const struct {
        const char* sql;
        const char* recusa;
    } casos[] = {
        {"INSERT INTO Banco (BancoID, Descricao) VALUES (2, 'Novo')",
         "Gravação de Registros não permitida para este Grupo de Usuários"},
        {"UPDATE Banco SET Descricao = 'Trocado' WHERE BancoID = 1",
         "Gravação de Registros não permitida para este Grupo de Usuários"},
        {"DELETE FROM Banco", "Exclusão de Registros não permitida para este Grupo de Usuários"},
        {"UPDATE Banco SET Descricao = 'delete' WHERE BancoID = 1",
         "Exclusão de Registros não permitida para este Grupo de Usuários"},
        // Would fail if it ran: the only prompt must be the refusal.
        {"INSERT INTO TabelaQueNaoExiste (X) VALUES (1)",
         "Gravação de Registros não permitida para este Grupo de Usuários"},
    };
    for (const auto& c : casos) {
        ui::teste::Roteiro roteiro;
        roteiro.esperarMensagem(u(c.recusa)).comTitulo(kEmpresa).comIcone(ui::Icone::Critico).comBotoes(ui::Botoes::Ok);
        EXPECT_EQ(gfExecutarSQL(u(c.sql), 0, true), kSqlErro) << c.sql;
        // A refusal makes no sound, unlike a database error, which beeps once.
        EXPECT_EQ(roteiro.beeps(), 0);
    }
    EXPECT_EQ(bancos(), 1);
    EXPECT_EQ(bancos(QStringLiteral("BancoID = 1 AND Descricao = 'Caixa'")), 1);
    EXPECT_EQ(ui::servicos().textoRodape(), "antes");

    // An insert loop ends at the refusal, after one box.
    ui::teste::Roteiro roteiro;
    // Only one box is scripted for the whole loop.
    roteiro.esperarMensagem(u("Gravação de Registros não permitida para este Grupo de Usuários"));
    int tentativas = 0;
    // The refusal comes back as kSqlErro, not as a duplicate key, so the loop has no reason to ask
    // for another key.
    const int r = gfInserirComNovoID(QStringLiteral("Banco"), [&](long chave) {
        ++tentativas;
        return gfExecutarSQL(QStringLiteral("INSERT INTO Banco (BancoID, Descricao) VALUES (?, 'X')"), 0, true, {qlonglong(chave)});
    });
    EXPECT_EQ(r, kSqlErro);
    EXPECT_EQ(tentativas, 1);
    EXPECT_EQ(bancos(), 1);
}

TEST_F(ExecucaoBanco, DuplicadaEmSilencioOutrosErrosComAviso)
{
    goConexao->executar(QStringLiteral("INSERT INTO Banco (BancoID, Descricao) VALUES (1, 'Caixa')"));
    {
        ui::teste::Roteiro roteiro;
        EXPECT_EQ(gfExecutarSQL(QStringLiteral("INSERT INTO Banco (BancoID, Descricao) VALUES (1, 'Outro')"), 1, true),
                  kSqlChaveDuplicada);
        EXPECT_EQ(roteiro.beeps(), 0);
        EXPECT_EQ(ui::servicos().textoRodape(), "antes");
    }
    {
        ui::teste::Roteiro roteiro;
        roteiro.esperarMensagemContendo(u("Informe o seguinte erro para a Vantorel: ") + kCr)
            .comTitulo(kEmpresa)
            .comIcone(ui::Icone::Critico);
        EXPECT_EQ(gfExecutarSQL(QStringLiteral("INSERT INTO TabelaQueNaoExiste (X) VALUES (1)"), 1, true), kSqlErro);
        EXPECT_EQ(roteiro.beeps(), 1);
        ASSERT_TRUE(roteiro.ultimoAviso());
        // The box ends with the same text that gfUltimoErroSQL returns, so the two can be compared
        // without fixing the engine's wording.
        EXPECT_TRUE(roteiro.ultimoAviso()->texto.endsWith(gfUltimoErroSQL()));
        EXPECT_FALSE(roteiro.ultimoAviso()->texto.contains(QChar(10)));
    }
    {
        // A NOT NULL failure is not a duplicate.
        goConexao->executar(QStringLiteral("CREATE TABLE Agencia (AgenciaID LONG PRIMARY KEY, Nome TEXT(30) NOT NULL)"));
        ui::teste::Roteiro roteiro;
        roteiro.esperarMensagemContendo(u("Informe o seguinte erro para a Vantorel: "));
        // The key is free, and only the Null in Nome breaks a rule. Taken for a duplicate, this
        // would be silent and the insert loop could try new keys in vain.
        EXPECT_EQ(gfExecutarSQL(QStringLiteral("INSERT INTO Agencia (AgenciaID, Nome) VALUES (1, Null)"), 1, true),
                  kSqlErro);
        EXPECT_EQ(roteiro.beeps(), 1);
    }
}

// The next key is the highest plus 1 and the next negative key is the lowest minus 1, with an
// empty table giving 1 and -1. The positive side skips 0: a highest key of -1 gives 1. The
// negative side does not: a lowest key of 1 gives 0.
TEST_F(ExecucaoBanco, ProximaChave)
{
    goConexao->executar(QStringLiteral("CREATE TABLE Unidade (UnidadeID LONG PRIMARY KEY)"));
    // Here and in the ICMS table the key column is not the table name followed by ID, as it is in
    // Unidade: letters are missing from Desconto. The allocator has to know these two names
    // exactly as spelled.
    goConexao->executar(QStringLiteral("CREATE TABLE DescontoClienteProdutoBaseIPI (DescontClienteProdutoBaseIPIID LONG PRIMARY KEY)"));
    goConexao->executar(QStringLiteral("CREATE TABLE DescontoClienteProdutoBaseICMS (DesconClienteProdutoBaseICMSID LONG PRIMARY KEY)"));

    const struct {
        std::vector<int> chaves;
        long proxima, negativa;
    } casos[] = {
        {{}, 1, -1},
        {{7, -1}, 8, -2},
        {{-1}, 1, -2},
        {{-5}, -4, -6},
        {{1}, 2, 0},
        {{3, 10, 4}, 11, 2},
    };
    for (const auto& c : casos) {
        goConexao->executar(QStringLiteral("DELETE FROM Unidade"));
        for (int k : c.chaves) goConexao->executar(QStringLiteral("INSERT INTO Unidade (UnidadeID) VALUES (?)"), {k});
        EXPECT_EQ(gfPegarProximoID(QStringLiteral("Unidade")), c.proxima) << c.chaves.size();
        EXPECT_EQ(gfPegarProximoIDNegativo(QStringLiteral("Unidade")), c.negativa) << c.chaves.size();
    }

    goConexao->executar(QStringLiteral("INSERT INTO DescontoClienteProdutoBaseIPI VALUES (41)"));
    goConexao->executar(QStringLiteral("INSERT INTO DescontoClienteProdutoBaseICMS VALUES (9)"));
    EXPECT_EQ(gfPegarProximoID(QStringLiteral("DescontoClienteProdutoBaseIPI")), 42);
    EXPECT_EQ(gfPegarProximoID(QStringLiteral("DescontoClienteProdutoBaseICMS")), 10);

    // A failed query must reach the caller as an exception, since a returned number could be taken
    // for a usable key.
    EXPECT_THROW(gfPegarProximoID(QStringLiteral("TabelaQueNaoExiste")), db::ErroBD);
    // A text that is not a plain table name is refused with a different exception type, before it
    // can become part of a query.
    EXPECT_THROW(gfPegarProximoID(QStringLiteral("Banco; DROP TABLE Banco")), std::invalid_argument);
    // A count of 0 also shows that the Banco table is still there.
    EXPECT_EQ(bancos(), 0);
}

// The loop must fetch a new key after each duplicate. The neighbour takes key 1 and then key 2, so
// the first two attempts collide and the third writes key 3, with no box or beep along the way.
TEST_F(ExecucaoBanco, InsercaoTentaDeNovoSoComChaveDuplicada)
{
    ui::teste::Roteiro roteiro;
    // Another workstation takes each key just before this one inserts, twice.
    int tentativas = 0;
    long chave = 0;
    int r = gfInserirComNovoID(
        QStringLiteral("Banco"),
        [&](long k) {
            if (++tentativas <= 2)
                goConexao->executar(QStringLiteral("INSERT INTO Banco (BancoID, Descricao) VALUES (?, 'vizinho')"),
                                    {qlonglong(k)});
            return gfExecutarSQL(QStringLiteral("INSERT INTO Banco (BancoID, Descricao) VALUES (?, 'meu')"), 1, true,
                                 {qlonglong(k)});
        },
        &chave);
    EXPECT_EQ(r, kSqlExecutado);
    EXPECT_EQ(tentativas, 3);
    EXPECT_EQ(chave, 3);
    EXPECT_EQ(bancos(QStringLiteral("BancoID = 3 AND Descricao = 'meu'")), 1);
    EXPECT_EQ(roteiro.beeps(), 0);

    // Another failure ends the loop at once.
    roteiro.esperarMensagemContendo(u("Informe o seguinte erro para a Vantorel: "));
    tentativas = 0;
    // The column Nada does not exist, so the failure has nothing to do with the key.
    r = gfInserirComNovoID(QStringLiteral("Banco"), [&](long k) {
        ++tentativas;
        return gfExecutarSQL(QStringLiteral("INSERT INTO Banco (BancoID, Nada) VALUES (?, 1)"), 1, true, {qlonglong(k)});
    });
    EXPECT_EQ(r, kSqlErro);
    EXPECT_EQ(tentativas, 1);
}

// The new key would be 2, which is free; the collision is on Descricao and would come back with
// every further key. The loop must notice this, give up after one attempt and report the duplicate
// as an error with a box and a beep, although gfExecutarSQL treats duplicates as silent.
TEST_F(ExecucaoBanco, DuplicadaQueChaveNovaNaoResolveNaoViraLaco)
{
    goConexao->executar(QStringLiteral("CREATE UNIQUE INDEX BancoDescricao ON Banco (Descricao)"));
    goConexao->executar(QStringLiteral("INSERT INTO Banco (BancoID, Descricao) VALUES (1, 'Caixa')"));
    ui::teste::Roteiro roteiro;
    roteiro.esperarMensagemContendo(u("Informe o seguinte erro para a Vantorel: ") + kCr).comTitulo(kEmpresa);
    int tentativas = 0;
    const int r = gfInserirComNovoID(QStringLiteral("Banco"), [&](long k) {
        ++tentativas;
        return gfExecutarSQL(QStringLiteral("INSERT INTO Banco (BancoID, Descricao) VALUES (?, 'Caixa')"), 1, true,
                             {qlonglong(k)});
    });
    EXPECT_EQ(r, kSqlErro);
    EXPECT_EQ(tentativas, 1);
    EXPECT_EQ(roteiro.beeps(), 1);
    EXPECT_EQ(bancos(), 1);
}

// Child process: 1,000 inserts through the loop on a connection of its own.
int inserirMil(const QString& arquivo, int processo, int sinal)
{
    char c;
    // Nothing is ever written to the pipe. The read returns 0 once the last write end is closed,
    // and that end of file is the start signal; a negative result is a real error.
    if (read(sinal, &c, 1) < 0) return 90; // wait until both children exist
    int falhas = 0;
    // A box would wait for a user who isn't there, so it is counted as a failure instead. The
    // object must outlive the inserts, because definirDialogos is given its address.
    ui::DialogosRoteiro seam([&](const QString&) { ++falhas; }); // no prompt is expected
    ui::definirDialogos(&seam);
    try {
        goConexao = abrirBanco(arquivo);
        for (int i = 0; i < 1000; ++i) {
            const int r = gfInserirComNovoID(QStringLiteral("Registro"), [&](long chave) {
                return gfExecutarSQL(QStringLiteral("INSERT INTO Registro (RegistroID, Processo) VALUES (?, ?)"), 1,
                                     false, {qlonglong(chave), processo});
            });
            if (r != kSqlExecutado) ++falhas;
        }
        goConexao->fechar();
    } catch (...) {
        return 91;
    }
    // An exit status keeps only 8 bits, so 256 failures would read as 0. The limit of 80 prevents
    // that and stays clear of the codes 90 and 91.
    return std::min(falhas, 80);
}

// Two processes compete for the same keys, so the retry in gfInserirComNovoID is exercised by real
// collisions. The order matters: create the table, close the connection, fork, release both
// children together, wait for them, and only then reopen the file to count.
TEST_F(ExecucaoBanco, DoisProcessosMilLinhasCada)
{
    goConexao->executar(QStringLiteral("CREATE TABLE Registro (RegistroID LONG PRIMARY KEY, Processo LONG)"));
    goConexao->fechar();
    // An open SQLite connection must not be carried across fork, so the parent drops its own and
    // each child opens another.
    goConexao.reset();

    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    pid_t filhos[2];
    for (int p = 0; p < 2; ++p) {
        filhos[p] = fork();
        ASSERT_GE(filhos[p], 0);
        if (filhos[p] == 0) {
            // Each child inherits a copy of the write end. If it kept that copy open, its own read
            // would never see the end of the pipe.
            close(canal[1]);
            // _exit skips destructors and exit handlers, so a child neither deletes the temporary
            // folder the others are using nor runs the remaining tests.
            _exit(inserirMil(arquivo_, p + 1, canal[0]));
        }
    }
    close(canal[0]);
    close(canal[1]); // both children start now
    for (pid_t f : filhos) {
        int estado = 0;
        ASSERT_EQ(waitpid(f, &estado, 0), f);
        // A child killed by a signal has no exit code to read, so this is checked first.
        ASSERT_TRUE(WIFEXITED(estado));
        EXPECT_EQ(WEXITSTATUS(estado), 0) << "falhas ou avisos no processo filho";
    }

    goConexao = abrirBanco(arquivo_);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM Registro")), 2000);
    // The keys start at 1 and are unique, so 2000 rows with a maximum of 2000 mean that no number
    // was skipped.
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT MAX(RegistroID) FROM Registro")), 2000);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM Registro WHERE Processo = 1")), 1000);
    EXPECT_EQ(valorUnico(QStringLiteral("SELECT COUNT(*) FROM Registro WHERE Processo = 2")), 1000);
}

} // namespace

/*
 * Tests creating a database from nothing, running its version steps, copying it and the shared
 * fixture other tests build on. Most cases start from a model or a new database at a chosen
 * version, run steps through goConexao and then read versions, row counts and tables back. Two
 * kinds of failure are told apart: one that throws and rolls the whole step back, and one that
 * only shows a message while the step goes on. A scripted dialog object records the messages, so a
 * test can require that none appeared.
 */
#include "schema/criacao.h"

#include "common/globais.h"
#include "platform/segredos/segredos.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/fixture/relogio_cpu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using schema::teste::EsquemaSqlite;

// Gives a connection separate from goConexao, for reading models and copies without touching the
// globals.
std::unique_ptr<db::Conexao> abrir(const QString& arquivo)
{
    db::ParametrosConexao p;
    p.tipoAcesso = QStringLiteral("ACCESS");
    p.arquivo = arquivo;
    return db::Conexao::abrir(p);
}

// Gives -1 when there is no row or the cell is Null, so a missing value can't be mistaken for a
// count of 0.
qlonglong numeroCriacao(db::Conexao& c, const QString& sql)
{
    const auto v = schema::teste::primeiraCelula(c, sql);
    return !v || v->isNull() ? -1 : v->toLongLong();
}

// Reads through goConexao, so that must be open when it is called.
QString textoCriacao(const QString& sql) { return schema::teste::texto(*goConexao, sql); }

// Gives each test a private folder, a recorder in place of real dialogs and restored globals at
// the end.
class CriacaoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The cheapest hash setting keeps creation quick, as these tests look at whether a
        // password matches and not at the hash's strength.
        segredos::definirCustoHash(segredos::CustoHash::Minimo);
        ASSERT_TRUE(pasta_.isValid());
    }
    void TearDown() override { gfRestaurarGlobais(); }
    QString arquivo(const QString& nome = QStringLiteral("Telvarin.MDB")) const
    {
        return QDir(pasta_.path()).filePath(nome);
    }
    QTemporaryDir pasta_;
    // Declared before instalado_, which refers to it. Members are destroyed in reverse order, so
    // the recorder outlives its installation.
    ui::DialogosRoteiro seam_{[](const QString&) {}};
    ui::SeamInstalado instalado_{seam_};
};

// Creation makes version 1 and then runs each step up to the requested one, here 33.
TEST_F(CriacaoTeste, NovaBaseAteAVersao33SemMensagensEmMenosDeVinteSegundos)
{
    const schema::teste::RelogioCpu relogio;
    schema::ParametrosCriacao p;
    p.arquivo = arquivo();
    // Blanks around a real password are accepted; a password of blanks alone is refused, as a
    // later test shows.
    p.senhaAdministrador = QStringLiteral("  segredo  ");
    p.versaoFinal = 33;
    QList<int> passos;
    p.acompanhamento.aoConcluirPasso = [&passos](int v) { passos << v; };
    EXPECT_EQ(schema::criarBaseDados(p), 33);
    // Read straight after creation, so the checks that follow don't count towards the limit.
    const long long ms = relogio.milissegundos();
    EXPECT_LT(ms, 20000) << ms << " ms";
    EXPECT_TRUE(seam_.avisos().isEmpty()) << seam_.textosMensagens().join(QStringLiteral(" | ")).toStdString();
    // Steps 2 to 33 make 32 calls. Version 1 is the base itself and reports no step. This is an
    // ASSERT because first() and last() need a list that isn't empty.
    ASSERT_EQ(passos.size(), 32);
    EXPECT_EQ(passos.first(), 2);
    EXPECT_EQ(passos.last(), 33);
    ASSERT_TRUE(goConexao);
    EXPECT_EQ(schema::lerVersaoBD(*goConexao), 33);
    EXPECT_EQ(gsTipoAcesso, QStringLiteral("ACCESS"));
}

// Reads the users of the model at version 33 in PessoaID order, so the support user comes first
// and the administrator second.
TEST_F(CriacaoTeste, UsuariosInternosSoComASenhaDada)
{
    auto c = abrir(schema::teste::modeloNaVersao(33));
    db::Recordset rs = c->consultar(QStringLiteral(
        "SELECT PessoaID, GrupoUsuarioID, NomeAcesso, SenhaSistema, UnidadeOperacionalID FROM PessoaUsuario "
        "ORDER BY PessoaID"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[QStringLiteral("PessoaID")].toInt(), 1);
    EXPECT_EQ(rs[QStringLiteral("NomeAcesso")].toString(), QStringLiteral("SUPORTE"));
    // The support user has no password until one is given: an empty stored value matches nothing.
    EXPECT_TRUE(rs[QStringLiteral("SenhaSistema")].toString().isEmpty());
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[QStringLiteral("PessoaID")].toInt(), 2);
    EXPECT_EQ(rs[QStringLiteral("GrupoUsuarioID")].toInt(), 1);
    EXPECT_EQ(rs[QStringLiteral("NomeAcesso")].toString(), QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(rs[QStringLiteral("UnidadeOperacionalID")].toInt(), 7);
    const QString hash = rs[QStringLiteral("SenhaSistema")].toString();
    // The stored text must neither equal nor contain the password, and yet conferirSenha must
    // accept the right one and reject another.
    EXPECT_NE(hash, QString::fromLatin1(schema::teste::ksSenhaUsuarioTeste));
    EXPECT_FALSE(hash.contains(QString::fromLatin1(schema::teste::ksSenhaUsuarioTeste)));
    EXPECT_TRUE(segredos::conferirSenha(QString::fromLatin1(schema::teste::ksSenhaUsuarioTeste), hash));
    EXPECT_FALSE(segredos::conferirSenha(QStringLiteral("outra"), hash));
    rs.moveNext();
    // Reaching the end after two rows proves there is no third built-in user.
    EXPECT_TRUE(rs.eof());
    rs.fechar();
    EXPECT_EQ(numeroCriacao(*c, QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 2 "
                                               "AND ClassePessoaID = 5")),
              1);
}

// Both refusals must leave the disk alone: no file is made for a blank password, and an existing
// file isn't overwritten.
TEST_F(CriacaoTeste, RecusaSenhaVaziaEArquivoExistente)
{
    schema::ParametrosCriacao p;
    p.arquivo = arquivo();
    p.senhaAdministrador = QStringLiteral("   ");
    EXPECT_THROW(schema::criarBaseDados(p), std::invalid_argument);
    EXPECT_FALSE(QFile::exists(p.arquivo));

    // The same path can be used again, since the refusal above created nothing there.
    QFile existente(p.arquivo);
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("dados de outra base");
    existente.close();
    // The password is now valid, so the existing file is the only remaining reason to refuse.
    p.senhaAdministrador = QStringLiteral("segredo");
    EXPECT_THROW(schema::criarBaseDados(p), std::invalid_argument);
    QFile lido(p.arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    // The content is compared byte for byte, which also catches a file that was emptied or
    // replaced before the exception.
    EXPECT_EQ(lido.readAll(), QByteArray("dados de outra base"));
}

// The copy must replace whatever stands at the target, even something that isn't a database.
TEST_F(CriacaoTeste, CopiaConsistenteSobrescreveACopiaAnterior)
{
    const QString origem = schema::teste::modeloNaVersao(33);
    // The number in the name is only part of a path here: the content is at version 33, which is
    // what the check reads.
    const QString copia = arquivo(QStringLiteral("Cópia de Telvarin 1032.MDB"));
    QFile lixo(copia);
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("não é uma base");
    lixo.close();

    // A connection that keeps the source open does not stop the copy.
    auto aberta = abrir(origem);
    schema::copiarBaseDesktop(origem, copia);
    auto c = abrir(copia);
    EXPECT_EQ(schema::lerVersaoBD(*c), 33);
    // Counting a table's rows shows that data came across as well as the version.
    EXPECT_EQ(numeroCriacao(*c, QStringLiteral("SELECT COUNT(*) FROM PlanoConta")), 47);

    // A missing source raises a database error, so a caller can't take it for a finished copy.
    EXPECT_THROW(schema::copiarBaseDesktop(arquivo(QStringLiteral("nao-existe.MDB")), arquivo(QStringLiteral("x.MDB"))),
                 db::ErroBD);
}

// A step that stops half-way leaves the previous version and none of its changes; once
// the cause is gone, the next run completes.
TEST_F(CriacaoTeste, PassoInterrompidoVoltaInteiroEAProximaExecucaoConclui)
{
    // An empty result means the base was built without complaint, which the rest of the test
    // depends on.
    ASSERT_TRUE(schema::teste::criarBaseNaVersao(arquivo(), 1).isEmpty());
    gsTipoAcesso = QStringLiteral("ACCESS");
    goConexao = abrir(arquivo());
    // A sale without a date stops the migration of version 2 after the step has already
    // dropped tables and created others.
    goConexao->executar(QStringLiteral("INSERT INTO Venda (VendaID, SituacaoID, DataInclusao, UsuarioInclusao) "
                                       "VALUES (1, 1, #01/02/2004#, 1)"));
    // The line belongs to the sale above. It shows that rows survive the rollback and are then
    // carried over by the repeated step.
    goConexao->executar(QStringLiteral("INSERT INTO VendaProduto (VendaProdutoID, VendaID, ProdutoID, Quantidade) "
                                       "VALUES (1, 1, Null, 2)"));
    // executarPassos lets the error out to its caller, unlike AtualizacaoBD::executar, which turns
    // it into a result and a message.
    EXPECT_THROW(schema::executarPassos(1, 33), db::ErroBD);

    // The connection that saw the failure still works and reads the old version.
    EXPECT_EQ(schema::lerVersaoBD(*goConexao), 1);
    {
        goConexao.reset(); // what the program does after the failure
        EsquemaSqlite esquema(arquivo());
        // Old tables are back and the new ones are gone, so the rollback covers structure as well
        // as rows.
        EXPECT_TRUE(esquema.temTabela(QStringLiteral("RelatorioEntrada")));
        EXPECT_TRUE(esquema.temTabela(QStringLiteral("Venda")));
        EXPECT_FALSE(esquema.temTabela(QStringLiteral("TransacaoProduto")));
        EXPECT_FALSE(esquema.temTabela(QStringLiteral("MotivoAcerto")));
        EXPECT_TRUE(esquema.coluna(QStringLiteral("Configuracao"), QStringLiteral("NomeEmpresa")).has_value());
    }
    goConexao = abrir(arquivo());
    EXPECT_EQ(numeroCriacao(*goConexao, QStringLiteral("SELECT COUNT(*) FROM VendaProduto")), 1);

    // Supplies the missing date, which removes the cause of the failure.
    goConexao->executar(QStringLiteral("UPDATE Venda SET DataVenda = #01/02/2004# WHERE VendaID = 1"));
    EXPECT_EQ(schema::executarPassos(schema::lerVersaoBD(*goConexao), 33), 33);
    // One sale and one line went in, so one row in each new table means that nothing was lost or
    // doubled by the second attempt.
    EXPECT_EQ(numeroCriacao(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Transacao")), 1);
    EXPECT_EQ(numeroCriacao(*goConexao, QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto")), 1);
    EXPECT_TRUE(seam_.avisos().isEmpty()) << seam_.textosMensagens().join(QStringLiteral(" | ")).toStdString();
}

// A run that stops between steps resumes at the next one and repeats nothing: the banks
// of version 3 are not added twice and no statement meets an object it made before.
TEST_F(CriacaoTeste, ExecucaoRetomadaNaoRepetePasso)
{
    ASSERT_TRUE(schema::teste::criarBaseNaVersao(arquivo(), 1).isEmpty());
    gsTipoAcesso = QStringLiteral("ACCESS");
    goConexao = abrir(arquivo());
    // Runs steps 2 and 3 only, standing in for a run that ended between steps.
    EXPECT_EQ(schema::executarPassos(1, 3), 3);
    EXPECT_EQ(schema::lerVersaoBD(*goConexao), 3);
    goConexao.reset();

    goConexao = abrir(arquivo());
    // The start is read from the database and not remembered, so the work goes on with step 4.
    EXPECT_EQ(schema::executarPassos(schema::lerVersaoBD(*goConexao), 33), 33);
    // Running step 3 again would add its banks twice and raise this count above 4.
    EXPECT_EQ(numeroCriacao(*goConexao, QStringLiteral("SELECT COUNT(*) FROM PessoaBanco")), 4);
    EXPECT_TRUE(seam_.avisos().isEmpty()) << seam_.textosMensagens().join(QStringLiteral(" | ")).toStdString();
}

// A single failing statement of this kind is reported in a box and doesn't throw, so the step
// still finishes and its version is recorded.
TEST_F(CriacaoTeste, FalhaDeUmComandoMostraACaixaEOPassoContinua)
{
    // A column that exists already: the box of the write routine, then the rest of the step.
    ASSERT_TRUE(schema::teste::criarBaseNaVersao(arquivo(), 5).isEmpty());
    gsTipoAcesso = QStringLiteral("ACCESS");
    goConexao = abrir(arquivo());
    // Adding the column beforehand makes the same statement in step 6 fail.
    goConexao->executar(QStringLiteral("ALTER TABLE Configuracao ADD COLUMN ApresentarTipoEmpresaID YESNO"));
    EXPECT_EQ(schema::executarPassos(5, 6), 6);
    // Exactly one box: the other statements of the step ran without complaint. It is an ASSERT
    // because first() is read next.
    ASSERT_EQ(seam_.avisos().size(), 1);
    EXPECT_TRUE(seam_.avisos().first().texto.startsWith(QStringLiteral("Informe o seguinte erro para a Vantorel: ")));
    // The column was added above without a value, so the 1 was written by a statement of the step
    // that did run.
    EXPECT_EQ(numeroCriacao(*goConexao, QStringLiteral("SELECT ApresentarTipoEmpresaID FROM Configuracao")), 1);
    EXPECT_EQ(schema::lerVersaoBD(*goConexao), 6);
}

// The fixture that the tests of every subsystem use.
class FixtureBaseDadosTeste : public schema::teste::TesteComBaseDados {};

// Checks the state each test of the other subsystems starts from: the administrator logged in, the
// globals filled and the connection on a private copy.
TEST_F(FixtureBaseDadosTeste, GlobaisEConexaoNumaCopiaPropria)
{
    EXPECT_EQ(gsTipoAcesso, QStringLiteral("ACCESS"));
    EXPECT_EQ(gsCaminhoRede, base().pasta());
    // The working file must not be the model, or one test's writes would reach the others.
    EXPECT_NE(base().arquivo(), schema::teste::arquivoModelo());
    EXPECT_EQ(gsUsuario, QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(glUsuarioID, 2);
    EXPECT_EQ(glGrupoUsuarioID, 1);
    EXPECT_EQ(gsNumeroHD, QString::fromLatin1(schema::teste::ksNumeroHDTeste));
    EXPECT_TRUE(gdtDataTrabalho.isValid());
    EXPECT_EQ(gsNomeEmpresa, textoCriacao(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = 7")));
    // Compared with the model's own version and not a fixed number, so it keeps holding when new
    // versions are added.
    EXPECT_EQ(numeroCriacao(conexao(), QStringLiteral("SELECT Versao FROM Configuracao")),
              schema::lerVersaoBD(*abrir(schema::teste::arquivoModelo())));
    EXPECT_EQ(numeroCriacao(conexao(),
                            QStringLiteral(
                                "SELECT GrupoUsuarioID FROM PessoaUsuario WHERE NomeAcesso = 'ADMINISTRADOR'")),
              1);

    // What a test writes stays in its copy.
    conexao().executar(QStringLiteral("DELETE FROM Tela WHERE TelaID = 2"));
    // The model still has the row, so the deletion stayed in the copy.
    EXPECT_EQ(numeroCriacao(*abrir(schema::teste::arquivoModelo()),
                            QStringLiteral("SELECT COUNT(*) FROM Tela WHERE TelaID = 2")),
              1);
    // A second connection to the same copy sees the deletion, so it was stored in the file and not
    // just held by the first connection.
    auto outra = base().abrirOutraConexao();
    EXPECT_EQ(numeroCriacao(*outra, QStringLiteral("SELECT COUNT(*) FROM Tela WHERE TelaID = 2")), 0);
}

} // namespace

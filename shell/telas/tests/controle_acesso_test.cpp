// Groups, rights, users, passwords and the confirmations on a fresh test database.
#include "common/execucao.h"
#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/formulario.h"
#include "schema/fixture/basedados_teste.h"
#include "common/telas/acesso_telas.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "shell/acesso.h"
#include "shell/confirmacao.h"
#include "shell/grupos_usuario.h"
#include "shell/usuarios.h"

#include <gtest/gtest.h>

namespace {

using schema::teste::TesteComBaseDados;

// Counts straight in the tables, so these expectations don't lean on the read functions being
// tested.
long contar(const QString& sql, const QVariantList& p = {}) { return schema::teste::numero(*goConexao, sql, p); }

// Adds persons 50 and 51, who become users in the tests, and unit -2 beside unit 7, which the
// tests use without creating it. Person 50 starts with class 3, so a test can see which classes
// outlast the user.
class ControleAcesso : public TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        schema::teste::inserirPessoa(*goConexao,
                                     {.id = 50, .nome = QStringLiteral("Caixa Ana"), .tipoPessoa = 1, .classes = {3}});
        schema::teste::inserirPessoa(*goConexao, {.id = 51, .nome = QStringLiteral("Supervisor Rui"), .tipoPessoa = 1});
        schema::teste::inserirPessoa(*goConexao, {.id = -2,
                                                  .nome = QStringLiteral("Filial"),
                                                  .cpfCnpj = QStringLiteral("99999999000191")});
    }

    // An id of 0 asks for a new group, and the save writes the assigned id back into the variable.
    // EXPECT is used because a googletest ASSERT cannot stand in a function that returns a value.
    long novoGrupo(const QString& nome, bool especial = false)
    {
        long id = 0;
        EXPECT_EQ(gfGravarGrupoUsuario(id, nome, especial, 1), kSqlExecutado);
        return id;
    }
    // Login and password go in as given, so a caller can pad them with spaces to test trimming. A
    // failed ASSERT leaves only this helper; the calling test goes on.
    void novoUsuario(long pessoa, long grupo, const QString& login, const QString& senha)
    {
        DadosUsuario u;
        u.pessoaID = pessoa;
        u.grupoUsuarioID = grupo;
        u.login = login;
        u.senha = senha;
        u.nivelExperiencia = 2;
        ASSERT_TRUE(gfGravarUsuario(u, 1).ok);
    }
};

// The object name is the form name of screen 58, so the check by name meets the rights given on
// 58. The title is what the refusal message quotes.
class JanelaTesteControleAcesso : public ui::Formulario {
public:
    JanelaTesteControleAcesso()
    {
        setObjectName(QStringLiteral("frmBack"));
        setWindowTitle(QStringLiteral("Backup"));
    }
};

// Follows a group from its creation to a user working in it: one screen and one unit are granted,
// and everything else must stay closed.
TEST_F(ControleAcesso, GrupoComUmaTelaEUmaUnidadeSoVeIsso)
{
    const long grupo = novoGrupo(QStringLiteral(" Caixas "));
    // Id 1 belongs to the administrators' group, which passes checks without rights, so the new
    // group must get another id for the rest to mean anything.
    ASSERT_GT(grupo, 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM GrupoUsuario WHERE Descricao = 'Caixas'")), 1);
    // Access and search without writing: this is what yields tag "0" and the allowed search
    // further down.
    ASSERT_TRUE(gfGravarDireitoTela(grupo, 58, {true, false, true}, 1).ok);
    // Saved with the default unticked, yet as the group's first unit it becomes the default and
    // ends up selected in the combo below.
    ASSERT_EQ(gfGravarDireitoUnidade(grupo, -2, {true, false}, 1), ResultadoUnidade::Gravado);
    novoUsuario(50, grupo, QStringLiteral(" ana "), QStringLiteral(" segredo1 "));
    // Saving the user has also put person 50 into class 5.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 50 AND ClassePessoaID = 5")), 1);
    // The login is stored trimmed, and NOT LIKE proves that the typed password does not appear
    // inside the stored value.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PessoaUsuario WHERE PessoaID = 50 AND NomeAcesso = 'ana' "
                                    "AND SenhaSistema NOT LIKE '%segredo1%' AND NovaVersao = 0")),
              1);

    // Logging in as ana: her password, her group.
    ASSERT_TRUE(gfConferirSenhaUsuario(50, QStringLiteral("segredo1")));
    EXPECT_FALSE(gfConferirSenhaUsuario(50, QStringLiteral("segredo2")));
    // Sets by hand the globals that a successful login would fill, since no login window runs
    // here.
    gsUsuario = QStringLiteral("ana");
    glUsuarioID = 50;
    glGrupoUsuarioID = grupo;

    ui::Combo unidades(nullptr, false);
    gfMontarComboUnidadeFixa(unidades);
    ASSERT_EQ(unidades.quantidade(), 1);
    EXPECT_EQ(unidades.dadoItem(0), -2);
    EXPECT_EQ(unidades.dadoSelecionado(), -2);

    auto& janela = ui::formulario<JanelaTesteControleAcesso>();
    ASSERT_TRUE(gfVerificarAcesso(janela));
    EXPECT_EQ(janela.tag(), QStringLiteral("0")); // opens, without writing
    EXPECT_TRUE(gfVerificarPesquisaTela(janela, 58));
    roteiro().esperarMensagem(QStringLiteral("Acesso não permitido à tela Backup."));
    // True means the check was carried out, not that access was given. The group has no right on
    // 194, so the message appears and the window unloads, and the result is still true.
    ASSERT_TRUE(gfVerificarAcessoTela(janela, 194));
    EXPECT_FALSE(janela.carregado());

    // Password change: the old one stops working.
    ASSERT_EQ(gfGravarSenhaUsuario(50, QStringLiteral(" nova "), false), kSqlExecutado);
    EXPECT_FALSE(gfConferirSenhaUsuario(50, QStringLiteral("segredo1")));
    EXPECT_TRUE(gfConferirSenhaUsuario(50, QStringLiteral("nova")));
}

// Ids of deleted groups are used again, so rights or users left behind would pass to the next
// group created. The test therefore looks at each table and then at the successor.
TEST_F(ControleAcesso, GrupoExcluidoLevaSeusDireitosENaoPassaSeusUsuarios)
{
    const long velho = novoGrupo(QStringLiteral("Vendas"));
    ASSERT_TRUE(gfGravarDireitoTela(velho, 2, {true, true, true}, 1).ok);
    gfGravarDireitoUnidade(velho, 7, {true, true}, 1);
    novoUsuario(50, velho, QStringLiteral("ana"), QStringLiteral("x"));

    ASSERT_TRUE(gfExcluirGrupoUsuario(velho, 1).ok);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM GrupoUsuario WHERE GrupoUsuarioID = ?"), {qint64(velho)}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Tela_GrupoUsuario WHERE GrupoUsuarioID = ?"), {qint64(velho)}), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Unidade_GrupoUsuario WHERE GrupoUsuarioID = ?"), {qint64(velho)}), 0);
    // The user row stays, with its group set to null, so person 50 belongs to no group until
    // someone assigns one.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PessoaUsuario WHERE PessoaID = 50 AND GrupoUsuarioID IS NULL")), 1);

    // The next group takes the same id and starts empty.
    const long novo = novoGrupo(QStringLiteral("Estoque"));
    EXPECT_EQ(novo, velho);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PessoaUsuario WHERE GrupoUsuarioID = ?"), {qint64(novo)}), 0);
    EXPECT_FALSE(gfLerDireitoTela(novo, 2).acesso);
    // The login and password are still stored, but without a group the confirmation answers as if
    // the user did not exist.
    EXPECT_EQ(gfConfirmarUsuario(TipoConfirmacao::Operador, QStringLiteral("ana"), QStringLiteral("x")),
              ResultadoConfirmacao::UsuarioNaoEncontrado);
}

// Two kinds of refusal: a deletion asked for with 0 as the last argument, and changes to group 1
// even with 1 there.
TEST_F(ControleAcesso, ExclusaoRecusadaOuDoAdministradorNaoMudaNada)
{
    const long grupo = novoGrupo(QStringLiteral("Vendas"));
    ASSERT_TRUE(gfGravarDireitoTela(grupo, 2, {true, true, true}, 1).ok);
    roteiro().esperarMensagemContendo(QStringLiteral("não permitida"));
    EXPECT_FALSE(gfExcluirGrupoUsuario(grupo, 0).ok);
    EXPECT_FALSE(gfExcluirGrupoUsuario(1, 1).ok);
    long admin = 1;
    EXPECT_EQ(gfGravarGrupoUsuario(admin, QStringLiteral("Outro"), false, 1), kSqlErro);
    // Group 1 and the one created here: nothing was added or removed.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM GrupoUsuario")), 2);
    EXPECT_TRUE(gfLerDireitoTela(grupo, 2).acesso);
    // Names are compared without regard to case or outer spaces. The second argument is the group
    // to leave out of the search, so a group can keep its own name; 0 leaves none out.
    EXPECT_TRUE(gfGrupoUsuarioExiste(QStringLiteral(" vendas "), 0));
    EXPECT_FALSE(gfGrupoUsuarioExiste(QStringLiteral("Vendas"), grupo)); // its own name
}

// The cases build on each other with the same group and screen: the first inserts the row, the
// second changes it without adding another, the third deletes it.
TEST_F(ControleAcesso, DireitosDeTela)
{
    const long g = novoGrupo(QStringLiteral("G"));
    struct Caso {
        DireitoTela gravar;
        bool linha;
        int escrita;
        int pesquisa;
    };
    const Caso casos[] = {
        {{true, true, true}, true, 1, 1},
        {{true, false, true}, true, 0, 1},
        {{false, false, false}, false, 0, 0}, // access unticked removes the row
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(gfGravarDireitoTela(g, 7, c.gravar, 1).ok);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Tela_GrupoUsuario WHERE TelaID = 7 AND GrupoUsuarioID = ?"),
                         {qint64(g)}),
                  c.linha ? 1 : 0);
        // Without a row the read gives false for all three rights, as the last case shows.
        const DireitoTela lido = gfLerDireitoTela(g, 7);
        EXPECT_EQ(lido.acesso, c.linha);
        EXPECT_EQ(int(lido.gravar), c.escrita);
        EXPECT_EQ(int(lido.pesquisar), c.pesquisa);
    }
    EXPECT_TRUE(gfTelaCadastrada(58));
    EXPECT_FALSE(gfTelaCadastrada(9999));
}

// A group that has units keeps exactly one default among them. The steps share one group, so their
// order matters: each starts from the default the previous one left.
TEST_F(ControleAcesso, UnidadePadraoDoGrupo)
{
    const long g = novoGrupo(QStringLiteral("G"));
    // Reads the database at each call, so it shows the state after the latest save.
    auto padrao = [&](long unidade) { return gfLerDireitoUnidade(g, unidade).padrao; };
    // The first unit becomes the default even unticked.
    ASSERT_EQ(gfGravarDireitoUnidade(g, 7, {true, false}, 1), ResultadoUnidade::Gravado);
    EXPECT_TRUE(padrao(7));
    // A second one with the default ticked takes it.
    ASSERT_EQ(gfGravarDireitoUnidade(g, -2, {true, true}, 1), ResultadoUnidade::Gravado);
    EXPECT_TRUE(padrao(-2));
    EXPECT_FALSE(padrao(7));
    // The default unit cannot lose its access; another one can.
    EXPECT_EQ(gfGravarDireitoUnidade(g, -2, {false, false}, 1), ResultadoUnidade::PadraoNaoRemovivel);
    EXPECT_TRUE(gfLerDireitoUnidade(g, -2).acesso);
    // Unticking the default on the default unit keeps it the default.
    ASSERT_EQ(gfGravarDireitoUnidade(g, -2, {true, false}, 1), ResultadoUnidade::Gravado);
    EXPECT_TRUE(padrao(-2));
    // Unit 7 lost the default to -2 earlier, so its access can go now. The count below then finds
    // -2 as the one default left.
    ASSERT_EQ(gfGravarDireitoUnidade(g, 7, {false, false}, 1), ResultadoUnidade::Gravado);
    EXPECT_FALSE(gfLerDireitoUnidade(g, 7).acesso);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Unidade_GrupoUsuario WHERE GrupoUsuarioID = ? AND Padrao <> 0"),
                     {qint64(g)}),
              1);
}

// Parties 1 and 2 are users that come with the database and have rules of their own; person 50
// shows the ordinary case.
TEST_F(ControleAcesso, UsuariosEmbutidosELoginUnico)
{
    const long g = novoGrupo(QStringLiteral("G"));
    novoUsuario(50, g, QStringLiteral("ana"), QStringLiteral("x"));
    // The second argument is the person to leave out. The login belongs to 50, so it is taken for
    // 51 but free for 50 itself, and case and spaces make no difference.
    EXPECT_TRUE(gfLoginEmUso(QStringLiteral(" ANA "), 51));
    EXPECT_FALSE(gfLoginEmUso(QStringLiteral("ana"), 50));

    // Party 2 keeps its login and group; its password and level change.
    DadosUsuario adm{2, g, QStringLiteral("outro"), QStringLiteral("nova-adm"), 1};
    // The save succeeds although it asks for another group and login: for party 2 those two values
    // are ignored, not refused.
    ASSERT_TRUE(gfGravarUsuario(adm, 1).ok);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PessoaUsuario WHERE PessoaID = 2 AND GrupoUsuarioID = 1 "
                                    "AND NomeAcesso = 'ADMINISTRADOR' AND NivelExperiencia = 1 "
                                    "AND ApresentarConfiguracaoNivelExp = 1")),
              1);
    EXPECT_EQ(giNivelExperiencia, 1); // the logged-in user: at once
    EXPECT_TRUE(gfConferirSenhaUsuario(2, QStringLiteral("nova-adm")));
    DadosUsuario suporte{1, g, QStringLiteral("s"), QStringLiteral("s"), 2};
    // Party 1 cannot be changed at all, and neither built-in user can be deleted.
    EXPECT_FALSE(gfGravarUsuario(suporte, 1).ok);
    EXPECT_FALSE(gfExcluirUsuario(1, 1).ok);
    EXPECT_FALSE(gfExcluirUsuario(2, 1).ok);
    EXPECT_FALSE(gfConferirSenhaUsuario(1, QString())); // an empty stored value matches nothing

    // Deleting a user keeps the party and its other roles.
    ASSERT_TRUE(gfExcluirUsuario(50, 1).ok);
    EXPECT_FALSE(gfUsuarioCadastrado(50));
    // Class 3 from SetUp remains; class 5, which came with the user, is gone.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 50")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = 50")), 1);
}

// An Operador confirmation needs a user of a group marked special or the administrator, while an
// Administrador one turns even the special group away.
TEST_F(ControleAcesso, Confirmacoes)
{
    const long caixas = novoGrupo(QStringLiteral("Caixas"));
    // The true marks this group as special, the one difference that lets rui confirm where ana may
    // not.
    const long supervisores = novoGrupo(QStringLiteral("Supervisores"), true);
    novoUsuario(50, caixas, QStringLiteral("ana"), QStringLiteral("a1"));
    novoUsuario(51, supervisores, QStringLiteral("rui"), QStringLiteral("r1"));
    const QString admin = QString::fromLatin1(schema::teste::ksUsuarioTeste);
    const QString senhaAdmin = QString::fromLatin1(schema::teste::ksSenhaUsuarioTeste);
    using R = ResultadoConfirmacao;
    using T = TipoConfirmacao;
    struct Caso {
        T tipo;
        QString login, senha;
        R esperado;
        long pessoa;
    };
    // rui shows the order of the checks: r1 passes as Operador and lacks permission as
    // Administrador, while r2 is reported as a wrong password. Spaces around the administrator's
    // password are ignored.
    const Caso casos[] = {
        {T::Operador, admin, senhaAdmin, R::Confirmado, 2},
        {T::Administrador, admin, QStringLiteral("  ") + senhaAdmin + QStringLiteral(" "), R::Confirmado, 2},
        {T::Operador, QStringLiteral("ana"), QStringLiteral("a1"), R::SemPermissao, 0},
        {T::Operador, QStringLiteral("rui"), QStringLiteral("r1"), R::Confirmado, 51},
        {T::Administrador, QStringLiteral("rui"), QStringLiteral("r1"), R::SemPermissao, 0},
        {T::Operador, QStringLiteral("rui"), QStringLiteral("r2"), R::SenhaIncorreta, 0},
        {T::Administrador, QStringLiteral("SUPORTE"), QString(), R::SenhaIncorreta, 0},
        {T::Administrador, QStringLiteral("ninguem"), QStringLiteral("x"), R::UsuarioNaoEncontrado, 0},
    };
    for (const Caso& c : casos) {
        // Adds the login to a failure report, since all cases share the same two expectations.
        SCOPED_TRACE(c.login.toStdString());
        // Starts again at 0 for each case, so an expected 0 shows that a refusal hands out no
        // person id.
        long pessoa = 0;
        EXPECT_EQ(gfConfirmarUsuario(c.tipo, c.login, c.senha, &pessoa), c.esperado);
        EXPECT_EQ(pessoa, c.pessoa);
    }
    EXPECT_EQ(gfMensagemConfirmacao(T::Administrador, R::UsuarioNaoEncontrado),
              QStringLiteral("Usuário não encontrado. O acesso pedido negado."));
    EXPECT_EQ(gfMensagemConfirmacao(T::Operador, R::SenhaIncorreta), QStringLiteral("Senha incorreta. O acesso foi negado."));
}

} // namespace

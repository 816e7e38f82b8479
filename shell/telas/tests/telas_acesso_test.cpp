// The user, group, permission, password, confirmation and backup windows driven as a user would.
#include "common/globais.h"
#include "platform/ui/arvore.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "common/telas/tela.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/janela_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "shell/acesso.h"
#include "shell/telas/frmBack.h"
#include "shell/telas/frmGUsua.h"
#include "shell/telas/frmLibAdm.h"
#include "shell/telas/frmPermissao.h"
#include "shell/telas/frmUsuar.h"
#include "shell/telas/frmasenh.h"
#include "shell/telas/frmfire.h"
#include "shell/grupos_usuario.h"
#include "platform/ui/janelas.h"
#include "shell/registro_janelas_shell.h"
#include "shell/usuarios.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace ui::teste;

class TelasAcesso : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        schema::teste::inserirPessoa(*goConexao, {.id = 50, .nome = QStringLiteral("Caixa Ana"), .tipoPessoa = 1});
    }
    void sim(const QString& pergunta) { roteiro().esperarMensagem(pergunta, ui::Resposta::Sim); }
    long grupoChamado(const QString& nome)
    {
        return numero(QStringLiteral("SELECT GrupoUsuarioID FROM GrupoUsuario WHERE Descricao = ?"), {nome});
    }
};

TEST_F(TelasAcesso, GrupoDireitosUsuarioEntradaESenha)
{
    // A group...
    auto& grupos = ui::formulario<frmGUsua>();
    mostrar(&grupos);
    EXPECT_FALSE(grupos.btnPermissoes->isEnabled());
    digitar(grupos.cmbDescricao, QStringLiteral("Caixas"));
    sim(QStringLiteral("Confirma a gravação ?"));
    ASSERT_TRUE(clicar(grupos.btnGravar));
    const long grupo = grupoChamado(QStringLiteral("Caixas"));
    ASSERT_GT(grupo, 1);
    ASSERT_TRUE(escolherTexto(grupos.cmbDescricao, QStringLiteral("Caixas")));
    EXPECT_EQ(grupos.cmbDescricao->tag().toLong(), grupo);
    ASSERT_TRUE(grupos.btnPermissoes->isEnabled());

    // ...granted one screen and one unit in the editor.
    roteiro().esperarModal([&](QDialog& d) {
        mostrar(&d);
        auto& editor = static_cast<frmPermissao&>(d);
        EXPECT_EQ(editor.lblGrupo->text(), QStringLiteral("Caixas"));
        EXPECT_EQ(editor.trwArvore->quantidade(), 211);
        editor.msEscolherTela(QStringLiteral("T058"));
        EXPECT_EQ(editor.lblTela->text(), QStringLiteral("Ferramentas --> Cópia de Segurança da Base de Dados"));
        clicar(editor.chkPesquisar); // ticks the access box with it
        EXPECT_TRUE(editor.chkAcessoTela->isChecked());
        sim(QStringLiteral("Confirma a gravação ?"));
        clicar(editor.btnGravarTela);
        editor.msEscolherTela(QStringLiteral("CAD0001"));
        EXPECT_FALSE(editor.btnGravarTela->isEnabled());
        int linha = 0;
        for (int l = 1; l < editor.grdUnidade->linhas(); ++l)
            if (editor.grdUnidade->textoMatriz(l, 0) == QLatin1String("7"))
                linha = l;
        clicarCelula(editor.grdUnidade, linha, 1);
        EXPECT_EQ(editor.unidade(), 7);
        clicar(editor.chkAcessoUnidade);
        sim(QStringLiteral("Confirma a gravação ?"));
        clicar(editor.btnGravarUnidade);
        EXPECT_EQ(editor.grdUnidade->textoMatriz(linha, 2), QStringLiteral("Sim"));
        EXPECT_EQ(editor.grdUnidade->textoMatriz(linha, 3), QStringLiteral("Sim")); // the first unit is the default
        clicar(editor.btnSair);
        return 0;
    },
                           QStringLiteral("frmPermissao"));
    ASSERT_TRUE(clicar(grupos.btnPermissoes));
    const DireitoTela direito = gfLerDireitoTela(grupo, 58);
    EXPECT_TRUE(direito.acesso);
    EXPECT_FALSE(direito.gravar);
    EXPECT_TRUE(direito.pesquisar);

    // A user in the group.
    auto& usuarios = ui::formulario<frmUsuar>();
    mostrar(&usuarios);
    clicar(usuarios.OptPessoa->opcao(frmUsuar::kTodos));
    ASSERT_TRUE(escolherTexto(usuarios.cmbDescricao, QStringLiteral("Caixa Ana")));
    EXPECT_EQ(usuarios.cmbDescricao->tag().toLong(), 50);
    ASSERT_TRUE(escolherTexto(usuarios.cmbGrupo, QStringLiteral("Caixas")));
    digitar(usuarios.txtLogin, QStringLiteral("ana"));
    digitar(usuarios.txtSenha, QStringLiteral("a-1"));
    sim(QStringLiteral("Confirma a gravação ?"));
    ASSERT_TRUE(clicar(usuarios.btnGravar));
    ASSERT_TRUE(gfUsuarioCadastrado(50));

    // Logged in as ana: one unit, one screen, read only.
    ui::destruirFormularios();
    gsUsuario.clear();
    glUsuarioID = 0;
    glGrupoUsuarioID = 0;
    int aberturas = 0;
    frmfire::definirAberturaJanelaPrincipal([&] { ++aberturas; });
    auto& login = ui::formulario<frmfire>();
    mostrar(&login);
    login.ativar();
    substituirTexto(login.txt_nome, QStringLiteral("ana"));
    substituirTexto(login.txt_senha, QStringLiteral("a-1"));
    clicar(login.btnEntrar);
    frmfire::definirAberturaJanelaPrincipal(nullptr);
    ASSERT_EQ(aberturas, 1);
    EXPECT_EQ(glUsuarioID, 50);
    EXPECT_EQ(glGrupoUsuarioID, grupo);
    ui::destruirFormularios();
    ui::Combo unidades(nullptr, false);
    gfMontarComboUnidadeFixa(unidades);
    ASSERT_EQ(unidades.quantidade(), 1);
    EXPECT_EQ(unidades.dadoSelecionado(), 7);
    auto& backup = ui::formulario<frmBack>();
    mostrar(&backup);
    EXPECT_TRUE(backup.carregado());
    EXPECT_EQ(backup.tag(), QStringLiteral("0"));
    roteiro().esperarMensagem(QStringLiteral("Acesso não permitido à tela Usuários do Sistema."));
    mostrar(&ui::formulario<frmUsuar>());
    processarEventos();
    EXPECT_EQ(ui::formularioCarregado<frmUsuar>(), nullptr);

    // Her password change.
    auto& senha = ui::formulario<frmasenh>();
    mostrar(&senha);
    digitar(senha.txt_atual, QStringLiteral("errada"));
    digitar(senha.txt_nova, QStringLiteral("b-2"));
    digitar(senha.txt_conf, QStringLiteral(" b-2 "));
    EXPECT_EQ(giNivelExperiencia, 1); // ana was saved as a beginner: her checks show their box
    roteiro().esperarMensagem(QStringLiteral("Senha atual não confere.")).comTitulo(QStringLiteral("ana"));
    clicar(senha.btnGravar);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" Senha atual não confere."));
    substituirTexto(senha.txt_atual, QStringLiteral("a-1"));
    sim(QStringLiteral("Confirma a gravação ?"));
    roteiro().esperarMensagem(QStringLiteral("Gravação efetuada com êxito."));
    clicar(senha.btnGravar);
    EXPECT_TRUE(gfConferirSenhaUsuario(50, QStringLiteral("b-2")));
    EXPECT_TRUE(senha.txt_atual->text().isEmpty());
}

TEST_F(TelasAcesso, GrupoDoAdministradorSoSeMostra)
{
    auto& grupos = ui::formulario<frmGUsua>();
    mostrar(&grupos);
    grupos.cmbDescricao->definirTag(1L);
    grupos.msMontar(1);
    EXPECT_EQ(grupos.cmbDescricao->texto(), QStringLiteral("Administradores"));
    EXPECT_FALSE(grupos.btnGravar->isEnabled());
    EXPECT_FALSE(grupos.btnExcluir->isEnabled());
    EXPECT_FALSE(grupos.btnPermissoes->isEnabled());
}

TEST_F(TelasAcesso, LiberacaoDoAdministradorDevolveSeuResultado)
{
    long grupo = 0;
    gfGravarGrupoUsuario(grupo, QStringLiteral("Supervisores"), true, 1);
    ASSERT_TRUE(gfGravarUsuario({50, grupo, QStringLiteral("rui"), QStringLiteral("r1"), 2}, 1).ok);
    const QString senhaAdmin = QString::fromLatin1(schema::teste::ksSenhaUsuarioTeste);

    // A supervisor with the point-of-sale permission is no administrator.
    roteiro().esperarModal([&](QDialog& d) {
        mostrar(&d);
        auto& f = static_cast<frmLibAdm&>(d);
        EXPECT_EQ(f.txtUsuario->text(), gsUsuario);
        f.txtUsuario->setText(QStringLiteral("rui"));
        f.txtSenha->setText(QStringLiteral("r1"));
        roteiro().esperarMensagem(QStringLiteral("Usuário sem permissão para efetuar esta operação.")).comIcone(ui::Icone::Critico).comTitulo(gsNomeEmpresa);
        clicar(f.btnContinuar);
        EXPECT_TRUE(f.carregado());
        // The administrator types only his password and presses Enter.
        f.txtUsuario->setText(gsUsuario);
        f.txtSenha->setText(senhaAdmin);
        teclar(f.txtSenha, Qt::Key_Return);
        return 1;
    },
                           QStringLiteral("frmLibAdm"));
    glParametro1 = 0;
    EXPECT_TRUE(gfMostrarLiberacaoAdministrador());
    EXPECT_EQ(glParametro1, schema::teste::klUsuarioTesteID);
    EXPECT_EQ(roteiro().beeps(), 1);

    // Leaving with "&Sair" right after: False, the party id stays.
    roteiro().esperarModal([&](QDialog& d) {
        mostrar(&d);
        clicar(static_cast<frmLibAdm&>(d).btnSair);
        return 0;
    },
                           QStringLiteral("frmLibAdm"));
    EXPECT_FALSE(gfMostrarLiberacaoAdministrador());
    EXPECT_EQ(glParametro1, schema::teste::klUsuarioTesteID);

    // The operator confirmation hands back the cost centre; the supervisor passes.
    goConexao->executar(QStringLiteral("INSERT INTO CentroCusto (CentroCustoID, Codigo) VALUES (4, 'B'), (9, 'A')"));
    gfRegistrarJanelasControleAcesso();
    gfDefinirValidacaoUsuario([] { gfMostrarValidacaoUsuario(); });
    roteiro().esperarModal([&](QDialog& d) {
        mostrar(&d);
        auto& f = static_cast<frmValSe&>(d);
        EXPECT_EQ(f.cmbCusto->dadoSelecionado(), 9);
        f.txtUsuario->setText(QStringLiteral(" rui "));
        f.txtSenha->setText(QStringLiteral(" r1 "));
        clicar(f.btnContinuar);
        return 1;
    },
                           QStringLiteral("frmValSe"));
    EXPECT_TRUE(gfValidarUsuario());
    EXPECT_EQ(glParametro1, 9);
    EXPECT_TRUE(ui::janelaRegistrada(QStringLiteral("frmUsuar")));
    for (const char* nome : {"frmUsuar", "frmasenh", "frmGUsua", "frmPermissao", "frmBack", "frmValSe", "frmLibAdm"})
        ui::removerRegistroJanela(QString::fromLatin1(nome));
}

TEST_F(TelasAcesso, BackupPelaJanela)
{
    QTemporaryDir destino;
    auto& janela = ui::formulario<frmBack>();
    mostrar(&janela);
    janela.msEscolherPasta(destino.path());
    EXPECT_EQ(janela.panCaminho->text(), destino.path());
    roteiro().esperarMensagem(QStringLiteral("Confirma o Backup da Base de Dados para o local: ") + destino.path()
                                  + QStringLiteral(" ?"),
                              ui::Resposta::Nao);
    clicar(janela.btnBackupear);
    EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());

    gdtDataTrabalho = QDate(2011, 2, 1);
    sim(QStringLiteral("Confirma o Backup da Base de Dados para o local: ") + destino.path() + QStringLiteral(" ?"));
    roteiro().esperarMensagemContendo(QStringLiteral("O Backup foi efetuado com sucesso através do Arquivo: ")).comIcone(ui::Icone::Informacao);
    clicar(janela.btnBackupear);
    const QStringList copias = QDir(destino.path()).entryList(QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    EXPECT_TRUE(copias[0].startsWith(QStringLiteral("Telvarin01022011_")));
    EXPECT_TRUE(goConexao->aberta());

    // A server installation has no file to copy.
    gsCaminhoRede.clear();
    roteiro().esperarMensagemContendo(QStringLiteral("O Backup não pode ser efetuado neste momento.")).comIcone(ui::Icone::Critico);
    EXPECT_TRUE(janela.msBackup().isEmpty());
    EXPECT_TRUE(goConexao->aberta());
}

TEST_F(TelasAcesso, BackupNaPastaEscolhidaPeloTeclado)
{
    QTemporaryDir casa;
    const QString pasta = casa.filePath(QStringLiteral("Cópias de Segurança"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QByteArray casaAntes = qgetenv("HOME");
    qputenv("HOME", casa.path().toUtf8());
    const auto devolver = qScopeGuard([&] { qputenv("HOME", casaAntes); });

    // The list opens at the user's home folder.
    auto& janela = ui::formulario<frmBack>();
    mostrar(&janela);
    EXPECT_EQ(janela.panCaminho->text(), casa.path());
    auto* modelo = qobject_cast<QFileSystemModel*>(janela.Dir1->model());
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->filePath(janela.Dir1->currentIndex()), casa.path());

    // Right opens the folder (its list is read in the background), Down goes to its first folder.
    teclar(janela.Dir1, Qt::Key_Right);
    ASSERT_TRUE(QTest::qWaitFor([&] { return modelo->rowCount(janela.Dir1->currentIndex()) == 1; }, 60000));
    teclar(janela.Dir1, Qt::Key_Down);
    ASSERT_EQ(modelo->filePath(janela.Dir1->currentIndex()), pasta);
    EXPECT_EQ(janela.panCaminho->text(), pasta);

    gdtDataTrabalho = QDate(2011, 2, 1);
    sim(QStringLiteral("Confirma o Backup da Base de Dados para o local: ") + pasta + QStringLiteral(" ?"));
    roteiro().esperarMensagemContendo(QStringLiteral("O Backup foi efetuado com sucesso através do Arquivo: ") + pasta);
    clicar(janela.btnBackupear);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(QDir(casa.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(TelasAcesso, UsuariosEmbutidosTravamCampos)
{
    auto& f = ui::formulario<frmUsuar>();
    mostrar(&f);
    clicar(f.OptPessoa->opcao(frmUsuar::kTodos));
    ASSERT_TRUE(escolherTexto(f.cmbDescricao, QStringLiteral("Administrador")));
    EXPECT_EQ(f.txtLogin->text(), QString::fromLatin1(schema::teste::ksUsuarioTeste));
    EXPECT_TRUE(f.txtSenha->text().isEmpty()); // the stored hash is never shown
    EXPECT_FALSE(f.txtLogin->isEnabled());
    EXPECT_FALSE(f.cmbGrupo->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    EXPECT_TRUE(f.btnGravar->isEnabled());
    substituirTexto(f.cmbDescricao, QStringLiteral("Sup"));
    ASSERT_TRUE(escolherTexto(f.cmbDescricao, QStringLiteral("Suporte")));
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    substituirTexto(f.cmbDescricao, QStringLiteral("Cai"));
    ASSERT_TRUE(escolherTexto(f.cmbDescricao, QStringLiteral("Caixa Ana")));
    EXPECT_TRUE(f.txtLogin->isEnabled());
    EXPECT_TRUE(f.cmbGrupo->isEnabled());
    EXPECT_TRUE(f.btnGravar->isEnabled());
}

TEST_F(TelasAcesso, EditorDePermissoesSoParaAdministradores)
{
    long grupo = 0;
    gfGravarGrupoUsuario(grupo, QStringLiteral("Caixas"), false, 1);
    glGrupoUsuarioID = grupo;
    glParametro1 = grupo;
    gsParametro1 = QStringLiteral("Caixas");
    roteiro().esperarMensagemContendo(QStringLiteral("Acesso não permitido à tela "));
    auto& editor = ui::formulario<frmPermissao>();
    processarEventos();
    EXPECT_EQ(ui::formularioCarregado<frmPermissao>(), nullptr);
    (void)editor;
    // Nor do its writes pass for a non-administrator.
    roteiro().esperarMensagemContendo(QStringLiteral("não permitida"));
    EXPECT_FALSE(gfGravarDireitoTela(grupo, 2, {true, true, true}, 0).ok);
    EXPECT_FALSE(gfLerDireitoTela(grupo, 2).acesso);
}

} // namespace

// The login window as a user meets it.
#include "shell/telas/tests/apoio_shell.h"

#include "platform/ui/dialogos_roteiro.h"
#include "shell/estacao.h"
#include "shell/telas/frmfire.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

using shell::teste::TesteShell;
using namespace ui::teste;

namespace {

class Login : public TesteShell {
protected:
    void SetUp() override
    {
        TesteShell::SetUp();
        gsNomeEmpresa = "Empresa Teste";
        frmfire::definirAberturaJanelaPrincipal([this] {
            ++aberturas_;
            if (frmfire* f = ui::formularioCarregado<frmfire>()) loginVisivelNaAbertura_ = f->isVisible();
        });
        gsUsuario.clear();
        glUsuarioID = 0;
        glGrupoUsuarioID = 0;
        giNivelExperiencia = 0;
    }
    void TearDown() override
    {
        frmfire::definirAberturaJanelaPrincipal(nullptr);
        TesteShell::TearDown();
    }

    frmfire& abrir()
    {
        frmfire& f = ui::formulario<frmfire>();
        mostrar(&f);
        f.ativar();
        return f;
    }

    void entrar(frmfire& f, const QString& nome, const QString& senha)
    {
        substituirTexto(f.txt_nome, nome);
        substituirTexto(f.txt_senha, senha);
        clicar(f.btnEntrar);
    }

    int aberturas_ = 0;
    bool loginVisivelNaAbertura_ = true;
};

TEST_F(Login, SenhaErradaMantemONomeELimpaASenha)
{
    frmfire& f = abrir();
    roteiro()
        .esperarMensagem("Senha incorreta. O acesso foi negado.")
        .comIcone(ui::Icone::Critico)
        .comTitulo("Empresa Teste");
    entrar(f, schema::teste::ksUsuarioTeste, "errada");
    EXPECT_EQ(f.txt_nome->text(), schema::teste::ksUsuarioTeste);
    EXPECT_TRUE(f.txt_senha->text().isEmpty());
    EXPECT_TRUE(f.txt_senha->hasFocus());
    EXPECT_EQ(aberturas_, 0);
    EXPECT_TRUE(gsUsuario.isEmpty());
}

TEST_F(Login, NomeOuSenhaVaziosEUsuarioDesconhecido)
{
    frmfire& f = abrir();
    struct Caso {
        const char* nome;
        const char* senha;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"   ", "x", "Nome deve ser preenchido."}, Caso{"fulano", "  ", "Senha deve ser preenchida."},
                          Caso{"fulano", "x", "Usuário não encontrado. O acesso foi negado."}}) {
        roteiro().esperarMensagem(QString::fromUtf8(c.mensagem)).comIcone(ui::Icone::Critico);
        entrar(f, QString::fromUtf8(c.nome), QString::fromUtf8(c.senha));
    }
    EXPECT_EQ(roteiro().beeps(), 3);
    EXPECT_EQ(aberturas_, 0);
}

TEST_F(Login, SenhaCertaComBrancosPreencheOUsuarioELembraONome)
{
    frmfire& f = abrir();
    // The name as stored, not as typed, becomes the user.
    entrar(f, "administrador", QString("  ") + schema::teste::ksSenhaUsuarioTeste + " ");
    EXPECT_EQ(aberturas_, 1);
    // The main window (and whatever its load asks) never has the login behind it.
    EXPECT_FALSE(loginVisivelNaAbertura_);
    EXPECT_EQ(gsUsuario, schema::teste::ksUsuarioTeste);
    EXPECT_EQ(glUsuarioID, schema::teste::klUsuarioTesteID);
    EXPECT_EQ(glGrupoUsuarioID, 1);
    EXPECT_GT(giNivelExperiencia, 0);
    EXPECT_EQ(gfLerUltimoNomeAcesso(gsNumeroHD), schema::teste::ksUsuarioTeste);
    EXPECT_TRUE(encerramentos_.empty());
    processarEventos();
    EXPECT_EQ(ui::formularioCarregado<frmfire>(), nullptr);

    // The next start on this workstation has the name in place and the focus in the password.
    frmfire& outra = abrir();
    EXPECT_EQ(outra.txt_nome->text(), schema::teste::ksUsuarioTeste);
    EXPECT_TRUE(outra.txt_senha->hasFocus());
}

// One "&Entrar" and one "&Sair", beside the fields.
TEST_F(Login, UmSoParDeBotoes)
{
    frmfire& f = abrir();
    QStringList textos;
    for (QPushButton* b : f.findChildren<QPushButton*>())
        if (b->isVisible()) textos << b->text();
    textos.sort();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("&Entrar"), QStringLiteral("&Sair")}));
}

TEST_F(Login, FecharAntesDeEntrarEncerraOPrograma)
{
    frmfire& f = abrir();
    EXPECT_TRUE(f.txt_nome->text().isEmpty());
    EXPECT_TRUE(f.txt_nome->hasFocus());
    EXPECT_THROW(f.msSair(), FimDoPrograma);
    EXPECT_FALSE(goConexao->aberta());
}

TEST_F(Login, EstacaoTemIdentificadorEstavel)
{
    const QString a = gfNumeroEstacao();
    EXPECT_EQ(a.size(), 16);
    EXPECT_EQ(a, gfNumeroEstacao());
    gfGravarUltimoNomeAcesso("OUTRA", "maria");
    EXPECT_EQ(gfLerUltimoNomeAcesso("OUTRA"), "maria");
    EXPECT_TRUE(gfLerUltimoNomeAcesso("NENHUMA").isEmpty());
}

} // namespace

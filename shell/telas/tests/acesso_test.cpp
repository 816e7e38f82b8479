// Screen and unit rights of a group, as a window and the main window meet them.
#include "shell/telas/tests/apoio_shell.h"

#include "platform/ui/combo.h"
#include "platform/ui/dialogos_roteiro.h"
#include "common/telas/acesso_telas.h"
#include "shell/acesso.h"
#include "schema/fixture/exemplos_teste.h"

using shell::teste::TesteShell;

namespace {

// Its object name equals the NomeForm of screen 9001 in the fixture, so the check by name finds
// that screen. Each activation runs one rights check, by id when tela is set and by name
// otherwise, and counts it.
class JanelaTeste : public ui::Formulario {
public:
    explicit JanelaTeste(QWidget* pai = nullptr) : ui::Formulario(pai)
    {
        setObjectName("frmMotAc");
        setWindowTitle("Motivos de Acerto");
    }
    long tela = 0; // 0: checks by name
    int verificacoes = 0;

protected:
    void aoAtivar() override
    {
        ++verificacoes;
        if (tela)
            gfVerificarAcessoTela(*this, tela);
        else
            gfVerificarAcesso(*this);
    }
};

// Gives group 5 and two screens but no rights between them; each test grants what it needs.
class Acesso : public TesteShell {
protected:
    void SetUp() override
    {
        TesteShell::SetUp();
        executar("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao) VALUES (5, 'Vendas')");
        executar("INSERT INTO Tela (TelaID, Descricao, NomeForm) VALUES (9001, 'Motivos', 'frmMotAc')");
        executar("INSERT INTO Tela (TelaID, Descricao, NomeForm) VALUES (9002, 'Outra', 'frmOutra')");
    }
    // Adds a rights row for group 5. A missing row means no access at all, while a row with gravar
    // false still lets the window open.
    void conceder(long tela, bool gravar, bool pesquisar)
    {
        executar("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, PermitePesquisa) "
                 "VALUES (?, 5, ?, ?)",
                 {qlonglong(tela), gravar, pesquisar});
    }
    void unidade(long id, const char* cnpj, const char* nome)
    {
        schema::teste::inserirPessoa(*goConexao,
                                     {.id = id, .nome = QString::fromUtf8(nome), .cpfCnpj = QString::fromUtf8(cnpj)});
    }
};

// With the connection closed, passing shows that group id 1 alone decides. Tag "1" stands for
// write permission.
TEST_F(Acesso, AdministradorPassaSemConsultaEComPermissaoDeGravar)
{
    glGrupoUsuarioID = 1;
    goConexao->fechar(); // a query would fail now
    JanelaTeste j;
    j.carregar();
    EXPECT_TRUE(gfVerificarAcesso(j));
    EXPECT_EQ(j.tag(), "1");
    // Emptied so that the search check has to set the tag by itself.
    j.definirTag("");
    EXPECT_TRUE(gfVerificarPesquisaTela(j, 9001));
    EXPECT_EQ(j.tag(), "1");
    EXPECT_TRUE(roteiro().avisos().isEmpty());
}

// Runs each case by form name (0) and by screen id (9001) and expects the same outcome. The tag
// follows gravar, while pesquisar only affects the search check: {true, true, false} opens with
// tag "1" and refuses the search.
TEST_F(Acesso, DireitosDoGrupoDecidemAPermissaoDaJanela)
{
    glGrupoUsuarioID = 5;
    gsUsuario = "maria";
    struct Caso {
        bool temLinha;
        bool gravar;
        bool pesquisar;
        const char* tag;
        bool pesquisa;
    };
    const Caso casos[] = {{true, true, true, "1", true}, {true, false, true, "0", true}, {true, true, false, "1", false}};
    for (const Caso& c : casos) {
        executar("DELETE FROM Tela_GrupoUsuario WHERE GrupoUsuarioID = 5");
        conceder(9001, c.gravar, c.pesquisar);
        for (long tela : {0L, 9001L}) {
            auto* j = new JanelaTeste;
            j->tela = tela;
            j->carregar();
            EXPECT_EQ(gfVerificarPesquisaTela(*j, 9001), c.pesquisa);
            j->ativar();
            EXPECT_EQ(j->tag(), c.tag) << tela;
            EXPECT_TRUE(j->carregado());
            j->descarregar();
        }
    }
}

TEST_F(Acesso, SemDireitoAJanelaMostraAMensagemEFecha)
{
    glGrupoUsuarioID = 5;
    gsUsuario = "maria";
    // Makes sure the refusal comes from the screen asked for, not from a group without any rights.
    conceder(9002, true, true); // rights on another screen only
    roteiro()
        .esperarMensagem("Acesso não permitido à tela Motivos de Acerto.")
        .comTitulo("maria")
        .comIcone(ui::Icone::Informacao);
    auto* j = new JanelaTeste;
    // Follows the object's life: a refused window deletes itself, which is why it is created with
    // new.
    QPointer<JanelaTeste> viva(j);
    j->carregar();
    j->ativar();
    EXPECT_FALSE(j->carregado());
    // The deletion is deferred. ativar() has already unloaded the window, but the object lasts
    // until events run, so j can still be read above.
    ui::teste::processarEventos();
    EXPECT_TRUE(viva.isNull());
}

// Rights are read again at each activation instead of being kept from the first one.
TEST_F(Acesso, DireitoRetiradoFechaNaProximaAtivacao)
{
    glGrupoUsuarioID = 5;
    conceder(9001, true, true);
    auto* j = new JanelaTeste;
    j->tela = 9001;
    j->carregar();
    j->ativar();
    EXPECT_EQ(j->tag(), "1");
    JanelaTeste outra;
    outra.setObjectName("frmOutra");
    outra.carregar();
    // As group 1, outra passes without rights on 9002, so the message expected below can only come
    // from j.
    glGrupoUsuarioID = 1;
    outra.ativar(); // the user works elsewhere; the administrator takes the right away
    glGrupoUsuarioID = 5;
    executar("DELETE FROM Tela_GrupoUsuario WHERE TelaID = 9001");
    roteiro().esperarMensagemContendo("Acesso não permitido à tela ");
    j->ativar();
    // One check from the first activation and one from this, the one that closes the window.
    EXPECT_EQ(j->verificacoes, 2);
    EXPECT_FALSE(j->carregado());
}

// A database error is not a refusal: the check returns false, but the window stays loaded and its
// tag untouched.
TEST_F(Acesso, ErroDeBaseMostraACaixaEMantemAJanela)
{
    glGrupoUsuarioID = 5;
    auto* j = new JanelaTeste;
    j->carregar();
    // A value that is neither "0" nor "1", so an untouched tag can be told apart from a written
    // one.
    j->definirTag("x");
    goConexao->fechar();
    roteiro().esperarMensagemContendo("Função: gfVerificarAcesso").comIcone(ui::Icone::Critico);
    EXPECT_FALSE(gfVerificarAcesso(*j));
    EXPECT_EQ(j->tag(), "x");
    EXPECT_TRUE(j->carregado());
}

TEST_F(Acesso, ComboDeUnidadesPorGrupoComAUnidadePadrao)
{
    // The CNPJs give the order -3, -2, 7, which is not the order of insertion.
    unidade(-2, "22222222000122", "Filial Dois");
    unidade(-3, "11111111000111", "Filial Um");
    executar("UPDATE Pessoa SET CpfCnpj = '33333333000133' WHERE PessoaID = 7");
    ui::Combo combo(nullptr, false);

    glGrupoUsuarioID = 1;
    gfMontarComboUnidadeFixa(combo);
    ASSERT_EQ(combo.quantidade(), 3);
    EXPECT_EQ(combo.textoItem(0), "11.111.111/0001-11 - Filial Um");
    EXPECT_EQ(combo.dadoItem(0), -3);
    EXPECT_EQ(combo.indice(), 0);

    struct Caso {
        std::vector<std::pair<long, bool>> linhas; // unit, default
        int quantidade;
        long escolhida;
    };
    // Items follow the CNPJ order -3, -2, 7 however the rows are listed, and the last marked one
    // wins. In the third case -2 and 7 are marked, 7 comes later, so 7 is selected.
    const Caso casos[] = {
        {{{7, false}, {-2, true}}, 2, -2},            // the marked one
        {{{7, false}, {-2, false}}, 2, -2},           // none marked: the first in CNPJ order
        {{{7, true}, {-2, true}, {-3, false}}, 3, 7}, // two marked: the later one
    };
    glGrupoUsuarioID = 5;
    for (const Caso& c : casos) {
        executar("DELETE FROM Unidade_GrupoUsuario");
        for (const auto& [id, padrao] : c.linhas)
            executar("INSERT INTO Unidade_GrupoUsuario (PessoaID, GrupoUsuarioID, Padrao) VALUES (?, 5, ?)",
                     {qlonglong(id), padrao});
        // The same combo is filled again for each case, so the count also shows that old items are
        // removed first.
        gfMontarComboUnidadeFixa(combo);
        EXPECT_EQ(combo.quantidade(), c.quantidade);
        EXPECT_EQ(combo.dadoSelecionado(), c.escolhida);
    }
}

TEST_F(Acesso, GrupoSemUnidadeEncerraOPrograma)
{
    glGrupoUsuarioID = 5;
    gsTituloSistema = "Pravon Financeiro";
    ui::Combo combo(nullptr, false);
    roteiro()
        .esperarMensagem("Seu Grupo de Usuário não possui direitos de acesso a nenhuma Unidade Operacional. Contacte "
                         "o Administrador do Vantorel Pravon Financeiro.")
        .comTitulo("Acesso ao Sistema");
    // In the test the end of the program arrives as an exception, so the state it leaves, here the
    // closed connection, can still be examined.
    EXPECT_THROW(gfMontarComboUnidadeFixa(combo), FimDoPrograma);
    EXPECT_FALSE(goConexao->aberta());
}

} // namespace

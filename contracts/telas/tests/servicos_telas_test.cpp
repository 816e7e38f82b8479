// The service windows as a user fills them: a group with its municipal code and rate, a
// sub-group, a service with a city ISS rate; the checks of the group window and the warranty
// terms; each registered for the menus and the buttons that open them by name.
#include "contracts/telas/cadastros_servico.h"
#include "contracts/telas/frmServi.h"
#include "contracts/telas/frmTGar.h"
#include "contracts/telas/registro_janelas_contratos.h"
#include "platform/ui/abas.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teste/tela.h"
#include "schema/fixture/janela_teste.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using ui::teste::clicar;
using ui::teste::clicarCelula;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

namespace {

// The registration runs while the program's static values are set up, before any test starts. The
// comma expression drops the result of the call and yields true, so the constant exists just to
// make that call happen once.
const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasContratos), true);

// Fixture for the catalogue windows. It supplies the unit, cities and nature that the service
// window lets the user choose; the groups, sub-groups and services are created by the tests
// through the windows themselves.
class TelasServicos : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        // This is an UPDATE because it counts on a configuration row being there already; without
        // one it would change nothing.
        executar(
            "UPDATE Configuracao SET OptanteSimplesFederal = 3, LeiTransparenciaFiscal = 4, GerarCodigoProduto = 0");
        executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                 "(1, 'Hora', 'HR', 7)");
        executar(
            "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (1, 'São Paulo', 1, 7), "
            "(2, 'Goiânia', 17, 7)");
        executar("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, TipoNatureza, UnidadeOperacionalID) "
                 "VALUES (1, '5933', 'Prestação de serviço', 2, 2, 7)");
    }
    template <class F>
    F& abrir()
    {
        // Works for any of the windows by its type. It shows the window but does not call
        // ativar(), which these tests do without.
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
};

TEST_F(TelasServicos, GrupoSubGrupoEServicoComAliquotaDaCidade)
{
    auto& g = abrir<frmGServ>();
    // The description is new, so it is typed into the combo; escolherTexto() is for texts that are
    // already in the list.
    g.cmbDescricao->setEditText(QStringLiteral("Manutenção de máquinas"));
    substituirTexto(g.txtCodigoPrefeitura, QStringLiteral(" 14.01 "));
    substituirTexto(g.txtAliquotaISS, QStringLiteral("3,5"));
    confirmarGravacao();
    clicar(g.btnGravar);
    // The code is stored without its outer spaces, and the rate typed as 3,5 becomes the number
    // 3.5.
    EXPECT_EQ(texto("SELECT CodigoPrefeitura || '|' || AliquotaISS || '|' || UnidadeOperacionalID FROM GrupoServico "
                    "WHERE Descricao = 'Manutenção de máquinas'"),
              QStringLiteral("14.01|3.5|7"));
    EXPECT_TRUE(g.cmbDescricao->texto().isEmpty());

    auto& s = abrir<frmSGrSe>();
    s.cmbDescricao->setEditText(QStringLiteral("Bombas d'água"));
    // The group saved a moment ago must already be in this list, so the sub-group window is opened
    // after that save.
    ASSERT_TRUE(escolherTexto(s.cmbGrupo, QStringLiteral("Manutenção de máquinas")));
    confirmarGravacao();
    clicar(s.btnGravar);
    // The join follows the sub-group to its group and checks the municipal code there, which
    // proves the link and not just the name. The doubled quote is how SQL writes an apostrophe
    // inside a text.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM SubGrupoServico S INNER JOIN GrupoServico G ON G.GrupoServicoID = "
                     "S.GrupoServicoID WHERE S.Descricao = 'Bombas d''água' AND G.CodigoPrefeitura = '14.01'"),
              1);

    auto& f = abrir<frmServi>();
    // The city rates belong to a stored service, so their tab stays locked, and the deletion off,
    // until the service has been saved.
    EXPECT_FALSE(f.SSTab1->abaHabilitada(1));
    EXPECT_FALSE(f.btnExcluir->isEnabled());
    substituirTexto(f.txtCodigo, QStringLiteral("B-01"));
    f.cmbDescricao->setEditText(QStringLiteral("Revisão de bomba d'água"));
    // The combo called cmbGrupo lists sub-groups here. The rate comes from one level higher, the
    // group that the chosen sub-group belongs to.
    ASSERT_TRUE(escolherTexto(f.cmbGrupo, QStringLiteral("Bombas d'água")));
    EXPECT_EQ(f.txtISS->text(), QStringLiteral("3,50")); // the group's rate
    ASSERT_TRUE(escolherTexto(f.cmbUnidade, QStringLiteral("Hora")));
    ASSERT_TRUE(escolherTexto(f.cmbNatureza, QStringLiteral("5933 - Prestação de serviço")));
    ui::teste::escolher(f.cmbTipoServico, 0);
    substituirTexto(f.txtValorReal, QStringLiteral("180,00"));
    substituirTexto(f.txtPercentualComissao, QStringLiteral("2"));
    substituirTexto(f.txtPercentualImpostos, QStringLiteral("13,45"));
    for (QLineEdit* t : {f.txtPIS, f.txtCofins, f.txtCSSL, f.txtIRRF, f.txtINSS})
        substituirTexto(t, QStringLiteral("0"));
    clicar(f.chkISS);
    confirmarGravacao();
    clicar(f.btnGravar);
    // After the save the tag of the description holds the id of the service, and the queries below
    // use it.
    const long id = f.cmbDescricao->tag().toLong();
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto("SELECT Codigo || '|' || ValorReais || '|' || PercentualISS || '|' || RetencaoISS || '|' || "
                    "PercentualImpostos || '|' || PercentualComissao FROM Servico WHERE ServicoID = ?",
                    {qlonglong(id)}),
              QStringLiteral("B-01|180.0|3.5|1|13.45|2.0"));
    EXPECT_TRUE(f.SSTab1->abaHabilitada(1));
    EXPECT_TRUE(f.btnExcluir->isEnabled());

    // The city rate, and a second one for the same city refused.
    f.SSTab1->definirAbaAtual(1);
    ASSERT_TRUE(escolherTexto(f.cmbCidade, QStringLiteral("São Paulo")));
    substituirTexto(f.txtISSDest, QStringLiteral("5"));
    confirmarGravacao();
    clicar(f.btnGravarISS);
    ASSERT_EQ(f.grdISS->linhas(), 2);
    EXPECT_EQ(f.grdISS->textoMatriz(1, 1), QStringLiteral("São Paulo"));
    EXPECT_EQ(f.grdISS->textoMatriz(1, 2), QStringLiteral("5,00"));
    ASSERT_TRUE(escolherTexto(f.cmbCidade, QStringLiteral("São Paulo")));
    substituirTexto(f.txtISSDest, QStringLiteral("4"));
    // No confirmation is queued, as the second rate for the city must be refused before the
    // question.
    clicar(f.btnGravarISS);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ServicoAliquota WHERE ServicoID = ?", {qlonglong(id)}), 1);
    // The count alone would not show whether 4 had replaced 5, so the rate first saved is looked
    // for as well.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ServicoAliquota WHERE ServicoID = ? AND CidadeID = 1 AND AliquotaISS = 5",
                     {qlonglong(id)}),
              1);

    // Loaded again by its reference; a reference of none clears the window.
    f.SSTab1->definirAbaAtual(0);
    // The window is emptied first, so that what appears after the search must come from the
    // database, the city rates included.
    clicar(f.btnLimpar);
    substituirTexto(f.txtCodigo, QStringLiteral("B-01"));
    clicar(f.btnBuscarCodigo);
    EXPECT_EQ(f.cmbDescricao->texto(), QStringLiteral("Revisão de bomba d'água"));
    EXPECT_EQ(f.txtValorReal->text(), QStringLiteral("180,00"));
    EXPECT_TRUE(f.chkISS->isChecked());
    EXPECT_EQ(f.grdISS->linhas(), 2);
    substituirTexto(f.txtCodigo, QStringLiteral("X-99"));
    clicar(f.btnBuscarCodigo);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Serviço não encontrado na base de dados"));
    // An empty tag means that no service is loaded any more.
    EXPECT_TRUE(f.cmbDescricao->tag().isEmpty());
}

TEST_F(TelasServicos, ChecagensDoGrupo)
{
    auto& g = abrir<frmGServ>();
    // Code and rate go together: either both are given or neither is. A rate of zero counts as
    // given, an empty box does not, and a negative rate is refused with or without a code. The
    // description names the case and is also used to find its row.
    const struct {
        const char* descricao;
        const char* codigo;
        const char* aliquota;
        bool aceito;
    } casos[] = {{"Código sem alíquota", "7.02", "", false},
                 {"Código com alíquota zero", "7.03", "0", true},
                 {"Sem código nem alíquota", "", "", true},
                 {"Alíquota sem código", "", "2", false},
                 {"Alíquota negativa sem código", "", "-2", false},
                 {"Alíquota negativa com código", "7.04", "-2", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        clicar(g.btnLimpar);
        g.cmbDescricao->setEditText(QString::fromUtf8(c.descricao));
        substituirTexto(g.txtCodigoPrefeitura, QString::fromUtf8(c.codigo));
        substituirTexto(g.txtAliquotaISS, QString::fromUtf8(c.aliquota));
        // The question is expected just for the accepted cases; a refused one has to stop before
        // it is asked.
        if (c.aceito) confirmarGravacao();
        clicar(g.btnGravar);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM GrupoServico WHERE Descricao = ?", {QString::fromUtf8(c.descricao)}),
                  c.aceito ? 1 : 0);
    }
    // The footer still holds the message of the last case, the negative rate with a code.
    EXPECT_EQ(janela.rodape.trimmed(), "O campo \"Aliquota ISS%\" não pode ser negativo.");
    // A group that still has sub-groups is not deleted.
    auto& s = abrir<frmSGrSe>();
    // This save must be refused: the description has 51 characters and no group is chosen. No
    // question is queued for it.
    s.cmbDescricao->setEditText(QString(51, QLatin1Char('x')));
    clicar(s.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM SubGrupoServico WHERE LENGTH(Descricao) = 51"), 0);
    s.cmbDescricao->setEditText(QStringLiteral("Instalações"));
    ASSERT_TRUE(escolherTexto(s.cmbGrupo, QStringLiteral("Código com alíquota zero")));
    confirmarGravacao();
    clicar(s.btnGravar);
    ui::teste::mostrar(&g);
    g.cmbDescricao->setEditText(QStringLiteral("Código com"));
    ASSERT_TRUE(escolherTexto(g.cmbDescricao, QStringLiteral("Código com alíquota zero")));
    EXPECT_TRUE(g.btnExcluir->isEnabled());
    confirmarExclusao();
    // The deletion is confirmed first and fails afterwards, so the error message is queued after
    // the question. The group stays in the table, yet the window is cleared.
    roteiro().esperarMensagemContendo("Informe o seguinte erro");
    clicar(g.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM GrupoServico WHERE Descricao = 'Código com alíquota zero'"), 1);
    EXPECT_TRUE(g.cmbDescricao->texto().isEmpty());
}

TEST_F(TelasServicos, TermosDeGarantia)
{
    auto& f = abrir<frmTGar>();
    // The boxes count from 0 and the columns from 1: box 0 goes to Termo1 and box 9 to Termo10. A
    // box left empty is stored as NULL, and outer spaces are dropped.
    f.txtTermo[0]->setText(QStringLiteral("Garantia de 90 dias em São Paulo"));
    f.txtTermo[9]->setText(QStringLiteral("  Válido em Goiânia  "));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(texto("SELECT Termo1 || '|' || COALESCE(Termo2, 'nulo') || '|' || Termo10 FROM TermoGarantia"),
              QStringLiteral("Garantia de 90 dias em São Paulo|nulo|Válido em Goiânia"));
}

TEST_F(TelasServicos, JanelasAbertasPeloNome)
{
    // Registers the windows under their names and removes each one after its check, so that they
    // are not left registered for the tests that follow.
    gfRegistrarJanelasContratos();
    for (const char* nome : {"frmGServ", "frmSGrSe", "frmServi", "frmTGar"}) {
        EXPECT_TRUE(ui::janelaRegistrada(QLatin1String(nome))) << nome;
        ui::removerRegistroJanela(QLatin1String(nome));
    }
}

} // namespace

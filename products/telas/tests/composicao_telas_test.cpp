// The product register's tabs "Lista Técnica" and "Compatibilidades" as a user drives them.
#include "products/telas/frmprod.h"
#include "products/telas/tests/apoio_telas_teste.h"

#include "common/telas/checagens.h"
#include "platform/ui/abas.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/grade.h"
#include "platform/ui/teste/tela.h"
#include "products/composicao.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace produtos::teste;

namespace {

constexpr int kAbaListaTecnica = 3;
constexpr int kAbaCompatibilidades = 5;

class AbasDeComposicao : public TesteTelasProdutos {
protected:
    void SetUp() override
    {
        TesteTelasProdutos::SetUp();
        mesa = criarProduto(QStringLiteral("Mesa Goiânia"), QStringLiteral("ME"));
        tampo = criarProduto(QStringLiteral("Tampo São Paulo"), QStringLiteral("TA"));
        sql("UPDATE Produto SET UnidadeMedidaID = 2 WHERE ProdutoID = ?", {qlonglong(tampo)});
    }
    frmprod& abrirProduto(const QString& codigo, int aba)
    {
        auto& f = ui::formulario<frmprod>();
        ui::teste::mostrar(&f);
        f.txtCodigo->setText(codigo);
        ui::teste::clicar(f.btnBuscarCodigo);
        f.SSTab1->definirAbaAtual(aba);
        return f;
    }
    long mesa = 0, tampo = 0;
};

TEST_F(AbasDeComposicao, ComponentePorCodigoGravadoCarregadoEExcluido)
{
    frmprod& f = abrirProduto(QStringLiteral("ME"), kAbaListaTecnica);
    EXPECT_TRUE(f.btnGravarComposicao->isEnabled());
    EXPECT_FALSE(f.btnExcluirComposicao->isEnabled());
    // After a drop-down the list holds every product: the one looked up is the one chosen.
    ui::teste::escolher(f.cmbItem, 0);
    f.txtItem->setText(QStringLiteral("TA"));
    ui::teste::teclar(f.txtItem, Qt::Key_F5);
    EXPECT_EQ(f.cmbItem->texto(), QStringLiteral("Tampo São Paulo"));
    EXPECT_EQ(f.panMedida->text(), QStringLiteral("Caixa"));
    ui::teste::digitar(f.txtQuantidade, QStringLiteral("0.5"));
    EXPECT_EQ(f.txtQuantidade->text(), QStringLiteral("0,5"));
    ui::teste::clicar(f.chkPerda);
    confirmarGravacao();
    ui::teste::clicar(f.btnGravarComposicao);
    ASSERT_EQ(f.grdComposicao->linhas(), 2);
    EXPECT_EQ(f.grdComposicao->textoMatriz(1, 1), QStringLiteral(" Tampo São Paulo"));
    EXPECT_EQ(f.grdComposicao->textoMatriz(1, 2), QStringLiteral("0,50000"));
    EXPECT_EQ(f.grdComposicao->textoMatriz(1, 3), QStringLiteral("Caixa"));
    EXPECT_EQ(valor("SELECT Quantidade FROM ProdutoComposicao WHERE Perda <> 0"), 0.5);
    EXPECT_TRUE(f.txtItem->text().isEmpty()); // an insert clears the entry

    ui::teste::clicarCelula(f.grdComposicao, 1, 1);
    EXPECT_EQ(f.txtItem->text(), QStringLiteral("TA"));
    EXPECT_EQ(f.txtQuantidade->text(), QStringLiteral("0,50000"));
    EXPECT_TRUE(f.chkPerda->isChecked());
    EXPECT_TRUE(f.btnExcluirComposicao->isEnabled());
    f.txtQuantidade->setText(QStringLiteral("2"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravarComposicao);
    EXPECT_EQ(f.grdComposicao->textoMatriz(1, 2), QStringLiteral("2,00000"));
    EXPECT_EQ(f.txtQuantidade->text(), QStringLiteral("2")); // an update keeps it
    EXPECT_TRUE(f.btnExcluirComposicao->isEnabled());

    confirmarExclusao();
    ui::teste::clicar(f.btnExcluirComposicao);
    EXPECT_EQ(f.grdComposicao->linhas(), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoComposicao"), 0);
}

TEST_F(AbasDeComposicao, CodigoInexistenteECicloNaoGravam)
{
    frmprod& f = abrirProduto(QStringLiteral("ME"), kAbaListaTecnica);
    f.txtItem->setText(QStringLiteral("XX"));
    ui::teste::clicar(f.btnRaioItem);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O Produto código XX não existe no Banco de Dados."));
    EXPECT_EQ(f.cmbItem->quantidade(), 0);
    f.txtQuantidade->setText(QStringLiteral("1"));
    ui::teste::clicar(f.btnGravarComposicao);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo \"Item/Matéria Prima\" precisa ser escolhido na lista."));

    // The table is made of itself.
    f.txtItem->setText(QStringLiteral("ME"));
    ui::teste::clicar(f.btnRaioItem);
    ui::teste::clicar(f.btnGravarComposicao);
    EXPECT_EQ(janela.rodape, QLatin1Char(' ') + produtos::kComposicaoCircular);
    EXPECT_EQ(ui::corTexto(f.lblItem), kCorFalhaCampo);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoComposicao"), 0);
}

TEST_F(AbasDeComposicao, CompativelEscolhidoNaListaInclusiveEleMesmo)
{
    frmprod& f = abrirProduto(QStringLiteral("ME"), kAbaCompatibilidades);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbItemCom, QStringLiteral("Mesa Goiânia")));
    EXPECT_EQ(f.txtItemCom->text(), QStringLiteral("ME"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravarCompatibilidade);
    ASSERT_EQ(f.grdCompatibilidade->linhas(), 2);
    EXPECT_EQ(f.grdCompatibilidade->textoMatriz(1, 1), QStringLiteral(" Mesa Goiânia"));

    // The same item again is refused.
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbItemCom, QStringLiteral("Mesa Goiânia")));
    ui::teste::clicar(f.btnGravarCompatibilidade);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));

    ui::teste::clicarCelula(f.grdCompatibilidade, 1, 1);
    EXPECT_TRUE(f.btnExcluirCompatibilidade->isEnabled());
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluirCompatibilidade);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoCompatibilidade"), 0);

    // Another product shows its own, empty, lists.
    f.txtCodigo->setText(QStringLiteral("TA"));
    ui::teste::clicar(f.btnBuscarCodigo);
    EXPECT_EQ(f.grdCompatibilidade->linhas(), 1);
    EXPECT_TRUE(f.txtItemCom->text().isEmpty());
}

} // namespace

// The kit windows as a user drives them: the contents of a kit with its total, a product
// refused the second time, and the lookup that hands a kit to the transaction form.
#include "products/telas/frmCoPacte.h"
#include "products/telas/frmPVenda.h"
#include "products/telas/registro_janelas_produtos.h"
#include "products/telas/tests/apoio_telas_teste.h"

#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace produtos::teste;
using ui::teste::clicar;
using ui::teste::substituirTexto;

namespace {

class TelasPacote : public TesteTelasProdutos {
protected:
    void SetUp() override
    {
        TesteTelasProdutos::SetUp();
        camisa = criarProduto(QStringLiteral("Camisa Goiânia"), QStringLiteral("CA"));
        calca = criarProduto(QStringLiteral("Calça São Paulo"), QStringLiteral("CL"));
        sql("INSERT INTO PacoteVenda (PacoteVendaID, Descricao) VALUES (1, 'Uniforme escolar'), (2, 'Kit vazio')");
    }
    void incluir(frmPVenda& f, const QString& codigo, const QString& quantidade)
    {
        substituirTexto(f.txtProduto, codigo);
        clicar(f.btnRaioProduto);
        substituirTexto(f.txtQuantidade, quantidade);
    }
    long camisa = 0, calca = 0;
};

TEST_F(TelasPacote, ConteudoDoKitComTotalEProdutoUmaVez)
{
    auto& f = ui::formulario<frmPVenda>();
    ui::teste::mostrar(&f);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Uniforme escolar")));
    incluir(f, QStringLiteral("CA"), QStringLiteral("1,5"));
    confirmarGravacao();
    clicar(f.btnGravar);
    incluir(f, QStringLiteral("CL"), QStringLiteral("2,25"));
    confirmarGravacao();
    ui::teste::teclar(f.txtQuantidade, Qt::Key_Return); // Enter in the quantity saves
    ASSERT_EQ(f.grdProduto->linhas(), 3);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 2), QStringLiteral(" Calça São Paulo"));
    EXPECT_EQ(f.panValorTotal->text(), QStringLiteral("3,75000"));

    // The shirt again is refused; its own item takes a new quantity.
    incluir(f, QStringLiteral("CA"), QStringLiteral("4"));
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PacoteVendaItem"), 2);
    ui::teste::clicarCelula(f.grdProduto, 2, 2, true);
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    substituirTexto(f.txtQuantidade, QStringLiteral("4"));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_EQ(f.panValorTotal->text(), QStringLiteral("6,25000"));
}

TEST_F(TelasPacote, ConsultaListaKitsComItensEDevolveOEscolhido)
{
    sql("INSERT INTO PacoteVendaItem (PacoteVendaItemID, PacoteVendaID, ProdutoID, Quantidade) VALUES (1, 1, ?, 1.5), "
        "(2, 1, ?, 2.25)",
        {qlonglong(camisa), qlonglong(calca)});
    glParametro1 = 0;
    gsParametro1.clear();
    auto& f = ui::formulario<frmCoPacte>();
    ui::teste::mostrar(&f);
    ASSERT_EQ(f.grdPacote->linhas(), 2); // the empty kit is not listed
    EXPECT_EQ(f.grdPacote->textoMatriz(1, 1), QStringLiteral(" Uniforme escolar"));
    EXPECT_EQ(f.grdPacote->textoMatriz(1, 2), QStringLiteral("3,75")); // a comma, whatever the locale
    ui::teste::clicarCelula(f.grdPacote, 1, 1, true);
    EXPECT_EQ(glParametro1, 1);
    EXPECT_EQ(gsParametro1, QStringLiteral(" Uniforme escolar"));

    glParametro1 = 0;
    auto& g = ui::formulario<frmCoPacte>();
    ui::teste::mostrar(&g);
    clicar(g.btnSair);
    EXPECT_EQ(glParametro1, 0);
    EXPECT_TRUE(gsParametro1.isEmpty());
}

} // namespace

// The grid-variant editor and the variant picker, opened as their callers open them:
// the product register, and the line loading of the business calculations.
#include "products/telas/tests/apoio_telas_teste.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/cores.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teste/tela.h"
#include "products/telas/frmPesGrade.h"
#include "products/telas/frmProdutoGrade.h"
#include "products/telas/frmprod.h"
#include "products/telas/registro_janelas_produtos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace produtos::teste;

namespace {

class TelasGrade : public TesteTelasProdutos {
protected:
    void SetUp() override
    {
        TesteTelasProdutos::SetUp();
        camisa = criarProduto(QStringLiteral("Camisa Goiânia"), QStringLiteral("CA"));
    }
    void variantes()
    {
        sql("INSERT INTO ProdutoGrade (UnidadeOperacionalID, ProdutoGradeID, ProdutoID, Codigo, Descricao, CodigoBarra, ValorUnitario) "
            "VALUES (7, 10, ?, 'A1', 'Azul São Paulo', '789100', 50), (7, 11, ?, 'V1', 'Verde', '789200', 55)",
            {qlonglong(camisa), qlonglong(camisa)});
        sql("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (1, 'Atacado'), (2, 'Vazia')");
        sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ProdutoGradeID, ValorVenda) VALUES (1, 1, ?, 11, 42.5)",
            {qlonglong(camisa)});
    }
    frmPesGrade& abrirPesquisa(long tabela)
    {
        glParametro1 = camisa;
        gsParametro1 = QStringLiteral("Camisa Goiânia");
        glParametro2 = tabela;
        auto& f = ui::formulario<frmPesGrade>();
        ui::teste::mostrar(&f);
        return f;
    }
    long camisa = 0;
};

TEST_F(TelasGrade, EditorAbertoPeloCadastroDoProduto)
{
    auto& p = ui::formulario<frmprod>();
    ui::teste::mostrar(&p);
    p.txtCodigo->setText(QStringLiteral("CA"));
    ui::teste::clicar(p.btnBuscarCodigo);
    ui::registrarJanela<frmProdutoGrade>(ui::kTelaPeloNome);
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& f = static_cast<frmProdutoGrade&>(d);
            ui::teste::mostrar(&f);
            EXPECT_EQ(f.produto(), camisa);
            EXPECT_EQ(glParametro1, 0);
            f.txtCodigo->setText(QStringLiteral("A1"));
            f.txtDescricao->setText(QStringLiteral(" Azul Goiânia "));
            f.txtValorReal->definirTexto(QStringLiteral("59,9"));
            confirmarGravacao();
            ui::teste::clicar(f.btnGravar);
            // An insert empties the fields.
            EXPECT_TRUE(f.txtDescricao->text().isEmpty());
            EXPECT_FALSE(f.btnExcluir->isEnabled());
            EXPECT_EQ(f.grdGrade->textoMatriz(1, 1), QStringLiteral("A1  "));
            EXPECT_EQ(f.grdGrade->textoMatriz(1, 2), QStringLiteral(" Azul Goiânia"));
            EXPECT_EQ(f.grdGrade->textoMatriz(1, 3), QStringLiteral("59,90"));

            // The same description again is refused; the same reference is not.
            f.txtCodigo->setText(QStringLiteral("A1"));
            f.txtDescricao->setText(QStringLiteral("Azul Goiânia"));
            f.txtValorReal->definirTexto(QStringLiteral("1"));
            ui::teste::clicar(f.btnGravar);
            EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));
            EXPECT_EQ(ui::corTexto(f.lblDescricao), kCorFalhaCampo);

            // An update keeps the variant on show.
            ui::teste::clicarCelula(f.grdGrade, 1, 2);
            EXPECT_TRUE(f.btnExcluir->isEnabled());
            f.txtValorReal->definirTexto(QStringLiteral("61"));
            confirmarGravacao();
            ui::teste::clicar(f.btnGravar);
            EXPECT_EQ(f.txtDescricao->text(), QStringLiteral("Azul Goiânia"));
            EXPECT_TRUE(f.btnExcluir->isEnabled());
            EXPECT_EQ(f.grdGrade->textoMatriz(1, 3), QStringLiteral("61,00"));
            ui::teste::clicar(f.btnSair);
            return 0;
        },
        QStringLiteral("frmProdutoGrade"));
    ui::teste::clicar(p.btnGrade);
    EXPECT_EQ(valor("SELECT ValorUnitario FROM ProdutoGrade WHERE ProdutoID = ?", {qlonglong(camisa)}), 61);
    ui::removerRegistroJanela(QStringLiteral("frmProdutoGrade"));
}

// A variant priced in a table, returned with that price and put into a line by the
// shared line loading, through the picker the product registration installs.
TEST_F(TelasGrade, VariantePrecificadaCarregadaNaLinha)
{
    variantes();
    ui::registrarSomenteTelas(gfRegistrarJanelasProdutos);
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& f = static_cast<frmPesGrade&>(d);
            ui::teste::mostrar(&f);
            EXPECT_EQ(f.panProduto->text(), QStringLiteral("CAMISA GOIÂNIA"));
            EXPECT_EQ(f.grdGrade->linhas(), 2); // only the priced variant
            EXPECT_EQ(f.grdGrade->textoMatriz(1, 3), QStringLiteral(" Verde"));
            EXPECT_EQ(f.grdGrade->textoMatriz(1, 4), QStringLiteral("42,50"));
            ui::teste::clicarCelula(f.grdGrade, 1, 3, true);
            return 1;
        },
        QStringLiteral("frmPesGrade"));
    QLineEdit preco, ipi, icms, valorICMS;
    QLabel grade, margem;
    bool complementar = false;
    EXPECT_TRUE(gfPegarDadosProduto(false, camisa, 0, &preco, &ipi, &icms, nullptr, &valorICMS, 0, 1, 0, &margem, &grade, complementar));
    EXPECT_EQ(ui::tag(&grade), QStringLiteral("11"));
    EXPECT_EQ(grade.text(), QStringLiteral("VERDE"));
    EXPECT_EQ(preco.text(), QStringLiteral("42,50"));
    EXPECT_EQ(gsParametro2, QStringLiteral(" Verde"));

    // Left without a choice, the line is not loaded.
    roteiro().esperarModal([](QDialog& d) {
        d.close();
        return 0;
    });
    EXPECT_FALSE(gfPegarDadosProduto(false, camisa, 0, &preco, &ipi, &icms, nullptr, &valorICMS, 0, 1, 0, &margem, &grade, complementar));
}

TEST_F(TelasGrade, PesquisaPorTextoEEscolha)
{
    variantes();
    frmPesGrade& f = abrirPesquisa(0);
    ASSERT_EQ(f.grdGrade->linhas(), 3);
    EXPECT_EQ(f.grdGrade->textoMatriz(1, 4), QStringLiteral("50,00"));
    EXPECT_TRUE(f.optProcurar->marcado(2));
    f.txtProcurar->setText(QStringLiteral("VERDE"));
    ui::teste::clicar(f.btnRaioPesquisa);
    EXPECT_EQ(f.grdGrade->linha(), 2);
    // The bar code is listed in a hidden column, and no search finds it.
    f.optProcurar->marcar(1);
    f.txtProcurar->setText(QStringLiteral("789100"));
    ui::teste::clicar(f.btnRaioPesquisa);
    EXPECT_EQ(f.grdGrade->linha(), 2);
    f.txtProcurar->setText(QStringLiteral("a1"));
    ui::teste::clicar(f.btnRaioPesquisa);
    EXPECT_EQ(f.grdGrade->linha(), 1);
    ui::teste::clicar(f.btnRequisitar);
    EXPECT_EQ(glParametro2, 10);
    EXPECT_EQ(gdParametro1, 50);
    EXPECT_EQ(glParametro1, camisa); // unchanged
}

TEST_F(TelasGrade, TabelaSemVariantesESairDevolvemZero)
{
    variantes();
    frmPesGrade& vazia = abrirPesquisa(2);
    EXPECT_EQ(vazia.grdGrade->linhas(), 1);
    ui::teste::clicar(vazia.btnRequisitar);
    EXPECT_EQ(glParametro2, 0);

    frmPesGrade& f = abrirPesquisa(1);
    EXPECT_EQ(f.grdGrade->linhas(), 2);
    ui::teste::clicar(f.btnSair);
    EXPECT_EQ(glParametro2, 0); // not the table
}

} // namespace

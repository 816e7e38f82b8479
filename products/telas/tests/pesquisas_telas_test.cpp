// The product and service lookups, opened as their callers open them, and what each
// hands back.
#include "products/telas/tests/apoio_telas_teste.h"

#include "common/globais.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"
#include "products/telas/frmCoCom.h"
#include "products/telas/frmConPr.h"
#include "products/telas/frmLisPro.h"
#include "products/telas/frmprod.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace produtos::teste;

namespace {

class Pesquisas : public TesteTelasProdutos {
protected:
    void SetUp() override
    {
        TesteTelasProdutos::SetUp();
        broca = criarProduto(QStringLiteral("Broca São Caetano"), QStringLiteral("BR"));
        chave = criarProduto(QStringLiteral("Chave Goiânia"), QStringLiteral("CH"));
        serra = criarProduto(QStringLiteral("Serra importada"), QStringLiteral("SE"));
        sql("UPDATE Produto SET Nacional = 0, Importado = 1, ExibirSaida = 0 WHERE ProdutoID = ?", {qlonglong(serra)});
        sql("UPDATE Produto SET CodigoBarra = ' 789123 ' WHERE ProdutoID = ?", {qlonglong(chave)});
        sql("UPDATE Produto SET CodigoBarra = NULL WHERE ProdutoID = ?", {qlonglong(broca)});
        sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, ValorReais, PercentualISS, PercentualIRRF, UnidadeOperacionalID, "
            "CentroCustoID) VALUES (40, 'S1', 'Afiação', 30, 5, 1.5, 7, 1)");
    }
    QStringList coluna(const ui::Grade* g, int c)
    {
        QStringList l;
        for (int i = 1; i < g->linhas(); ++i) l << g->textoMatriz(i, c);
        return l;
    }
    long broca = 0, chave = 0, serra = 0;
};

TEST_F(Pesquisas, ListaDeProdutosPorOrigemEBusca)
{
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& f = static_cast<frmLisPro&>(d);
            ui::teste::mostrar(&f);
            EXPECT_EQ(f.windowTitle(), kPesquisaProdutos);
            EXPECT_FALSE(f.optServicos->isEnabled());
            EXPECT_EQ(f.grdLista->linhas(), 1); // nothing until an origin is ticked
            EXPECT_FALSE(f.btnRequisitar->isEnabled());
            ui::teste::clicar(f.chkNacional);
            EXPECT_EQ(coluna(f.grdLista, 2), (QStringList{" Broca São Caetano", " Chave Goiânia"}));
            ui::teste::clicar(f.chkImportado);
            EXPECT_EQ(coluna(f.grdLista, 5), (QStringList{"Não", "Não", "Sim"}));
            EXPECT_EQ(f.grdLista->textoMatriz(0, 4), QStringLiteral("Nacional"));
            // Each keystroke moves to the first row containing the text; a text found
            // nowhere leaves the row where it was.
            ui::teste::digitar(f.txtProcurar, QStringLiteral("goi"));
            EXPECT_EQ(f.grdLista->linha(), 2);
            ui::teste::digitar(f.txtProcurar, QStringLiteral("x"));
            EXPECT_EQ(f.grdLista->linha(), 2);
            f.optProcurar->marcar(1);
            EXPECT_EQ(f.findChild<QGroupBox*>(QStringLiteral("fraPesquisa"))->title(), QStringLiteral("Pesquisa por Referência"));
            ui::teste::clicar(f.btnRequisitar);
            return 1;
        },
        QStringLiteral("frmLisPro"));
    EXPECT_EQ(gfPesquisarItemLista(kPesquisaProdutos), chave);
    EXPECT_TRUE(gsParametro1.isEmpty());
}

TEST_F(Pesquisas, ListaDeServicosESair)
{
    roteiro().esperarModal([](QDialog& d) {
        auto& f = static_cast<frmLisPro&>(d);
        ui::teste::mostrar(&f);
        EXPECT_FALSE(f.optProdutos->isEnabled());
        ui::teste::clicar(f.optServicos);
        EXPECT_FALSE(f.chkNacional->isEnabled());
        EXPECT_EQ(f.grdLista->textoMatriz(0, 4), QStringLiteral("% ISS"));
        EXPECT_EQ(f.grdLista->textoMatriz(1, 1), QStringLiteral("S1"));
        EXPECT_EQ(f.grdLista->textoMatriz(1, 5), QStringLiteral("1,50"));
        // Requisitar right after the list is built takes the last row.
        ui::teste::clicar(f.btnRequisitar);
        return 1;
    });
    EXPECT_EQ(gfPesquisarItemLista(kPesquisaServicos), 40);

    roteiro().esperarModal([](QDialog& d) {
        ui::teste::mostrar(&d);
        ui::teste::clicar(static_cast<frmLisPro&>(d).btnSair);
        return 0;
    });
    EXPECT_EQ(gfPesquisarItemLista(kPesquisaServicos), 0);
    EXPECT_FALSE(gbRetorno);
}

// The product register's list search loads the product chosen.
TEST_F(Pesquisas, CadastroDoProdutoCarregaOEscolhido)
{
    ui::registrarJanela<frmLisPro>();
    auto& p = ui::formulario<frmprod>();
    ui::teste::mostrar(&p);
    roteiro().esperarModal([this](QDialog& d) {
        auto& f = static_cast<frmLisPro&>(d);
        ui::teste::mostrar(&f);
        ui::teste::clicar(f.chkImportado);
        ui::teste::clicarCelula(f.grdLista, 1, 2, true);
        return 1;
    });
    ui::teste::clicar(p.btnBinoculoReferencia);
    EXPECT_EQ(p.produtoCarregado(), serra);
    EXPECT_TRUE(gsParametro1.isEmpty());
    ui::removerRegistroJanela(QStringLiteral("frmLisPro"));
}

TEST_F(Pesquisas, CompativeisDevolvemAReferencia)
{
    // The broca replaces the chave and the serra.
    sql("INSERT INTO ProdutoCompatibilidade (UnidadeOperacionalID, ProdutoCompatibilidadeID, ProdutoOriginalID, ProdutoCompativelID) "
        "VALUES (7, 1, ?, ?), (7, 2, ?, ?)",
        {qlonglong(chave), qlonglong(broca), qlonglong(serra), qlonglong(broca)});
    gsParametro1 = QStringLiteral("antes");
    roteiro().esperarModal([this](QDialog& d) {
        auto& f = static_cast<frmCoCom&>(d);
        ui::teste::mostrar(&f);
        f.txtItemCom->setText(QStringLiteral("BR"));
        ui::teste::teclar(f.txtItemCom, Qt::Key_Return);
        EXPECT_EQ(f.cmbItemCom->texto(), QStringLiteral("Broca São Caetano"));
        EXPECT_EQ(coluna(f.grdCompatibilidade, 1), (QStringList{"Chave Goiânia", "Serra importada"}));
        ui::teste::clicarCelula(f.grdCompatibilidade, 2, 1);
        ui::teste::clicar(f.btnRequisitar);
        return 1;
    });
    EXPECT_EQ(gfConsultarCompatibilidade(), QStringLiteral("SE"));

    // An item no product names lists nothing, and Requisitar hands back nothing.
    roteiro().esperarModal([](QDialog& d) {
        auto& f = static_cast<frmCoCom&>(d);
        ui::teste::mostrar(&f);
        f.cmbItemCom->setEditText(QStringLiteral("Ser"));
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbItemCom, QStringLiteral("Serra importada")));
        EXPECT_EQ(f.txtItemCom->text(), QStringLiteral("SE"));
        EXPECT_EQ(f.grdCompatibilidade->linhas(), 1);
        ui::teste::clicar(f.btnRequisitar);
        return 1;
    });
    EXPECT_TRUE(gfConsultarCompatibilidade().isEmpty());
}

TEST_F(Pesquisas, ConsultaDoCaixaDevolveOCodigoDeBarras)
{
    roteiro().esperarModal([](QDialog& d) {
        auto& f = static_cast<frmConPr&>(d);
        ui::teste::mostrar(&f);
        // Only products offered in exits.
        EXPECT_EQ(f.grdProduto->linhas(), 3);
        EXPECT_EQ(f.grdProduto->linha(), 1);
        ui::teste::clicarCelula(f.grdProduto, 2, 1, true);
        return 1;
    });
    EXPECT_EQ(gfConsultarProdutoCodigoBarra(), QStringLiteral("789123"));

    // The broca has no bar code.
    roteiro().esperarModal([](QDialog& d) {
        auto& f = static_cast<frmConPr&>(d);
        ui::teste::mostrar(&f);
        ui::teste::clicar(f.btnRequisitar);
        return 1;
    });
    EXPECT_TRUE(gfConsultarProdutoCodigoBarra().isEmpty());

    gsParametro1 = QStringLiteral("antes");
    roteiro().esperarModal([](QDialog& d) {
        ui::teste::mostrar(&d);
        ui::teste::clicar(static_cast<frmConPr&>(d).btnSair);
        return 0;
    });
    EXPECT_TRUE(gfConsultarProdutoCodigoBarra().isEmpty());
}

} // namespace

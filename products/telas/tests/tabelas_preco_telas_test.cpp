// The price-table editor, the register of table names and the copy of a table, as a
// user drives them.
#include "products/telas/tests/apoio_telas_teste.h"

#include "common/telas/checagens.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/grade.h"
#include "platform/ui/teste/tela.h"
#include "products/grupo_tabela_preco.h"
#include "products/telas/frmCTpre.h"
#include "products/telas/frmGTpre.h"
#include "products/telas/frmPesGrade.h"
#include "products/telas/frmTPreco.h"
#include "platform/ui/abas.h"
#include "schema/fixture/exemplos_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace produtos::teste;

namespace {

class TelasTabelaPreco : public TesteTelasProdutos {
protected:
    void SetUp() override
    {
        TesteTelasProdutos::SetUp();
        camisa = criarProduto(QStringLiteral("Camisa Goiânia"), QStringLiteral("CA"));
        criarProduto(QStringLiteral("Calça São Paulo"), QStringLiteral("CL"));
        sql("INSERT INTO ProdutoGrade (UnidadeOperacionalID, ProdutoGradeID, ProdutoID, Codigo, Descricao, ValorUnitario) VALUES "
            "(7, 10, ?, 'A', 'Azul', 50.25), (7, 11, ?, 'V', 'Verde', 55)",
            {qlonglong(camisa), qlonglong(camisa)});
        sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, ValorReais, UnidadeOperacionalID, CentroCustoID) "
            "VALUES (30, 'S1', 'Bainha', 1, 8, 7, 1)");
        sql("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (1, 'Varejo'), (2, 'Atacado'), (-1, 'Padrão')");
    }
    frmTPreco& abrirEditor()
    {
        auto& f = ui::formulario<frmTPreco>();
        ui::teste::mostrar(&f);
        EXPECT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Varejo")));
        return f;
    }
    // The variant picker, driven as the user: the row of the variant, then Requisitar.
    void escolherVariante(const QString& descricao)
    {
        roteiro().esperarModal(
            [descricao](QDialog& d) {
                auto& g = static_cast<frmPesGrade&>(d);
                ui::teste::mostrar(&g);
                const int l = g.grdGrade->localizar(3, descricao);
                EXPECT_GT(l, 0);
                ui::teste::clicarCelula(g.grdGrade, l, 3);
                ui::teste::clicar(g.btnRequisitar);
                return 1;
            },
            QStringLiteral("frmPesGrade"));
    }
    long camisa = 0;
};

TEST_F(TelasTabelaPreco, PrecoDeVarianteEscolhidaNaPesquisa)
{
    frmTPreco& f = abrirEditor();
    EXPECT_EQ(f.tabela(), 1);
    EXPECT_EQ(f.grdProduto->linhas(), 1);
    EXPECT_EQ(f.grdServico->linhas(), 1);

    f.txtProduto->setText(QStringLiteral("CA"));
    escolherVariante(QStringLiteral("Verde"));
    ui::teste::teclar(f.txtProduto, Qt::Key_Return);
    EXPECT_EQ(f.panProdutoGrade->text(), QStringLiteral("VERDE"));
    EXPECT_EQ(f.txtValorProduto->text(), QStringLiteral("55,00"));
    EXPECT_EQ(f.cmbProduto->texto(), QStringLiteral("Camisa Goiânia"));
    f.txtValorProduto->setText(QStringLiteral("49,9"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    ASSERT_EQ(f.grdProduto->linhas(), 2);
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 3), QStringLiteral(" Camisa Goiânia [VERDE]"));
    EXPECT_EQ(f.grdProduto->textoMatriz(1, 4), QStringLiteral("49,90"));
    EXPECT_EQ(numero("SELECT ProdutoGradeID FROM TabelaPreco"), 11);
    EXPECT_TRUE(f.panProdutoGrade->text().isEmpty());

    // Closing the search without a choice proposes 0,00 and no variant; the whole
    // product then clashes with its priced variant.
    roteiro().esperarModal([](QDialog& d) {
        ui::teste::mostrar(&d);
        ui::teste::clicar(static_cast<frmPesGrade&>(d).btnSair);
        return 0;
    });
    f.txtProduto->setText(QStringLiteral("CA"));
    ui::teste::clicar(f.btnRaioProduto);
    EXPECT_EQ(f.txtValorProduto->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f.panProdutoGrade->text().isEmpty());
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));
    EXPECT_EQ(ui::corTexto(f.lblProduto), kCorFalhaCampo);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco"), 1);
}

TEST_F(TelasTabelaPreco, LinhaEditadaEExclusoesPorSecao)
{
    frmTPreco& f = abrirEditor();
    f.txtProduto->setText(QStringLiteral("CL"));
    ui::teste::clicar(f.btnRaioProduto);
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    f.SSTab1->definirAbaAtual(1);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbServico, QStringLiteral("Bainha")));
    EXPECT_EQ(f.panUnidadeServico->text(), QStringLiteral("Peça"));
    EXPECT_EQ(f.txtValorServico->text(), QStringLiteral("8,00"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravarServico);
    ASSERT_EQ(f.grdServico->linhas(), 2);

    // A double click puts the row under edit and the save updates that row.
    f.SSTab1->definirAbaAtual(0);
    ui::teste::clicarCelula(f.grdProduto, 1, 3, true);
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    f.txtValorProduto->setText(QStringLiteral("99"));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco WHERE ProdutoID IS NOT NULL"), 1);
    EXPECT_EQ(valor("SELECT ValorVenda FROM TabelaPreco WHERE ProdutoID IS NOT NULL"), 99);
    EXPECT_FALSE(f.btnExcluir->isEnabled());

    // Deleting a service price leaves the product section as it was; deleting a
    // product price clears both.
    ui::teste::clicarCelula(f.grdProduto, 1, 3, true);
    f.SSTab1->definirAbaAtual(1);
    ui::teste::clicarCelula(f.grdServico, 1, 3, true);
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluirServico);
    EXPECT_EQ(f.grdServico->linhas(), 1);
    EXPECT_EQ(f.txtProduto->text(), QStringLiteral("CL"));
    f.txtServico->setText(QStringLiteral("S1"));
    ui::teste::clicar(f.btnRaioServico);
    f.SSTab1->definirAbaAtual(0);
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_TRUE(f.txtServico->text().isEmpty());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco"), 0);
}

// A row of Varejo under edit, then Atacado chosen: the entry is cleared and a save prices
// Atacado, never over Varejo's price.
TEST_F(TelasTabelaPreco, OutraTabelaLimpaALinhaEmEdicao)
{
    const long calca = numero("SELECT ProdutoID FROM Produto WHERE Codigo = 'CL'");
    sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ValorVenda) VALUES (1, 1, ?, 80)", {qlonglong(calca)});
    sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ServicoID, ValorVenda) VALUES (2, 1, 30, 8)");
    frmTPreco& f = abrirEditor();
    struct Secao {
        const char* descricao;
        int aba;
        ui::Grade* grade;
        QLineEdit* codigo;
        QPushButton* raio;
        QLineEdit* valor;
        QPushButton* gravar;
        QPushButton* excluir;
        const char* codigoItem;
        const char* novoValor;
        long linhaVarejo;
        double valorVarejo;
    } secoes[] = {
        {"produtos", 0, f.grdProduto, f.txtProduto, f.btnRaioProduto, f.txtValorProduto, f.btnGravar, f.btnExcluir, "CL", "70", 1, 80},
        {"serviços", 1, f.grdServico, f.txtServico, f.btnRaioServico, f.txtValorServico, f.btnGravarServico, f.btnExcluirServico, "S1", "6", 2, 8},
    };
    for (const Secao& s : secoes) {
        SCOPED_TRACE(s.descricao);
        f.cmbDescricao->setEditText(QString());
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Varejo")));
        f.SSTab1->definirAbaAtual(s.aba);
        ui::teste::clicarCelula(s.grade, 1, 3, true);
        ASSERT_TRUE(s.excluir->isEnabled());
        ASSERT_EQ(s.codigo->text(), QLatin1String(s.codigoItem));

        f.cmbDescricao->setEditText(QString());
        ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Atacado")));
        EXPECT_EQ(f.tabela(), 2);
        EXPECT_TRUE(s.codigo->text().isEmpty());
        EXPECT_TRUE(s.valor->text().isEmpty());
        EXPECT_FALSE(s.excluir->isEnabled());

        s.codigo->setText(QLatin1String(s.codigoItem));
        ui::teste::clicar(s.raio);
        s.valor->setText(QLatin1String(s.novoValor));
        confirmarGravacao();
        ui::teste::clicar(s.gravar);
        EXPECT_EQ(valor("SELECT ValorVenda FROM TabelaPreco WHERE TabelaPrecoID = ?", {qlonglong(s.linhaVarejo)}), s.valorVarejo);
        EXPECT_EQ(numero("SELECT GrupoTabelaPrecoID FROM TabelaPreco WHERE TabelaPrecoID = ?", {qlonglong(s.linhaVarejo)}), 1);
        EXPECT_EQ(s.grade->linhas(), 2);
        EXPECT_EQ(s.grade->textoMatriz(1, 4), QLatin1String(s.novoValor) + QStringLiteral(",00"));
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco WHERE GrupoTabelaPrecoID = 1"), 2);
}

TEST_F(TelasTabelaPreco, SemTabelaEscolhidaNadaSeGrava)
{
    auto& f = ui::formulario<frmTPreco>();
    ui::teste::mostrar(&f);
    f.txtProduto->setText(QStringLiteral("CL"));
    ui::teste::clicar(f.btnRaioProduto);
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo \"Descrição\" precisa ser escolhido na lista."));
    // A service price needs its service.
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Varejo")));
    f.SSTab1->definirAbaAtual(1);
    ui::teste::clicar(f.btnGravarServico);
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo \"Referência\" precisa ser escolhido na lista."));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco"), 0);
}

TEST_F(TelasTabelaPreco, NomesDasTabelas)
{
    auto& f = ui::formulario<frmGTpre>();
    ui::teste::mostrar(&f);
    f.cmbDescricao->setEditText(QStringLiteral("  Promoção de Goiânia "));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(texto("SELECT Descricao FROM GrupoTabelaPreco WHERE GrupoTabelaPrecoID = 3"), QStringLiteral("Promoção de Goiânia"));
    EXPECT_TRUE(f.cmbDescricao->texto().isEmpty());

    // Renaming to another table's name is refused.
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Promoção de Goiânia")));
    f.cmbDescricao->setEditText(QStringLiteral("Varejo "));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape, QStringLiteral(" Registro já existe no banco de dados central."));
    EXPECT_EQ(ui::corTexto(f.lblDescricao), kCorFalhaCampo);

    // The fixed table can be neither changed nor deleted.
    f.cmbDescricao->setEditText(QString());
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Padrão")));
    EXPECT_FALSE(f.btnGravar->isEnabled());
    EXPECT_FALSE(f.btnExcluir->isEnabled());
}

// A client's default table stays; a table no client names goes with its prices.
TEST_F(TelasTabelaPreco, ExclusaoDeTabela)
{
    sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ValorVenda) VALUES (1, 1, ?, 10), (2, 2, ?, 9)",
        {qlonglong(camisa), qlonglong(camisa)});
    schema::teste::inserirPessoa(conexao(), {.id = 100, .nome = QStringLiteral("Loja Goiânia"), .situacao = 1});
    sql("INSERT INTO PessoaCliente (UnidadeOperacionalID, CentroCustoID, PessoaID, DescontoPadrao, DescontoPadraoBaseICMS, "
        "DescontoPadraoBaseIPI, GrupoTabelaPrecoID) VALUES (7, 1, 100, 0, 0, 0, 2)");
    auto& f = ui::formulario<frmGTpre>();
    ui::teste::mostrar(&f);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Atacado")));
    confirmarExclusao();
    roteiro().esperarMensagem(produtos::kTabelaPrecoEmUso);
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM GrupoTabelaPreco WHERE GrupoTabelaPrecoID = 2"), 1);

    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Varejo")));
    confirmarExclusao();
    ui::teste::clicar(f.btnExcluir);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco WHERE GrupoTabelaPrecoID = 1"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM GrupoTabelaPreco WHERE GrupoTabelaPrecoID = 1"), 0);
}

TEST_F(TelasTabelaPreco, DuplicacaoDeTabela)
{
    sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ProdutoGradeID, ValorVenda) VALUES (1, 1, ?, 10, 10), "
        "(2, 1, ?, NULL, 12)",
        {qlonglong(camisa), qlonglong(camisa)});
    auto& f = ui::formulario<frmCTpre>();
    ui::teste::mostrar(&f);
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricao, QStringLiteral("Varejo")));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricaoDestino, QStringLiteral("Varejo")));
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape, QLatin1Char(' ') + produtos::kTabelaDestinoIgual);
    EXPECT_EQ(ui::corTexto(f.lblDescricaoDestino), kCorFalhaCampo);

    f.cmbDescricaoDestino->setEditText(QStringLiteral("At"));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbDescricaoDestino, QStringLiteral("Atacado")));
    confirmarGravacao();
    ui::teste::clicar(f.btnGravar);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TabelaPreco WHERE GrupoTabelaPrecoID = 2 AND ProdutoGradeID = 10"), 1);
    EXPECT_TRUE(f.cmbDescricao->texto().isEmpty());
}

} // namespace

// A sale order typed in the draft window for a walk-in firm in Goiás, with a product that has
// variants chosen in the variant search, approved, and brought into a sale on the transaction
// form through the order import: the sale carries the variant, its price, the interstate ICMS
// and consumes the order's reservation.
#include "calc/estoque.h"
#include "common/globais.h"
#include "orders/conversao_pedido.h"
#include "orders/telas/frmComPe.h"
#include "orders/telas/frmOrcam.h"
#include "orders/telas/registro_janelas_pedidos.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "products/telas/frmPesGrade.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/natureza.h"
#include "transactions/telas/frmVenda.h"
#include "transactions/telas/registro_janelas.h"
#include "transactions/tests/venda_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pedidos::teste_telas {
namespace {

const bool telasDoPedidoParaVenda = (ui::registrarSomenteTelas(gfRegistrarJanelasPedidos), true);

using ui::teste::clicar;
using ui::teste::escolherTexto;
using ui::teste::substituirTexto;

class PedidoParaVenda : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfRegistrarJanelasPedidos();
        gfRegistrarJanelasTransacoes();
        ui::registrarJanela<frmPesGrade>();
        dados = std::make_unique<transacoes::teste::DadosVenda>(conexao());
        dados->preparar();
        dados->natureza("6102", "Venda de mercadoria a outro estado", transacoes::kSensoSaida,
                        transacoes::kNaturezaVendas);
        // From São Paulo to Goiás at 7 %.
        executar("UPDATE Estado SET PercentualICMS = 7 WHERE EstadoID = 17");
        executar("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (1, 'Inventário', "
                 "7)");
        executar("INSERT INTO AcertoEstoque (AcertoEstoqueID, MotivoAcertoID, ProdutoID, Quantidade, DataAcerto, "
                 "UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, 1, 100, '2024-02-01', 7, 1)");
        executar("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Codigo, Descricao, ValorUnitario, "
                 "UnidadeOperacionalID) VALUES (5, 1, 'P1-INOX', 'Inox São Paulo', 12.5, 7), "
                 "(6, 1, 'P1-ZINC', 'Zincado Goiânia', 11, 7)");
    }
    void TearDown() override
    {
        ui::destruirFormularios();
        for (const QString& nome : ui::janelasRegistradas()) ui::removerRegistroJanela(nome);
        TesteJanela::TearDown();
    }
    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
    // The variant search answers with the row of that description.
    void escolherVariante(const QString& psDescricao)
    {
        roteiro().esperarModal(
            [psDescricao](QDialog& d) {
                auto& g = static_cast<frmPesGrade&>(d);
                ui::teste::mostrar(&g);
                const int l = g.grdGrade->localizar(3, psDescricao);
                EXPECT_GT(l, 0);
                ui::teste::clicarCelula(g.grdGrade, l, 3);
                clicar(g.btnRequisitar);
                return 1;
            },
            QStringLiteral("frmPesGrade"));
    }
    std::unique_ptr<transacoes::teste::DadosVenda> dados;
};

TEST_F(PedidoParaVenda, VarianteDoPedidoAprovadoChegaAVendaComSeuICMSEAReservaAcaba)
{
    glParametro1 = 2;
    gsParametro1 = QStringLiteral("P");
    gsParametro2 = QStringLiteral("V");
    glTelaID = 49;
    frmOrcam& f = abrir<frmOrcam>();
    EXPECT_EQ(f.lblEstoque->text(), QStringLiteral("Estoque"));
    EXPECT_EQ(f.lblGrade->text(), QStringLiteral("Grade/Item"));
    f.cmbCliente->setEditText(QStringLiteral("Comércio Goiânia Ltda"));
    f.optJuridica->setChecked(true);
    substituirTexto(f.txtCpfCnpj, QStringLiteral("11444777000161"));
    substituirTexto(f.txtEndereco, QStringLiteral("Avenida T-63"));
    f.cmbBairro->setEditText(QStringLiteral("Set"));
    ASSERT_TRUE(escolherTexto(f.cmbBairro, QStringLiteral("Setor Bueno - Goiânia")));
    f.cmbVendedor->setEditText(QStringLiteral("Vend"));
    ASSERT_TRUE(escolherTexto(f.cmbVendedor, QStringLiteral("Vendedor Antônio")));
    ASSERT_TRUE(escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
    ASSERT_TRUE(escolherTexto(f.cmbCondicao, QStringLiteral("30/60 dias")));
    f.cmbPlanoConta->setEditText(QStringLiteral("V"));
    ASSERT_TRUE(escolherTexto(f.cmbPlanoConta, QStringLiteral("Vendas de Mercadorias/Produtos")));
    confirmarGravacao();
    clicar(f.btnGravar);
    const long pedido = f.txtNumero->text().toLong();
    ASSERT_GT(pedido, 0);

    escolherVariante(QStringLiteral("Inox São Paulo"));
    substituirTexto(f.txtProduto, QStringLiteral("P1"));
    clicar(f.btnRaioProduto);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(f.panGrade->text(), QStringLiteral("INOX SÃO PAULO"));
    EXPECT_EQ(f.panValorOrigem->text(), QStringLiteral("12,50"));
    EXPECT_EQ(f.txtValorUnitario->text(), QStringLiteral("12,50"));
    EXPECT_EQ(f.panEstoque->text(), QStringLiteral("100,00"));
    substituirTexto(f.txtQuantidade, QStringLiteral("4"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do Produto/Item?"), ui::Resposta::Sim);
    clicar(f.btnProdutoGravar);
    ASSERT_EQ(f.grdProduto->linhas(), 2);
    EXPECT_EQ(f.panTotalPrevia->text(), QStringLiteral("50,00"));
    EXPECT_EQ(texto("SELECT ProdutoGradeID || '|' || ValorItemOriginal || '|' || ValorAliquotaICMS || '|' || ValorICMS "
                    "FROM PreviaTransacaoProduto"),
              QStringLiteral("5|12.5|7.0|3.5"));
    // Clicked again, the line shows its variant; left without a choice the search drops the pick.
    ui::teste::clicarCelula(f.grdProduto, 1, 2);
    EXPECT_EQ(f.panGrade->text(), QStringLiteral("INOX SÃO PAULO"));
    roteiro().esperarModal(
        [](QDialog& d) {
            ui::teste::mostrar(&d);
            clicar(static_cast<frmPesGrade&>(d).btnSair);
            return 0;
        },
        QStringLiteral("frmPesGrade"));
    clicar(f.btnProdutoLimpar);
    substituirTexto(f.txtProduto, QStringLiteral("P1"));
    clicar(f.btnRaioProduto);
    EXPECT_TRUE(f.cmbProduto->texto().isEmpty());
    EXPECT_TRUE(f.panGrade->text().isEmpty());

    f.cmbSituacao->showPopup();
    ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Aprovado")));
    confirmarGravacao();
    clicar(f.btnGravar);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1, true), 96);
    f.descarregar();

    // "Vendas": the order import is there for a sale.
    glParametro1 = 2;
    glParametro3 = 0;
    gsParametro1 = QStringLiteral("V");
    glTipoOperacao = 1;
    gbRetorno = true;
    glTelaID = 18;
    frmVenda& v = abrir<frmVenda>();
    ASSERT_TRUE(v.txtImpPedidoVenda->isEnabled());
    ASSERT_TRUE(v.btnConversao[1]->isEnabled());
    substituirTexto(v.txtImpPedidoVenda, QString::number(pedido));
    roteiro().esperarModal(
        [this, pedido](QDialog& d) {
            auto& c = static_cast<frmComPe&>(d);
            ui::teste::mostrar(&c);
            EXPECT_EQ(c.panNumeroPedido->text(), numeroPedidoFormatado(pedido));
            substituirTexto(c.txtNatureza, QStringLiteral("6102"));
            clicar(c.btnRaioNatureza);
            c.cboFrete->limpar();
            c.cboFrete->adicionarItem(QStringLiteral("9 - Sem Frete"), 9);
            c.cboFrete->definirIndice(0);
            roteiro().esperarMensagem(QStringLiteral("Confirma a importação do Pedido Número ")
                                          + numeroPedidoFormatado(pedido) + QStringLiteral("?"),
                                      ui::Resposta::Sim);
            clicar(c.btnImportar);
            return 1;
        },
        QStringLiteral("frmComPe"));
    clicar(v.btnConversao[1]);
    EXPECT_EQ(roteiro().pendentes(), 0);
    const long venda = transacaoDoPedido(pedido, 2);
    ASSERT_GT(venda, 0);
    EXPECT_EQ(v.txtNumero->text(), QString::number(venda));
    const QVariantList id{qlonglong(venda)};
    EXPECT_EQ(texto("SELECT ProdutoGradeID || '|' || Quantidade || '|' || ValorUnitario || '|' || ValorAliquotaICMS "
                    "|| '|' || ValorICMS FROM TransacaoProduto WHERE TransacaoID = ?",
                    id),
              QStringLiteral("5|4.0|12.5|7.0|3.5"));
    EXPECT_DOUBLE_EQ(schema::teste::celula(conexao(),
                                           QStringLiteral("SELECT SUM(ValorOriginal) FROM Lancamento "
                                                          "WHERE TransacaoID = ?"),
                                           id)
                         .toDouble(),
                     52.5); // with the product's 5 % IPI
    // Four screws left the stock once: the reservation went with the sale.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1, false), 96);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1, true), 96);
}

} // namespace
} // namespace pedidos::teste_telas

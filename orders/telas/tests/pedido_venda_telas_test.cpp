// A sale order typed in the draft window for a walk-in firm in Goiás, with a product that has
// variants chosen in the variant search, approved, and brought into a sale on the transaction
// form through the order import: the sale carries the variant, its price, the interstate ICMS
// and consumes the order's reservation.
#include "calc/estoque.h"
#include "common/globais.h"
#include "orders/conversao_pedido.h"
#include "orders/telas/frmAPed.h"
#include "orders/telas/frmComPe.h"
#include "orders/telas/frmOrcam.h"
#include "orders/telas/registro_janelas_pedidos.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "products/telas/frmPesGrade.h"
#include "schema/fixture/janela_teste.h"
#include "transactions/natureza.h"
#include "transactions/telas/frmEndVe.h"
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
        executar("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (3, 'Inventário', "
                 "7)");
        executar("INSERT INTO AcertoEstoque (AcertoEstoqueID, MotivoAcertoID, ProdutoID, Quantidade, DataAcerto, "
                 "UnidadeOperacionalID, CentroCustoID) VALUES (1, 3, 1, 100, '2024-02-01', 7, 1)");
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
    // "Vendas", as its menu entry opens it.
    frmVenda& abrirVendas()
    {
        glParametro1 = 2;
        glParametro3 = 0;
        gsParametro1 = QStringLiteral("V");
        glTipoOperacao = 1;
        gbRetorno = true;
        glTelaID = 18;
        return abrir<frmVenda>();
    }
    // The order brought into the open sale through its import, as a clerk does it; the sale's key.
    long importarPedido(frmVenda& v, long pedido)
    {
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
        EXPECT_GT(venda, 0);
        EXPECT_EQ(v.txtNumero->text(), QString::number(venda));
        return venda;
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
    frmVenda& v = abrirVendas();
    ASSERT_TRUE(v.txtImpPedidoVenda->isEnabled());
    ASSERT_TRUE(v.btnConversao[1]->isEnabled());
    const long venda = importarPedido(v, pedido);
    ASSERT_GT(venda, 0);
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

// "- Diversos" with two installments typed on the order: the sale imported from it holds the
// condition and the same titles, keeps them through its own save, and gives the order its
// reservation back when it is deleted.
TEST_F(PedidoParaVenda, ParcelasDigitadasNoPedidoChegamAVendaEAExclusaoDevolveAReserva)
{
    executar("INSERT INTO AcertoEstoque (AcertoEstoqueID, MotivoAcertoID, ProdutoID, Quantidade, DataAcerto, "
             "UnidadeOperacionalID, CentroCustoID) VALUES (2, 3, 2, 2000, '2024-02-01', 7, 1)");
    glParametro1 = 2;
    gsParametro1 = QStringLiteral("P");
    gsParametro2 = QStringLiteral("V");
    glTelaID = 49;
    frmOrcam& f = abrir<frmOrcam>();
    f.cmbCliente->setEditText(QStringLiteral("Comércio Goiânia Ltda"));
    f.optJuridica->setChecked(true);
    substituirTexto(f.txtCpfCnpj, QStringLiteral("11444777000161"));
    substituirTexto(f.txtEndereco, QStringLiteral("Avenida T-63"));
    substituirTexto(f.txtNumeroEndereco, QStringLiteral("1200"));
    substituirTexto(f.txtCep, QStringLiteral("74230010"));
    substituirTexto(f.txtTelefone, QStringLiteral("6232221111"));
    f.cmbBairro->setEditText(QStringLiteral("Set"));
    ASSERT_TRUE(escolherTexto(f.cmbBairro, QStringLiteral("Setor Bueno - Goiânia")));
    f.cmbVendedor->setEditText(QStringLiteral("Vend"));
    ASSERT_TRUE(escolherTexto(f.cmbVendedor, QStringLiteral("Vendedor Antônio")));
    ASSERT_TRUE(escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
    ASSERT_TRUE(escolherTexto(f.cmbCondicao, QStringLiteral("- Diversos")));
    f.cmbPlanoConta->setEditText(QStringLiteral("V"));
    ASSERT_TRUE(escolherTexto(f.cmbPlanoConta, QStringLiteral("Vendas de Mercadorias/Produtos")));
    confirmarGravacao();
    clicar(f.btnGravar);
    const long pedido = f.txtNumero->text().toLong();
    ASSERT_GT(pedido, 0);
    substituirTexto(f.txtProduto, QStringLiteral("P2"));
    clicar(f.btnRaioProduto);
    substituirTexto(f.txtQuantidade, QStringLiteral("1200"));
    roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do Produto/Item?"), ui::Resposta::Sim);
    clicar(f.btnProdutoGravar);
    ASSERT_EQ(f.panTotalPrevia->text(), QStringLiteral("4.800,00"));

    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& a = static_cast<frmAPed&>(d);
            ui::teste::mostrar(&a);
            for (const char* vencimento : {"16/01/2027", "15/02/2027"}) {
                substituirTexto(a.txtDataVencimento, QLatin1String(vencimento));
                substituirTexto(a.txtValorParcela, QStringLiteral("2400,00"));
                confirmarGravacao();
                clicar(a.btnGravar);
            }
            EXPECT_EQ(a.grdPagamento->linhas(), 3);
            EXPECT_EQ(a.panTotalParcela->text(), QStringLiteral("4.800,00"));
            clicar(a.btnSair);
            return 0;
        },
        QStringLiteral("frmAPed"));
    clicar(f.btnParcelas);
    ASSERT_EQ(roteiro().pendentes(), 0);
    f.cmbSituacao->showPopup();
    ASSERT_TRUE(escolherTexto(f.cmbSituacao, QStringLiteral("Aprovado")));
    confirmarGravacao();
    clicar(f.btnGravar);
    const QString reserva =
        QStringLiteral("SELECT COUNT(*) || ' ' || COALESCE(SUM(Quantidade), 0) FROM EstoqueReservado WHERE "
                       "PedidoID = %1")
            .arg(pedido);
    ASSERT_EQ(texto(reserva), QStringLiteral("1 1200.0"));
    f.descarregar();

    frmVenda& v = abrirVendas();
    const long venda = importarPedido(v, pedido);
    ASSERT_FALSE(HasFailure());
    const QVariantList id{qlonglong(venda)};
    const QString titulos =
        QStringLiteral(
            "SELECT GROUP_CONCAT(DataVencimento || ' ' || ValorOriginal, '|') FROM (SELECT * FROM Lancamento "
            "WHERE TransacaoID = %1 ORDER BY DataVencimento)")
            .arg(venda);
    auto conferirVenda = [&] {
        EXPECT_EQ(numero("SELECT CondicaoPagamentoID FROM Transacao WHERE TransacaoID = ?", id), -1);
        EXPECT_EQ(texto(titulos), QStringLiteral("2027-01-16 2400.0|2027-02-15 2400.0"));
        EXPECT_EQ(v.cmbCondicoes->texto(), QStringLiteral("- Diversos"));
        EXPECT_EQ(v.panTotalPagamentos->text(), QStringLiteral("4.800,00"));
        ASSERT_EQ(v.grdPagamento->linhas(), 3);
        EXPECT_EQ(v.grdPagamento->textoMatriz(1, 3), QStringLiteral("16/01/2027"));
        EXPECT_EQ(v.grdPagamento->textoMatriz(2, 3), QStringLiteral("15/02/2027"));
        EXPECT_EQ(v.grdPagamento->textoMatriz(2, 4), QStringLiteral("2.400,00"));
    };
    conferirVenda();
    EXPECT_EQ(texto(reserva), QStringLiteral("0 0"));

    // Saved as it comes (the order has no reference point: the address window asks for it).
    roteiro().esperarModal(
        [](QDialog& d) {
            auto& e = static_cast<frmEndVe&>(d);
            ui::teste::mostrar(&e);
            substituirTexto(e.txtPonto, QStringLiteral("Perto do Parque Vaca Brava"));
            clicar(e.btnGravar);
            return 1;
        },
        QStringLiteral("frmEndVe"));
    clicar(v.btnGravar[0]);
    confirmarGravacao();
    clicar(v.btnGravar[0]);
    ASSERT_EQ(roteiro().pendentes(), 0) << janela.rodape.toStdString();
    conferirVenda();

    confirmarExclusao();
    clicar(v.btnExcluir[1]);
    EXPECT_TRUE(v.txtNumero->text().isEmpty());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao WHERE TransacaoID = ?", id), 0);
    EXPECT_EQ(texto(reserva), QStringLiteral("1 1200.0"));
}

} // namespace
} // namespace pedidos::teste_telas

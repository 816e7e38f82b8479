// Approval of an order with its stock reservation, its reversal, the conversion of a
// proposal into an order and the draft lookup.
#include "calc/estoque.h"
#include "orders/aprovacao_pedido.h"
#include "orders/historico_previas.h"
#include "orders/tests/previa_teste.h"

namespace pedidos::teste {
namespace {

// Drives orders through approval, reversal, conversion from a proposal and the history list,
// checking the returned results as well as the stored rows. A test builds a draft with the base
// fixture's helpers and saves it. It then approves it either by saving the header with the
// approved situation or by calling aprovarPedido directly. Approval touches three places that must
// agree: the situation of the order, the situation of the draft and the rows in EstoqueReservado.
// Several checks count or read whole tables without a filter, so they hold only while the test's
// own orders are the only ones there.
class AprovacaoPedido : public TestePrevia {
protected:
    // Passing true subtracts the reservations. The call without the second argument, used further
    // down, gives the physical stock, which a reservation must leave alone.
    static double disponivel(long produto) { return gfCalcularEstoqueAtual(produto, true); }
};

TEST_F(AprovacaoPedido, AprovarReservaExatamenteAsQuantidadesEOEstornoDevolve)
{
    // One product on two lines and another on one line, so that the test can tell a reservation
    // per line from a reservation per product.
    Previa p = pedidoComProdutos({{kParafuso, 1}, {kPorca, 3}});
    transacoes::ProdutoDocumento terceira = linhaProduto(kParafuso, 10, 10);
    // The third line repeats a product the order already has, so duplicates are permitted before
    // it is saved.
    sql("UPDATE Configuracao SET PermiteDuplicidadeItem = 1");
    ASSERT_TRUE(gravarProdutoPrevia(p, terceira, 1).ok);
    // Taken after the lines are saved and before the approval, so the differences below come from
    // the approval alone.
    const double parafusos = disponivel(kParafuso), porcas = disponivel(kPorca);

    // Approval has no call of its own here: saving the header with this situation also approves
    // the order and brings situacaoPedido up to date in the same object.
    p.situacaoId = kAprovado;
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    EXPECT_EQ(p.situacaoPedido, kAprovado);
    EXPECT_EQ(numero("SELECT SituacaoID FROM Pedido WHERE PedidoID = ?", {qlonglong(p.numero)}), kAprovado);
    // One reservation row for each order line, three for two products; the rows also carry the
    // unit and cost centre.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado WHERE PedidoID = ? AND UnidadeOperacionalID = 7 AND "
                     "CentroCustoID = 1",
                     {qlonglong(p.numero)}),
              3);
    // The two lines of this product add up: 1 + 10 = 11.
    EXPECT_DOUBLE_EQ(disponivel(kParafuso), parafusos - 11);
    EXPECT_DOUBLE_EQ(disponivel(kPorca), porcas - 3);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kParafuso), 100); // the physical stock stays

    // Locked while approved; a second save at 8 reserves nothing more.
    std::optional<Previa> lida = lerPrevia(p.modo, p.numero);
    // Read back from the database, so the lock is shown to follow from the stored situation and
    // not from what p holds in memory.
    ASSERT_TRUE(lida);
    EXPECT_TRUE(lida->bloqueada());
    transacoes::ProdutoDocumento outra = linhaProduto(kPorca, 1, 4);
    EXPECT_EQ(gravarProdutoPrevia(*lida, outra, 1).mensagem, kPedidoAprovadoBloqueado);
    EXPECT_EQ(excluirPrevia(*lida, 1).mensagem, kPedidoAprovadoNaoExclui);
    ASSERT_TRUE(gravarPrevia(*lida, 1, 1).ok);
    EXPECT_DOUBLE_EQ(disponivel(kParafuso), parafusos - 11);

    // The reversal changes the tables and the object passed in; lida can be used afterwards
    // without reading it again.
    ASSERT_TRUE(reverterPedido(*lida, 1).ok);
    // Order and draft go back to different codes: the order to in progress, the draft to in
    // negotiation.
    EXPECT_EQ(numero("SELECT SituacaoID FROM Pedido WHERE PedidoID = ?", {qlonglong(p.numero)}), kPedidoEmAndamento);
    EXPECT_EQ(numero("SELECT SituacaoID FROM PreviaTransacao WHERE PreviaTransacaoID = ?", {qlonglong(p.id())}),
              kEmNegociacao);
    EXPECT_EQ(lida->situacaoId, kEmNegociacao);
    EXPECT_FALSE(lida->bloqueada());
    EXPECT_DOUBLE_EQ(disponivel(kParafuso), parafusos);
    EXPECT_DOUBLE_EQ(disponivel(kPorca), porcas);
}

TEST_F(AprovacaoPedido, AprovacaoQueFalhaNaoGravaOCabecalhoEmAprovado)
{
    Previa p = pedidoComProdutos({{kParafuso, 2}});
    p.situacaoId = kAprovado;
    // The recorder makes the statement containing this text fail, which breaks the approval at its
    // reservation step.
    auto& g = gravarPassos();
    g.falharEm = QStringLiteral("INSERT INTO EstoqueReservado");
    // The expected message has to be registered before the call that shows it.
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    const comum::Resultado r = gravarPrevia(p, 1, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, kErroAprovarPedido);
    // The header was saved with the approved situation in the same call, so this would read
    // kAprovado if the header were stored apart from the failed approval. The query needs no key
    // because there is one draft.
    EXPECT_EQ(numero("SELECT SituacaoID FROM PreviaTransacao"), kEmNegociacao);
    EXPECT_EQ(numero("SELECT SituacaoID FROM Pedido"), kPedidoEmAndamento);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado"), 0);

    // A new order has nothing to approve yet.
    Previa nova = previaAvulsa(pedidoVenda());
    nova.situacaoId = kAprovado;
    EXPECT_EQ(gravarPrevia(nova, 1, 1).mensagem, kErroAprovarPedido);
    // The one order is the first one; the refused new order left no row.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pedido"), 1);
}

TEST_F(AprovacaoPedido, PedidoDeCompraEPedidoDeServicosAprovamSemReservar)
{
    // The first argument is the direction: 1 for purchase, 2 for sale. A purchase brings goods in,
    // so it has nothing to set aside.
    Previa compra = previaAvulsa(modoDaAbertura(1, kPedido, QStringLiteral("V"), 155));
    ASSERT_TRUE(gravarPrevia(compra, 1, 1).ok);
    transacoes::ProdutoDocumento l = linhaProduto(kParafuso, 5, 8);
    // The purchase does have a product line, so the zero count below comes from the kind of order
    // and not from an empty one.
    ASSERT_TRUE(gravarProdutoPrevia(compra, l, 1).ok);
    compra.situacaoId = kAprovado;
    ASSERT_TRUE(gravarPrevia(compra, 1, 1).ok);
    ASSERT_TRUE(gravarPrevia(compra, 1, 1).ok); // not locked: saved again at 8
    EXPECT_EQ(numero("SELECT SituacaoID FROM Pedido WHERE PedidoID = ?", {qlonglong(compra.numero)}), kAprovado);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado"), 0);

    Previa servicos = previaAvulsa(modoDaAbertura(2, kPedido, QStringLiteral("S"), 148));
    ASSERT_TRUE(gravarPrevia(servicos, 1, 1).ok);
    // Approved directly this time, without going through a header save.
    ASSERT_TRUE(aprovarPedido(servicos, 1).ok);
    EXPECT_EQ(numero("SELECT SituacaoID FROM Pedido WHERE PedidoID = ?", {qlonglong(servicos.numero)}), kAprovado);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado"), 0);
}

TEST_F(AprovacaoPedido, EstornoApagaTitulosAbertosERecusaTituloPago)
{
    Previa p = pedidoComProdutos({{kPorca, 4}});
    ASSERT_TRUE(aprovarPedido(p, 1).ok);
    // Adds an open title of 20 tied to the draft's key, not to a transaction; the reversal finds
    // the titles of an order by that key.
    auto titulo = [&](long id) {
        sql("INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, PessoaID, PreviaTransacaoID, "
            "ValorOriginal, ValorOriginalSaldo, UnidadeOperacionalID, CentroCustoID) VALUES (?, 5, 1, 100, ?, 20, 20, "
            "7, 1)",
            {qlonglong(id), qlonglong(p.id())});
    };
    titulo(501);
    titulo(502);
    // Only title 502 is paid, yet the whole reversal is refused: the unpaid 501, the reservation
    // and the approved situation all stay.
    sql("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ValorOriginalBaixa, ValorTotalBaixa, "
        "DataBaixa) VALUES (1, 502, 20, 20, '2024-03-05')");
    const comum::Resultado recusa = reverterPedido(p, 1);
    EXPECT_EQ(recusa.mensagem, kPedidoComBaixas);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado"), 1);
    EXPECT_EQ(numero("SELECT SituacaoID FROM Pedido"), kAprovado);

    sql("DELETE FROM LancamentoBaixas");
    // Recording starts after the payment is gone, so the list holds the steps of the second
    // reversal only.
    auto& g = gravarPassos();
    ASSERT_TRUE(reverterPedido(p, 1).ok);
    const QStringList passos = transacoes::teste::resumirPassos(g.passos);
    // Reservations and titles go before the two situations change, all inside one database
    // transaction, so a failure cannot leave an order in progress that still holds stock.
    EXPECT_EQ(passos, (QStringList{"BEGIN", "DELETE FROM EstoqueReservado", "DELETE FROM Lancamento",
                                   "UPDATE Pedido SET SituacaoID", "UPDATE PreviaTransacao SET SituacaoID", "COMMIT"}));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 0);
}

TEST_F(AprovacaoPedido, PropostaConvertidaGuardaChaveLinhasEParcelas)
{
    const ModoPrevia proposta = modoDaAbertura(2, kProposta, QStringLiteral("VS"), 152);
    Previa o = previaAvulsa(proposta);
    o.dataValidade = QDate(2024, 3, 31);
    ASSERT_TRUE(gravarPrevia(o, 1, 1).ok);
    transacoes::ProdutoDocumento l = linhaProduto(kParafuso, 4, 10);
    ASSERT_TRUE(gravarProdutoPrevia(o, l, 1).ok);
    // Counted before the conversion, to be compared with what the order holds afterwards.
    const long parcelas = numero("SELECT COUNT(*) FROM PreviaTransacaoParcela");
    ASSERT_EQ(parcelas, 2);

    Previa pedido = novaPrevia(pedidoVenda());
    pedido.cabecalho().centroCustoId = 1;
    ASSERT_TRUE(converterPropostaEmPedido(pedido, o.numero, 1).ok);
    // The order takes over the proposal's key. Lines and installments hang on that key, so they
    // follow without being copied; only the number is new.
    EXPECT_EQ(pedido.id(), o.id());
    EXPECT_GT(pedido.numero, 0);
    EXPECT_EQ(pedido.situacaoPedido, kPedidoEmAndamento);
    EXPECT_EQ(pedido.documento.produtos.size(), 1);
    EXPECT_EQ(pedido.parcelas.size(), parcelas);
    EXPECT_DOUBLE_EQ(pedido.cabecalho().totais.total, o.cabecalho().totais.total);
    // The proposal stops existing as such: it can't be read by its number and its Orcamento row is
    // gone.
    EXPECT_FALSE(lerPrevia(proposta, o.numero));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Orcamento"), 0);
}

TEST_F(AprovacaoPedido, HistoricoFiltraPeriodoPartesEAprovados)
{
    // The working date is a global that saved orders take as their date, so a falls on the 10th, b
    // and avulsa on the 11th.
    gdtDataTrabalho = QDate(2024, 3, 10);
    Previa a = pedidoComProdutos({{kParafuso, 1}});
    gdtDataTrabalho = QDate(2024, 3, 11);
    Previa b = pedidoComProdutos({{kPorca, 1}});
    ASSERT_TRUE(aprovarPedido(b, 1).ok);
    Previa avulsa = previaAvulsa(pedidoVenda());
    ASSERT_TRUE(gravarPrevia(avulsa, 1, 1).ok);

    FiltroHistorico f = filtroInicial(2, QStringLiteral("P"), 3, QStringLiteral("P"));
    // The period opens 15 days before the working date: 11 March 2024 less 15 days is 25 February,
    // with the leap day counted.
    EXPECT_EQ(f.inicio, QDate(2024, 2, 25));
    EXPECT_EQ(f.classePessoaId, 1);
    QList<LinhaHistorico> linhas = listarPrevias(f);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].numero, avulsa.numero); // highest first
    // Row 1 is b, the second highest number; its names come resolved from the client, seller and
    // payment condition.
    EXPECT_EQ(linhas[1].cliente, QStringLiteral("Cliente de São Paulo"));
    EXPECT_EQ(linhas[1].vendedor, QStringLiteral("Vendedor Antônio"));
    EXPECT_EQ(linhas[1].condicao, QStringLiteral("30/60 dias"));

    f.fim = QDate(2024, 3, 10); // the end date counts, the day after does not
    linhas = listarPrevias(f);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].numero, a.numero);

    f = filtroInicial(2, QStringLiteral("P"), 3, QStringLiteral("Vendas"));
    f.pessoaId = kCliente;
    // The client filter drops avulsa and leaves a and b.
    EXPECT_EQ(listarPrevias(f).size(), 2);
    // With this setting the same filter lists approved orders only, and b is the one that was
    // approved.
    sql("UPDATE Configuracao SET ImportarPedidoAprovado = 1");
    linhas = listarPrevias(f);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].numero, b.numero);

    f.inicio = QDate();
    f.fim = QDate();
    f.tipoPrevia = 1; // another type
    EXPECT_TRUE(listarPrevias(f).isEmpty());

    // The caption is picked from the direction and the document code together: "O" with 2 names
    // sales proposals, "PC" with 1 purchase orders, while "S" gives service orders with no
    // direction in the text.
    EXPECT_EQ(legendaHistorico(2, QStringLiteral("O"), 3), QStringLiteral("Histórico de Propostas de Venda / "
                                                                          "Prestação de Serviços"));
    EXPECT_EQ(legendaHistorico(1, QStringLiteral("PC"), 5), QStringLiteral("Histórico de Pedidos de Compra"));
    EXPECT_EQ(legendaHistorico(2, QStringLiteral("S"), 0), QStringLiteral("Histórico de Ordens de Serviço"));
}

} // namespace
} // namespace pedidos::teste

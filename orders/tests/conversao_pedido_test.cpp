// An order turned into a transaction: header, lines with the transaction's own line taxes,
// totals and installments in one database transaction, or nothing; converted once.
#include "calc/estoque.h"
#include "orders/aprovacao_pedido.h"
#include "orders/conversao_pedido.h"
#include "orders/tests/previa_teste.h"
#include "transactions/documento_venda.h"
#include "transactions/exclusao_venda.h"

namespace pedidos::teste {
namespace {

// Converts saved orders into transactions and checks the header, the line taxes, the totals, the
// installments and the stock against the database. The set-up gives the sale nature known tax
// percentages, so the expected amounts can be worked out by hand. A test saves an order, builds
// its request with importacao, adjusts it where needed and calls converterPedido. The result
// carries the new transaction's key, or 0 with a message when the order is refused. Deleting the
// sale is tested too, because for an approved order it has to restore the stock reservation that
// the conversion removed.
class ConversaoPedido : public TestePrevia {
protected:
    void SetUp() override
    {
        // The base goes first: it fills the naturezas map that the next line reads.
        TestePrevia::SetUp();
        natureza = naturezas.at("5102");
        // PIS base reduced by 10 %, COFINS on the whole value; Simples total rate 4 %.
        sql("UPDATE Natureza SET DescontoBasePIS = 10, DescontoBaseCOFINS = 0, SNAliquotaTotal = 4 WHERE "
            "NaturezaID = ?",
            {qlonglong(natureza)});
    }

    // The smallest request the tests need. The transaction type follows the direction, 1 for a
    // sale and 5 for a purchase; the nature is the sale's 5102, so a purchase has to replace it.
    ImportacaoPedido importacao(const Previa& p) const
    {
        ImportacaoPedido i;
        i.senso = p.modo.senso;
        i.tipoTransacao = p.modo.venda() ? 1 : 5;
        i.pedidoId = p.numero;
        i.naturezaId = natureza;
        i.modalidadeFreteId = 9;
        return i;
    }

    // The column name is placed into the SQL text because a bound parameter can stand for a value
    // only. Pass literal column names, as the tests do.
    QVariant coluna(const char* nome, long transacao)
    {
        return valor(QStringLiteral("SELECT %1 FROM Transacao WHERE TransacaoID = ?").arg(QLatin1String(nome)),
                     {qlonglong(transacao)});
    }
    // Shares its name with the transacoes namespace. Both work inside the tests, because C++
    // ignores functions when it looks up a name in front of "::".
    long transacoes() { return numero("SELECT COUNT(*) FROM Transacao"); }
    long linhas() { return numero("SELECT COUNT(*) FROM TransacaoProduto"); }

    long natureza = 0;
};

TEST_F(ConversaoPedido, PedidoViraVendaComLinhasTotaisEParcelasUmaVezSo)
{
    // Saved without lines, so that the product line can be given an IPI rate before it is stored.
    Previa p = pedidoComProdutos({});
    transacoes::ProdutoDocumento parafusos = linhaProduto(kParafuso, 2, 50);
    parafusos.aliquotaIPI = 5; // 5,00 of IPI
    ASSERT_TRUE(gravarProdutoPrevia(p, parafusos, 1).ok);
    transacoes::ServicoDocumento instalacao;
    instalacao.servicoId = kServicoUnidade;
    instalacao.valorUnitario = 10;
    instalacao.quantidade = 3;
    instalacao.unidade = QStringLiteral("UN");
    instalacao.aliquotaISS = 2;
    // 3 × 10 = 30, and 2 % of 30 is 0.60.
    instalacao.issPagar = 0.6;
    instalacao.valorISS = 0.6;
    ASSERT_TRUE(gravarServicoPrevia(p, instalacao, 1).ok);
    // Written straight into the draft's row; the conversion must carry it to ComplementoServico on
    // the sale.
    sql("UPDATE PreviaTransacaoServico SET Complemento = 'Montagem em Goiânia'");

    const ResultadoConversao r = converterPedido(importacao(p), 1);
    // The streamed message is printed only if the assertion fails, and then tells why the
    // conversion was refused.
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Gravação efetuada com êxito."));
    const long t = r.transacaoId;
    ASSERT_GT(t, 0);
    EXPECT_EQ(coluna("NumeroPedido", t).toString(), numeroPedidoFormatado(p.numero));
    // The number is padded with zeros to five digits.
    EXPECT_EQ(numeroPedidoFormatado(42), QStringLiteral("00042"));
    EXPECT_EQ(coluna("SituacaoID", t).toInt(), 1);
    EXPECT_EQ(coluna("SensoID", t).toInt(), 2);
    EXPECT_EQ(coluna("TipoTransacaoID", t).toInt(), 1);
    EXPECT_EQ(coluna("ModeloNFID", t).toInt(), 1); // the unit issues no electronic invoice
    EXPECT_TRUE(coluna("SerieNFID", t).isNull());
    // A sale carries the unit's own invoice, so it isn't marked as a third party's; the purchase
    // test at the end expects 1.
    EXPECT_EQ(coluna("NotaFiscalTerceiro", t).toInt(), 0);
    EXPECT_EQ(coluna("PessoaID", t).toLongLong(), kCliente);
    EXPECT_EQ(coluna("VendedorID", t).toLongLong(), kVendedor);
    EXPECT_EQ(coluna("NaturezaID", t).toLongLong(), natureza);
    EXPECT_EQ(coluna("ModalidadeFreteID", t).toInt(), 9);
    EXPECT_EQ(coluna("CondicaoPagamentoID", t).toLongLong(), kCondicao3060);
    // A request without an issue date gives the transaction the working date.
    EXPECT_EQ(coluna("Data", t).toDate(), gdtDataTrabalho);
    EXPECT_EQ(coluna("Logradouro", t).toString(), QStringLiteral("Rua São Bento"));

    // The line's PIS base is the line's value less the nature's reduction, once; COFINS has none.
    const QVariantList id{qlonglong(t)};
    // 2 × 50 = 100, less 10 % = 90. A reduction applied twice would give 81.
    EXPECT_DOUBLE_EQ(valor("SELECT PISBase FROM TransacaoProduto WHERE TransacaoID = ?", id).toDouble(), 90);
    EXPECT_DOUBLE_EQ(valor("SELECT PISValor FROM TransacaoProduto WHERE TransacaoID = ?", id).toDouble(), 1.49);
    EXPECT_DOUBLE_EQ(valor("SELECT COFINSBase FROM TransacaoProduto WHERE TransacaoID = ?", id).toDouble(), 100);
    EXPECT_DOUBLE_EQ(valor("SELECT ValorIPI FROM TransacaoProduto WHERE TransacaoID = ?", id).toDouble(), 5);
    EXPECT_EQ(valor("SELECT ICMSSituacaoTributaria FROM TransacaoProduto WHERE TransacaoID = ?", id).toString(),
              QStringLiteral("000"));
    EXPECT_EQ(valor("SELECT ComplementoServico FROM TransacaoServico WHERE TransacaoID = ?", id).toString(),
              QStringLiteral("Montagem em Goiânia"));
    EXPECT_DOUBLE_EQ(valor("SELECT ValorTotal FROM TransacaoServico WHERE TransacaoID = ?", id).toDouble(), 30);
    // Totals of the transaction's own routines: goods, IPI and the service; two installments.
    EXPECT_DOUBLE_EQ(coluna("ValorTotalProdutos", t).toDouble(), 100);
    // 100 of goods + 5 of IPI + 30 of service = 135.
    EXPECT_DOUBLE_EQ(coluna("ValorTotalTransacao", t).toDouble(), 135);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", id), 2);
    // The two installments must add up to the total exactly, with no cent lost in the split.
    EXPECT_DOUBLE_EQ(valor("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id).toDouble(), 135);
    // The lookup goes by direction as well as number: the same number on the purchase side finds
    // nothing and gives 0.
    EXPECT_EQ(transacaoDoPedido(p.numero, 2), t);
    EXPECT_EQ(transacaoDoPedido(p.numero, 1), 0);

    // The order and its draft stay as they were; a second conversion is refused.
    const QVariantList previa{qlonglong(p.id())};
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacaoProduto WHERE PreviaTransacaoID = ?", previa), 1);
    const ResultadoConversao outra = converterPedido(importacao(p), 1);
    EXPECT_FALSE(outra.ok);
    // The refusal names the transaction that already exists, but only in the text; transacaoId
    // stays 0, so it can't be taken for a new one.
    EXPECT_EQ(outra.mensagem, textoPedidoJaImportado(p.numero, t));
    EXPECT_EQ(outra.transacaoId, 0);
    EXPECT_EQ(transacoes(), 1);
}

TEST_F(ConversaoPedido, SemVendedorOCampoFicaVazioEATransacaoCarrega)
{
    Previa p = previaAvulsa(pedidoVenda());
    p.cliente.pessoaId = kCliente;
    // On the document 0 means no seller. It has to be stored as null, and it comes back as 0 when
    // the sale is loaded.
    p.cabecalho().vendedorId = 0;
    p.cabecalho().condicaoPagamentoId = 0;
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    transacoes::ProdutoDocumento l = linhaProduto(kPorca, 5, 4);
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    const ResultadoConversao r = converterPedido(importacao(p), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(coluna("VendedorID", r.transacaoId).isNull());
    // The sale is worth 5 × 4 = 20, yet without a payment condition no installment is created.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", {qlonglong(r.transacaoId)}), 0);
    const std::optional<transacoes::DocumentoVenda> d = transacoes::lerDocumentoVenda(r.transacaoId);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cabecalho.vendedorId, 0);
    EXPECT_EQ(d->produtos.size(), 1);
}

// "- Diversos": the sale keeps the condition and the installments typed on the order; deleting the
// sale gives the approved order its reservation back.
TEST_F(ConversaoPedido, ParcelasDigitadasChegamAVendaEAExclusaoDevolveAReserva)
{
    Previa p = previaAvulsa(pedidoVenda());
    p.cliente.pessoaId = kCliente;
    p.cliente.nome = QStringLiteral("Cliente de São Paulo");
    // With this condition the installments are those typed on the order and aren't worked out from
    // the total.
    p.cabecalho().condicaoPagamentoId = kCondicaoManual;
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    transacoes::ProdutoDocumento l = linhaProduto(kParafuso, 4, 1200);
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    // Entered with the later date first, so the numbers 1 and 2 checked below must come from the
    // due dates and not from the order of entry. 2 × 2400 covers the line's 4 × 1200.
    for (const QDate& vencimento : {QDate(2027, 2, 15), QDate(2027, 1, 16)}) {
        transacoes::ParcelaVenda parcela;
        parcela.vencimento = vencimento;
        parcela.valor = 2400;
        ASSERT_TRUE(gravarParcelaPrevia(p, parcela, 1).ok);
    }
    ASSERT_TRUE(aprovarPedido(p, 1).ok);
    // 100 in stock less the 4 now reserved.
    ASSERT_DOUBLE_EQ(gfCalcularEstoqueAtual(kParafuso, true), 96);

    const ResultadoConversao r = converterPedido(importacao(p), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const long t = r.transacaoId;
    const QVariantList id{qlonglong(t)};
    EXPECT_EQ(coluna("CondicaoPagamentoID", t).toLongLong(), kCondicaoManual);
    EXPECT_DOUBLE_EQ(coluna("ValorTotalTransacao", t).toDouble(), 4800);
    // Joins each installment into one text: number, due date, amount, balance, situation,
    // condition and person. The inner ORDER BY fixes the sequence of the joined rows. The balance
    // equals the amount because nothing has been paid.
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(NumeroParcela || ' ' || DataVencimento || ' ' || ValorOriginal || ' ' || "
                    "ValorOriginalSaldo || ' ' || SituacaoID || ' ' || CondicaoPagamentoID || ' ' || PessoaID, '|') "
                    "FROM (SELECT * FROM Lancamento WHERE TransacaoID = ? ORDER BY DataVencimento)",
                    id),
              QStringLiteral("1 2027-01-16 2400.0 2400.0 5 -1 %1|2 2027-02-15 2400.0 2400.0 5 -1 %1").arg(kCliente));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND DataEmissao = ?",
                     {qlonglong(t), gdtDataTrabalho}),
              2);
    // The sale holds the goods now: stock once, no reservation.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kParafuso, false), 96);
    // The reservation has to go once the sale takes the goods out; if it stayed, the same 4 pieces
    // would be subtracted twice and 92 would be available.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado"), 0);

    // The deletion gets only the key and the write right; the rest of the sale isn't loaded here.
    transacoes::Venda v;
    v.cabecalho().transacaoId = t;
    v.permissao = 1;
    ASSERT_TRUE(transacoes::msExcluir(v).ok);
    EXPECT_EQ(transacoes(), 0);
    // The reservation comes back for the same order, product and quantity.
    EXPECT_EQ(texto("SELECT PedidoID || ' ' || ProdutoID || ' ' || Quantidade FROM EstoqueReservado"),
              QStringLiteral("%1 %2 4.0").arg(p.numero).arg(kParafuso));
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kParafuso, true), 96);
    // Physical stock is whole again while the available stock stays at 96, the state right after
    // the approval.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kParafuso, false), 100);

    // Imported again and deleted again: one reservation, never two.
    const ResultadoConversao outra = converterPedido(importacao(p), 1);
    // An order counts as converted only while its sale exists, so after the deletion it can be
    // converted again.
    ASSERT_TRUE(outra.ok) << outra.mensagem.toStdString();
    // Two again, not four: the deleted sale left no installments behind and the typed ones are
    // still on the order.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", {qlonglong(outra.transacaoId)}), 2);
    v.cabecalho().transacaoId = outra.transacaoId;
    ASSERT_TRUE(transacoes::msExcluir(v).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado"), 1);
}

// A sale that is not the approved order's (another party with that number, an order taken
// back to negotiation) gives nothing back when deleted.
TEST_F(ConversaoPedido, ExclusaoDeVendaAlheiaAoPedidoAprovadoNaoReserva)
{
    // Each statement has exactly one placeholder, so one call can run both. In the second, "? > 0"
    // is true for the id passed and serves only to take up the parameter.
    const struct {
        const char* caso;
        const char* mudanca;
    } casos[] = {{"outra pessoa", "UPDATE Transacao SET PessoaID = ?"},
                 {"pedido em negociação", "UPDATE Pedido SET SituacaoID = 7 WHERE ? > 0"}};
    // Both cases run on the same database. The updates have no key, which works because each pass
    // deletes its sale before the next one starts.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Previa p = pedidoComProdutos({{kParafuso, 2}});
        // The approval reserves and the conversion removes the reservation, so a row found at the
        // end could only come from the deletion.
        ASSERT_TRUE(aprovarPedido(p, 1).ok);
        const ResultadoConversao r = converterPedido(importacao(p), 1);
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        sql(QString::fromUtf8(c.mudanca), {qlonglong(transacoes::teste::kFornecedor)});
        transacoes::Venda v;
        v.cabecalho().transacaoId = r.transacaoId;
        v.permissao = 1;
        ASSERT_TRUE(transacoes::msExcluir(v).ok);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueReservado"), 0);
    }
}

TEST_F(ConversaoPedido, SimplesNacionalLevaABaseDaLinhaAoSimplesENaoAoPis)
{
    // From here the nature's single rate of 4 % applies in place of PIS and COFINS, whose bases
    // and amounts must be zero.
    sql("UPDATE Configuracao SET OptanteSimplesFederal = 1");
    Previa p = pedidoComProdutos({});
    transacoes::ProdutoDocumento l = linhaProduto(kParafuso, 2, 50);
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    const ResultadoConversao r = converterPedido(importacao(p), 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const QVariantList id{qlonglong(r.transacaoId)};
    EXPECT_DOUBLE_EQ(valor("SELECT PISBase FROM TransacaoProduto WHERE TransacaoID = ?", id).toDouble(), 0);
    EXPECT_DOUBLE_EQ(valor("SELECT COFINSValor FROM TransacaoProduto WHERE TransacaoID = ?", id).toDouble(), 0);
    // The full 2 × 50 = 100: the 10 % reduction set for PIS doesn't reach this base.
    EXPECT_DOUBLE_EQ(valor("SELECT SimplesNacionalBase FROM TransacaoProduto WHERE TransacaoID = ?", id).toDouble(),
                     100);
    const double simples =
        valor("SELECT SimplesNacionalValor FROM TransacaoProduto WHERE TransacaoID = ?", id).toDouble();
    // 4 % of 100.
    EXPECT_DOUBLE_EQ(simples, 4);
}

TEST_F(ConversaoPedido, RecusasNaoDeixamNada)
{
    // Two lines of one product: each alone fits the stock of 100, together they do not; the
    // second line's check sees the first one written.
    sql("UPDATE Configuracao SET PermiteDuplicidadeItem = 1, BloqueioVendaNegativa = 1");
    // 60 + 60 = 120 against a stock of 100.
    Previa curta = pedidoComProdutos({{kParafuso, 60}, {kParafuso, 60}});
    ResultadoConversao r = converterPedido(importacao(curta), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, textoEstoqueNegativo(QStringLiteral("P1 - Parafuso sextavado\r")));
    EXPECT_EQ(transacoes(), 0);
    // The first line passed its check and was written, so a zero here shows that it was undone
    // with the rest.
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento"), 0);
    // Without the block the same order is converted.
    sql("UPDATE Configuracao SET BloqueioVendaNegativa = 0");
    EXPECT_TRUE(converterPedido(importacao(curta), 1).ok);
    // This sale stays in place; the checks below expect its one transaction and two lines as their
    // starting point.
    EXPECT_EQ(linhas(), 2);

    // A product without a tax situation for the client's state cancels lines written before it.
    Previa semCst = pedidoComProdutos({{kParafuso, 1}, {kPorca, 1}});
    // The product on the second line loses its tax situation, so the refusal comes when the first
    // line has already been handled.
    sql("UPDATE Produto SET SituacaoTributaria = Null WHERE ProdutoID = ?", {qlonglong(kPorca)});
    r = converterPedido(importacao(semCst), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("PORCA DE AÇO\r\nSituação tributária não esta cadastrada.\r\n"
                                         "A importação foi cancelada."));
    // Still only the sale converted above.
    EXPECT_EQ(transacoes(), 1);
    EXPECT_EQ(linhas(), 2);

    // An order of the other direction is not found.
    ImportacaoPedido compra = importacao(semCst);
    // The number belongs to a sales order, and the search goes by direction too, so the answer is
    // the same as for an order that doesn't exist.
    compra.senso = 1;
    r = converterPedido(compra, 1);
    EXPECT_EQ(r.mensagem, textoPedidoInexistente(semCst.numero));
    EXPECT_EQ(transacoes(), 1);
}

TEST_F(ConversaoPedido, FalhaNoMeioDesfazTudo)
{
    Previa p = pedidoComProdutos({{kParafuso, 1}});
    transacoes::ServicoDocumento s;
    s.servicoId = kServicoUnidade;
    s.valorUnitario = 10;
    s.quantidade = 1;
    s.unidade = QStringLiteral("UN");
    // The service line is needed for the conversion to reach the statement that is made to fail.
    ASSERT_TRUE(gravarServicoPrevia(p, s, 1).ok);
    auto& g = gravarPassos();
    g.falharEm = QStringLiteral("INSERT INTO TransacaoServico");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    const ResultadoConversao r = converterPedido(importacao(p), 1);
    EXPECT_FALSE(r.ok);
    // The caller gets no key for a transaction that was undone.
    EXPECT_EQ(r.transacaoId, 0);
    // The header and the product line must be gone too, not just the service whose insert failed.
    EXPECT_EQ(transacoes(), 0);
    EXPECT_EQ(linhas(), 0);
}

TEST_F(ConversaoPedido, PedidoDeCompraGuardaANotaDoFornecedorSemOlharOEstoque)
{
    // The block stays on during the purchase, to show that it applies to goods going out only.
    sql("UPDATE Configuracao SET BloqueioVendaNegativa = 1");
    Previa p = previaAvulsa(modoDaAbertura(1, kPedido, QStringLiteral("V"), 0));
    // On a purchase the client fields of the draft hold the supplier.
    p.cliente.pessoaId = transacoes::teste::kFornecedor;
    p.cliente.nome = QStringLiteral("Fornecedor de Goiânia");
    p.cliente.cpfCnpj = QStringLiteral("22333444000190");
    p.cliente.tipoPessoa = 2;
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    // Five times the stock of 100; a sale of this size would be refused with the block on.
    transacoes::ProdutoDocumento l = linhaProduto(kParafuso, 500, 8);
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    ImportacaoPedido i = importacao(p);
    // Replaces the sale nature that importacao fills in.
    i.naturezaId = naturezas.at("1102");
    // The invoice already exists at the supplier, so its model, series, number, key and dates come
    // with the request and aren't produced by the conversion.
    i.modeloNFId = 55;
    i.serieNF = QStringLiteral("1");
    i.numeroNF = QStringLiteral("4567");
    i.chaveAcesso = QStringLiteral("52240322333444000190550010000045671000045678");
    i.emissao = QDate(2024, 2, 27);
    i.entrada = QDate(2024, 2, 29);
    const ResultadoConversao r = converterPedido(i, 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    const long t = r.transacaoId;
    EXPECT_EQ(coluna("SensoID", t).toInt(), 1);
    EXPECT_EQ(coluna("TipoTransacaoID", t).toInt(), 5);
    // Marks the invoice as the supplier's, the opposite of the sale.
    EXPECT_EQ(coluna("NotaFiscalTerceiro", t).toInt(), 1);
    EXPECT_EQ(coluna("ModeloNFID", t).toInt(), 55);
    // The series is given as text and read back from its own column for incoming invoices; on a
    // sale SerieNFID is the column checked.
    EXPECT_EQ(coluna("SerieNFEntrada", t).toInt(), 1);
    EXPECT_EQ(coluna("NumeroNotaFiscalTerceiro", t).toString(), QStringLiteral("4567"));
    EXPECT_EQ(coluna("ChaveNFeEntrada", t).toString(), i.chaveAcesso);
    // The transaction is dated by the supplier's invoice and not by the working date; the day the
    // goods came in is kept apart in DataEntrada.
    EXPECT_EQ(coluna("Data", t).toDate(), i.emissao);
    EXPECT_EQ(coluna("DataEntrada", t).toDate(), i.entrada);
    EXPECT_EQ(linhas(), 1);
}

} // namespace
} // namespace pedidos::teste

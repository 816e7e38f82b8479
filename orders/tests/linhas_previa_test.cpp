// Product and service lines of a draft with the totals and installments they bring, and the
// installments typed by hand.
#include "calc/impostos_servico.h"
#include "orders/recalculo_previa.h"
#include "orders/tests/previa_teste.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/colunas_linha_teste.h"

namespace pedidos::teste {
namespace {

class LinhasPrevia : public TestePrevia {};

TEST_F(LinhasPrevia, ServicoPorHoraLeHorasEMinutos)
{
    const struct {
        long servico;
        double quantidade;
        double valor;
    } casos[] = {{kServicoHora, 1.30, 90},
                 {kServicoHora, 2, 120},
                 {kServicoHora, 1.5, 110},
                 {kServicoUnidade, 2.5, 25},
                 {kServicoHora, 0.45, 45}};
    Previa p = previaAvulsa(pedidoVenda());
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quantidade);
        transacoes::ServicoDocumento s;
        ASSERT_TRUE(escolherServicoPrevia(p, s, c.servico));
        s.quantidade = c.quantidade;
        ASSERT_TRUE(gravarServicoPrevia(p, s, 1).ok);
        EXPECT_DOUBLE_EQ(valor("SELECT ValorTotal FROM PreviaTransacaoServico WHERE PreviaTransacaoServicoID = ?",
                               {qlonglong(s.transacaoServicoId)})
                             .toDouble(),
                         c.valor);
        EXPECT_DOUBLE_EQ(p.cabecalho().totais.servicos, c.valor);
        EXPECT_DOUBLE_EQ(p.cabecalho().totais.total, c.valor);
        // The ISS of the hour's service is withheld, the unit's is payable.
        const bool retido = c.servico == kServicoHora;
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacaoServico WHERE PreviaTransacaoServicoID = ? AND "
                         "(ValorISSRetido > 0) = ? AND (ValorISSPagar > 0) = ?",
                         {qlonglong(s.transacaoServicoId), retido ? 1 : 0, retido ? 0 : 1}),
                  1);
        ASSERT_TRUE(excluirServicoPrevia(p, s.transacaoServicoId, 1).ok);
        EXPECT_DOUBLE_EQ(p.cabecalho().totais.servicos, 0);
        EXPECT_TRUE(p.parcelas.isEmpty());
    }
}

TEST_F(LinhasPrevia, LinhaDeProdutoRecalculaTotaisEParcelasNaMesmaTransacao)
{
    Previa p = previaAvulsa(pedidoVenda());
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    transacoes::ProdutoDocumento l = linhaProduto(kParafuso, 3, 10); // 30,00 and 5 % IPI
    l.aliquotaIPI = 5;
    auto& g = gravarPassos();
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    const QStringList passos = transacoes::teste::resumirPassos(g.passos);
    EXPECT_EQ(passos.mid(0, 3), (QStringList{"BEGIN", "INSERT INTO PreviaTransacaoProduto",
                                             "UPDATE PreviaTransacao SET ValorTotalProdutos"}));
    EXPECT_EQ(passos.count(QStringLiteral("INSERT INTO PreviaTransacaoParcela")), 2);
    EXPECT_EQ(passos.last(), QStringLiteral("COMMIT"));
    // A draft's grand total is that of its goods; the IPI stands beside it.
    EXPECT_DOUBLE_EQ(p.cabecalho().totais.ipi, 1.5);
    EXPECT_DOUBLE_EQ(p.cabecalho().totais.total, 30);
    ASSERT_EQ(p.parcelas.size(), 2); // 30/60 days
    EXPECT_DOUBLE_EQ(p.parcelas[0].valor + p.parcelas[1].valor, 30);
    EXPECT_EQ(p.parcelas[0].vencimento, QDate(2024, 3, 31));

    // A failing recomputation leaves the line and the totals as they were.
    g.falharEm = QStringLiteral("INSERT INTO PreviaTransacaoParcela");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    l.quantidade = 5;
    EXPECT_FALSE(gravarProdutoPrevia(p, l, 1).ok);
    EXPECT_DOUBLE_EQ(valor("SELECT Quantidade FROM PreviaTransacaoProduto").toDouble(), 3);
    EXPECT_DOUBLE_EQ(valor("SELECT ValorTotalPreviaTransacao FROM PreviaTransacao").toDouble(), 30);
    EXPECT_DOUBLE_EQ(p.cabecalho().totais.total, 30);
}

// Every member the draft's line keeps is written by the insert and the rewrite and read back
// by the draft's read; the rewrite leaves the margin and the tax situation as inserted.
TEST_F(LinhasPrevia, CadaMembroDaLinhaVoltaDaInsercaoEDaAlteracao)
{
    sql("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (4, 'LOJ-001', 'Loja de Goiânia'), "
        "(9, 'FAB-001', 'Fábrica de São Paulo')");
    sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, UnidadeOperacionalID) VALUES (3, 1, "
        "'Inox', 7), (5, 2, 'Zincada', 7)");
    // Goods under ICMS-ST: the save computes its base and value from the margin.
    sql("UPDATE Produto SET SituacaoTributaria = '010'");
    Previa p = previaAvulsa(pedidoVenda());
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    struct Valores {
        long produto, grade, centroCusto;
        double quantidade, unitario, original, descontoCliente, descontoConcedido;
        double aliquotaICMS, icms, aliquotaIPI, ipi, margem;
    };
    const auto preencher = [](transacoes::ProdutoDocumento& l, const Valores& x) {
        l.produtoId = x.produto;
        l.gradeId = x.grade;
        l.centroCustoId = x.centroCusto;
        l.quantidade = x.quantidade;
        l.valorUnitario = x.unitario;
        l.valorOriginal = x.original;
        l.descontoCliente = x.descontoCliente;
        l.descontoConcedido = x.descontoConcedido;
        l.aliquotaICMS = x.aliquotaICMS;
        l.valorICMS = x.icms;
        l.aliquotaIPI = x.aliquotaIPI;
        l.valorIPI = x.ipi;
        l.margem = x.margem;
    };
    const auto lida = [&](long chave) {
        Previa q = p;
        lerLinhasPrevia(q);
        for (const transacoes::ProdutoDocumento& l : q.documento.produtos)
            if (l.transacaoProdutoId == chave) return l;
        ADD_FAILURE() << "line " << chave << " not read back";
        return transacoes::ProdutoDocumento{};
    };
    using transacoes::TabelaLinha;
    transacoes::ProdutoDocumento l;
    preencher(l, {kParafuso, 3, 4, 3.25, 9.75, 10.5, 7.1, 7.15, 18, 5.69, 4.5, 1.43, 40.5});
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    {
        SCOPED_TRACE("insert");
        transacoes::teste::esperarLinhaLida(lida(l.transacaoProdutoId), l, TabelaLinha::Previa);
    }

    const transacoes::ProdutoDocumento inserida = l;
    preencher(l, {kPorca, 5, 9, 4.5, 3.35, 3.6, 2.5, 6.95, 12, 1.81, 3.25, 0.49, 33.3});
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    transacoes::ProdutoDocumento esperada = l;
    esperada.margem = inserida.margem;
    esperada.situacaoICMS = inserida.situacaoICMS;
    {
        SCOPED_TRACE("update");
        transacoes::teste::esperarLinhaLida(lida(l.transacaoProdutoId), esperada, TabelaLinha::Previa);
    }
}

TEST_F(LinhasPrevia, DescontoEspecialContaUmaVezSoNoValorDaLinha)
{
    Previa p = previaAvulsa(pedidoVenda());
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    for (const bool imprimir : {false, true}) {
        SCOPED_TRACE(imprimir);
        gbImprimirDescontoEspecial = imprimir;
        transacoes::ProdutoDocumento l = linhaProduto(kPorca, 2, 90);
        l.valorOriginal = 100;
        l.descontoConcedido = 10;
        ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
        EXPECT_DOUBLE_EQ(valor("SELECT ValorDesconto FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ?",
                               {qlonglong(l.transacaoProdutoId)})
                             .toDouble(),
                         imprimir ? 20 : 0);
        EXPECT_DOUBLE_EQ(valor("SELECT ValorTotal FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ?",
                               {qlonglong(l.transacaoProdutoId)})
                             .toDouble(),
                         180);
        ASSERT_TRUE(excluirProdutoPrevia(p, l.transacaoProdutoId, 1).ok);
    }
    gbImprimirDescontoEspecial = false;
}

// The same line typed on a sale and on a draft is valued by the sale line's routines; the draft
// keeps its own rule: its discount is rounded once, its value carries the ICMS-ST.
TEST_F(LinhasPrevia, MesmaLinhaNaVendaENaPreviaPelasMesmasRotinas)
{
    gbImprimirDescontoEspecial = true;
    Previa p = previaAvulsa(pedidoVenda());
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    const struct {
        double origem, unitario, quantidade;
        double descontoVenda, descontoPrevia, valor;
    } casos[] = {{100, 90, 2, 20, 20, 180},
                 {19.9, 18.91, 3, 2.97, 2.97, 56.73},
                 {100, 120, 1, 0, 0, 120}, // above the list price: no discount
                 // A list price in mills: the sale rounds each goods value, the draft the difference.
                 {10.006, 10.004, 1, 0.01, 0, 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origem);
        transacoes::Venda v = venda(1);
        ASSERT_TRUE(transacoes::msInserir(v).ok);
        linha(v, kPorca, c.quantidade, c.unitario);
        v.linha.valorOriginal = c.origem;
        ASSERT_TRUE(transacoes::msInserirProduto(v).ok);
        transacoes::ProdutoDocumento l = linhaProduto(kPorca, c.quantidade, c.unitario);
        l.valorOriginal = c.origem;
        ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
        const QVariantList venda{qlonglong(v.linha.transacaoProdutoId)}, previa{qlonglong(l.transacaoProdutoId)};
        EXPECT_DOUBLE_EQ(real("SELECT ValorDesconto FROM TransacaoProduto WHERE TransacaoProdutoID = ?", venda),
                         c.descontoVenda);
        EXPECT_DOUBLE_EQ(real("SELECT ValorTotal FROM TransacaoProduto WHERE TransacaoProdutoID = ?", venda), c.valor);
        EXPECT_DOUBLE_EQ(real("SELECT ValorDesconto FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ?",
                              previa),
                         c.descontoPrevia);
        const double st =
            real("SELECT ValorICMSSubst FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ?", previa);
        EXPECT_DOUBLE_EQ(real("SELECT ValorTotal FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ?",
                              previa),
                         c.valor + st);
        // The same discount, the same goods total on both headers, by the same total routines.
        if (c.descontoVenda == c.descontoPrevia) {
            EXPECT_DOUBLE_EQ(p.cabecalho().totais.produtos, v.cabecalho().totais.produtos);
        }
        ASSERT_TRUE(excluirProdutoPrevia(p, l.transacaoProdutoId, 1).ok);
    }
    gbImprimirDescontoEspecial = false;
}

TEST(DescontoPrevia, DescontoEValorSeguemUmAoOutroPeloPrecoDeOrigem)
{
    const struct {
        double origem, desconto, valor;
    } casos[] = {{100, 10, 90}, {19.9, 5, 18.91}, {0, 10, 0}, {250, 0, 250}};
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(valorComDescontoPrevia(c.origem, c.desconto), c.valor) << c.origem;
        if (c.origem > 0 && c.desconto > 0) { // a cent of the price
            EXPECT_NEAR(descontoDoValorPrevia(c.origem, c.valor), c.desconto, 0.05);
        }
    }
    // A value above the list price is no discount.
    EXPECT_DOUBLE_EQ(descontoDoValorPrevia(100, 120), 0);
    EXPECT_DOUBLE_EQ(descontoDoValorPrevia(0, 5), 0);
}

TEST_F(LinhasPrevia, MesmoProdutoDuasVezesERecusadoAMenosQueAEmpresaPermita)
{
    Previa p = previaAvulsa(pedidoVenda());
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    transacoes::ProdutoDocumento a = linhaProduto(kParafuso, 1, 10);
    ASSERT_TRUE(gravarProdutoPrevia(p, a, 1).ok);
    transacoes::ProdutoDocumento b = linhaProduto(kParafuso, 2, 10);
    const comum::Resultado r = gravarProdutoPrevia(p, b, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Registro já existe no banco de dados central."));
    a.quantidade = 4; // the line itself may keep its product
    EXPECT_TRUE(gravarProdutoPrevia(p, a, 1).ok);
    sql("UPDATE Configuracao SET PermiteDuplicidadeItem = 1");
    EXPECT_TRUE(gravarProdutoPrevia(p, b, 1).ok);
}

// A quantity or unit value below zero is refused by the line's writer, naming the field:
// nothing is written and the draft's totals stay; zero passes (a courtesy line).
TEST_F(LinhasPrevia, QuantidadeOuValorNegativoERecusadoPeloGravadorDaLinha)
{
    Previa p = previaAvulsa(pedidoVenda());
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    const struct {
        bool servico;
        double quantidade, unitario;
        const char* mensagem; // empty: saved
        const char* campo;
    } casos[] = {
        {false, -2, 10, "O campo \"Quantidade\" não pode ser negativo.", "txtQuantidade"},
        {false, 2, -10, "O campo \"Vlr Unitário\" não pode ser negativo.", "txtValorUnitario"},
        {true, -1.3, 60, "O campo \"Quantidade\" não pode ser negativo.", "txtServicoQuantidade"},
        {true, 2, -60, "O campo \"Vlr Unitário\" não pode ser negativo.", "txtServicoUnitario"},
        {false, 2, 0, "", ""},
        {true, 1, 0, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.servico << ' ' << c.quantidade << ' ' << c.unitario);
        comum::Resultado r;
        if (c.servico) {
            transacoes::ServicoDocumento s;
            ASSERT_TRUE(escolherServicoPrevia(p, s, kServicoHora));
            s.quantidade = c.quantidade;
            s.valorUnitario = c.unitario;
            r = gravarServicoPrevia(p, s, 1);
            if (r.ok) {
                ASSERT_TRUE(excluirServicoPrevia(p, s.transacaoServicoId, 1).ok);
            }
        } else {
            transacoes::ProdutoDocumento l = linhaProduto(kParafuso, c.quantidade, c.unitario);
            r = gravarProdutoPrevia(p, l, 1);
            if (r.ok) {
                ASSERT_TRUE(excluirProdutoPrevia(p, l.transacaoProdutoId, 1).ok);
            }
        }
        const bool gravar = *c.mensagem == 0;
        EXPECT_EQ(r.ok, gravar);
        EXPECT_EQ(r.mensagem, gravar ? QString() : QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.campo, QString::fromUtf8(c.campo));
        EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacaoProduto WHERE PreviaTransacaoID = ?", {qlonglong(p.id())})
                      + numero("SELECT COUNT(*) FROM PreviaTransacaoServico WHERE PreviaTransacaoID = ?",
                               {qlonglong(p.id())}),
                  0);
        EXPECT_DOUBLE_EQ(p.cabecalho().totais.total, 0);
    }
}

TEST_F(LinhasPrevia, ParcelasDigitadasSobrevivemAGravacoesSeguintes)
{
    Previa p = previaAvulsa(pedidoVenda());
    p.cabecalho().condicaoPagamentoId = kCondicaoManual;
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    transacoes::ProdutoDocumento l = linhaProduto(kPorca, 10, 10);
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    EXPECT_TRUE(p.parcelas.isEmpty());
    EXPECT_FALSE(parcelasConferem(p.parcelas, p.cabecalho().totais.total));

    transacoes::ParcelaVenda a{0, {}, QDate(2024, 4, 10), 60.004, {}};
    transacoes::ParcelaVenda b{0, {}, QDate(2024, 4, 10), 40, {}};
    ASSERT_TRUE(gravarParcelaPrevia(p, a, 1).ok);
    const comum::Resultado mesmoDia = gravarParcelaPrevia(p, b, 1);
    EXPECT_EQ(mesmoDia.mensagem, QStringLiteral("Registro já existe no banco de dados central."));
    b.vencimento = QDate(2024, 5, 10);
    ASSERT_TRUE(gravarParcelaPrevia(p, b, 1).ok);
    ASSERT_EQ(p.parcelas.size(), 2);
    EXPECT_DOUBLE_EQ(p.parcelas[0].valor, 60); // stored to the cent
    EXPECT_TRUE(parcelasConferem(p.parcelas, 100));

    // The installment itself may keep its due date.
    transacoes::ParcelaVenda mesma = p.parcelas[0];
    mesma.valor = 55;
    ASSERT_TRUE(gravarParcelaPrevia(p, mesma, 1).ok);

    // A later line and header save leave them alone.
    l.quantidade = 12;
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    p.prazoEntrega = QStringLiteral("15 dias");
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    const QVariantList previa{qlonglong(p.id())};
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacaoParcela WHERE PreviaTransacaoID = ?", previa), 2);
    EXPECT_DOUBLE_EQ(valor("SELECT SUM(ValorParcela) FROM PreviaTransacaoParcela").toDouble(), 95);

    ASSERT_TRUE(excluirParcelaPrevia(p, p.parcelas[0].lancamentoId, 1).ok);
    EXPECT_EQ(p.parcelas.size(), 1);
    EXPECT_EQ(kParcelasNaoConferem, QStringLiteral("Atenção:\rTotal das parcelas não confere com o total da transação\r"
                                                   "Deseja realmente sair desta tela?"));
}

TEST_F(LinhasPrevia, PedidoDeCompraNaoGeraParcelasNemGuardaDesconto)
{
    Previa p = previaAvulsa(modoDaAbertura(1, kPedido, QStringLiteral("V"), 155));
    p.condicaoTexto = QStringLiteral("28 dias");
    ASSERT_TRUE(gravarPrevia(p, 1, 1).ok);
    transacoes::ProdutoDocumento l = linhaProduto(kParafuso, 2, 8);
    l.valorOriginal = 10;
    l.descontoConcedido = 20;
    ASSERT_TRUE(gravarProdutoPrevia(p, l, 1).ok);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacaoParcela"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PreviaTransacaoProduto WHERE ValorItemOriginal = 0 AND "
                     "PercentualDescontoConcedido = 0"),
              1);
    EXPECT_EQ(valor("SELECT CondicaoPagamento FROM PreviaTransacao").toString(), QStringLiteral("28 dias"));
    EXPECT_TRUE(valor("SELECT CondicaoPagamentoID FROM PreviaTransacao").isNull());
}

} // namespace
} // namespace pedidos::teste

// Customers' goods received: which lines count, their two balances and the free quantity, the
// order that allots them, and a product's movement with its running balance.
#include "terceiros_teste.h"

#include "calc/estoque_terceiros.h"
#include "production/entradas_terceiro.h"
#include "platform/db/conexao.h"
#include "production/ordem_producao.h"
#include "schema/fixture/exemplos_teste.h"

namespace {

using namespace industrializacao;
using industrializacao::teste::BaseTerceiros;
namespace t = industrializacao::teste;

// Reads the received goods back through the listing, the single-line lookup and the movement, over
// the entries of the base fixture, one line of 10 sheets and one of 100. Each test adds the rows
// that could upset the result: other natures, another unit, competing allotments, excess
// consumption or a late-keyed entry. Balances are worked out on reading from the allotment and
// consumption rows, so the tests write those rows and then look the line up again.
class EntradasTerceiro : public BaseTerceiros {};

TEST_F(EntradasTerceiro, SoLinhasDeRemessaDaUnidadeEmOrdemDeData)
{
    // Natures that look alike but do not carry customers' goods in.
    struct {
        long natureza;
        int senso, tipo, controleInd;
        bool listada;
    } casos[] = {{30, 3, 6, 1, true}, {31, 2, 5, 1, false}, {32, 1, 1, 1, false}, {33, 1, 5, 0, false}};
    long linhaId = 40;
    for (const auto& c : casos) {
        natureza(c.natureza, c.senso, c.tipo, c.controleInd);
        // The nature's number is also used as the key of the entry, so each nature has one entry
        // with one line.
        entrada(c.natureza, QStringLiteral("2024-05-05 14:30:00"), c.natureza, 7, QStringLiteral("9%1").arg(c.natureza),
                QString());
        linha(linhaId++, c.natureza, t::klProdutoChapa, 5, c.natureza);
    }
    // Its date and nature would qualify, so only the unit can keep it out of the first list. It is
    // the line expected once the unit is switched.
    entrada(60, QStringLiteral("2024-05-06"), t::klNaturezaRemessa, -2, QStringLiteral("7000"), QString());
    linha(60, 60, t::klProdutoChapa, 50, t::klNaturezaRemessa); // another unit

    const QList<EntradaTerceiro> l = entradasTerceiro({.inicio = QDate(2024, 5, 1), .fim = QDate(2024, 5, 10)});
    QList<long> ids;
    for (const EntradaTerceiro& e : l) ids << e.transacaoProdutoId;
    // By entry date, not by key: the line of 02/05 before the later ones; the last day counts whole.
    EXPECT_EQ(ids, (QList<long>{t::klLinhaDez, 40, t::klLinhaCem}));
    EXPECT_EQ(l.last().nomePessoa, QStringLiteral("Metalúrgica Goiânia Ltda"));
    EXPECT_EQ(l.last().notaFiscal, QStringLiteral("4521"));
    EXPECT_EQ(l.last().pedido, QStringLiteral("PC-77"));
    EXPECT_EQ(l.last().descricao, QStringLiteral("Chapa de aço 2 mm"));

    // The latest entry is of 10/05, so a period that starts the next day is empty.
    EXPECT_TRUE(entradasTerceiro({.inicio = QDate(2024, 5, 11), .fim = QDate(2024, 6, 30)}).isEmpty());
    definirUnidade(-2);
    const QList<EntradaTerceiro> filial = entradasTerceiro({});
    ASSERT_EQ(filial.size(), 1);
    EXPECT_EQ(filial.first().transacaoProdutoId, 60);
}

TEST_F(EntradasTerceiro, SaldosDepoisDeAlocacoesEConsumo)
{
    long produzir = 0;
    const long ordem = ordemComProduto(produzir);
    Alocacao a{.produzirId = produzir, .transacaoProdutoId = t::klLinhaCem, .quantidade = 40};
    ASSERT_TRUE(gravarAlocacao(a, 1).ok);
    // A second order allots from the same line too; the first one stays the line's order.
    long outroProduzir = 0;
    ordemComProduto(outroProduzir);
    Alocacao b{.produzirId = outroProduzir, .transacaoProdutoId = t::klLinhaCem, .quantidade = 4};
    ASSERT_TRUE(gravarAlocacao(b, 1).ok);
    // Consumption rows hang on an appointment and that on a control, so both are inserted before
    // any sheets can be taken.
    sql("INSERT INTO TerControleProducao (TerControleProducaoID, TerOrdemProducaoID, SituacaoID) VALUES (1, ?, 15)",
        {qlonglong(ordem)});
    sql("INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, TerControleProducaoID, "
        "ProdutoID, QuantidadeProduzida) VALUES (1, 1, 2, 1)");
    // Takes 30 from the line of 100 and 12 from the line of 10, two more than it received.
    sql("INSERT INTO TerControleProdutoTerceiro (TerControleProdutoTerceiroID, TerControleProducaoApontamentoID, "
        "ProdutoID, TransacaoProdutoEntradaID, QuantidadeTerceiro) VALUES (1, 1, 1, ?, 30), (2, 1, 1, ?, 12)",
        {qlonglong(t::klLinhaCem), qlonglong(t::klLinhaDez)});

    const EntradaTerceiro cem = entradaTerceiro(t::klLinhaCem);
    // Allotments and consumption are subtracted separately: 100 - 40 - 4 = 56 and 100 - 30 = 70.
    // The free quantity is the smaller of the two, here 56.
    EXPECT_DOUBLE_EQ(cem.saldoAlocacao(), 56);
    EXPECT_DOUBLE_EQ(cem.saldoConsumo(), 70);
    EXPECT_DOUBLE_EQ(cem.saldoLivre(), 56);
    EXPECT_EQ(cem.ordemId, ordem);
    EXPECT_EQ(cem.previsao, QDate(2024, 5, 20));
    // More consumed than received: negative, not clamped, and nothing free.
    const EntradaTerceiro dez = entradaTerceiro(t::klLinhaDez);
    EXPECT_DOUBLE_EQ(dez.saldoConsumo(), -2);
    EXPECT_DOUBLE_EQ(dez.saldoLivre(), -2);
    // The order comes from the allotments, not from the consumption: this line was consumed under
    // an order but never allotted to one, so it has no order and no forecast date.
    EXPECT_EQ(dez.ordemId, 0);
    EXPECT_FALSE(dez.previsao.isValid());
    // The same figures as the balance routine of the calculations.
    EXPECT_DOUBLE_EQ(cem.saldoAlocacao(), gfCalcularSaldoEntradaTerceiro(true, t::klLinhaCem));
    EXPECT_DOUBLE_EQ(dez.saldoConsumo(), gfCalcularSaldoEntradaTerceiro(false, t::klLinhaDez));
    // An unknown key gives an empty entry with key 0, which callers can test for.
    EXPECT_EQ(entradaTerceiro(999).transacaoProdutoId, 0);
}

TEST_F(EntradasTerceiro, MovimentoComSaldoCorrenteEmOrdemDeData)
{
    natureza(12, 2, 3, 1); // return of the customer's goods
    schema::teste::inserirTransacao(conexao(), {.id = 22,
                                                .tipoTransacao = 1,
                                                .situacao = 1,
                                                .senso = 2,
                                                .data = QStringLiteral("2024-05-04"),
                                                .natureza = 12LL,
                                                .pessoa = qlonglong(t::klCliente)});
    // The movement is expected to show this number as the invoice of the return.
    sql("UPDATE Transacao SET NumeroNotaFiscalTerceiro = '150' WHERE TransacaoID = 22");
    linha(22, 22, t::klProdutoChapa, 6, 12);
    // Inserted with the highest key but dated first: the balance must not go through -6.
    entrada(23, QStringLiteral("2024-04-30"), t::klNaturezaRemessa, 7, QStringLiteral("4300"), QString());
    // Dated before the period asked for, so these 4 sheets belong to the opening balance and not
    // to the lines listed.
    linha(23, 23, t::klProdutoChapa, 4, t::klNaturezaRemessa);

    const MovimentoClienteProduto m =
        movimentoClienteProduto(t::klCliente, t::klProdutoChapa, 0, QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_EQ(m.linhas.size(), 3);
    // The balances are written relative to the opening balance, so the table checks the running
    // sum alone: +10, then 10 - 6 = 4, then 4 + 100 = 104. A line fills either the entry or the
    // exit column and leaves the other at 0.
    struct {
        QDate data;
        const char* nota;
        double entrada, saida, saldo;
    } esperado[] = {{QDate(2024, 5, 2), "4388", 10, 0, m.saldoInicial + 10},
                    {QDate(2024, 5, 4), "150", 0, 6, m.saldoInicial + 4},
                    {QDate(2024, 5, 10), "4521", 100, 0, m.saldoInicial + 104}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.linhas[i].data, esperado[i].data);
        EXPECT_EQ(m.linhas[i].notaFiscal, QString::fromLatin1(esperado[i].nota));
        EXPECT_DOUBLE_EQ(m.linhas[i].entrada, esperado[i].entrada);
        EXPECT_DOUBLE_EQ(m.linhas[i].saida, esperado[i].saida);
        EXPECT_DOUBLE_EQ(m.linhas[i].saldo, esperado[i].saldo);
    }
    // A period without movement lists no lines, even though earlier entries exist.
    EXPECT_TRUE(movimentoClienteProduto(t::klCliente, t::klProdutoChapa, 0, QDate(2024, 6, 1), QDate(2024, 6, 30))
                    .linhas.isEmpty());
}

} // namespace

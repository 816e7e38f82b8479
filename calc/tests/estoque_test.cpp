// Own stock from the movements of a small history: two units, a closed month, reservations.
#include "movimentos_teste.h"

#include "calc/estoque.h"
#include "common/globais.h"

namespace {

using calc::teste::BaseMovimentos;

class Estoque : public BaseMovimentos {
protected:
    void SetUp() override
    {
        BaseMovimentos::SetUp();
        produto(1);
        produto(2, false);
        pessoa(50);
        pessoa(51);
        natureza(1, 1);    // purchase / return entry, moves stock
        natureza(2, 2);    // sale, moves stock
        natureza(3, 2, 0); // exit that does not move stock
        sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, UnidadeOperacionalID) VALUES "
            "(11, 1, 'AZUL', 7), (12, 1, 'VERDE', 7)");

        transacao(1, "2024-03-10", 1, 1, 7, 50);
        linha(1, 1, 1, 100, 11);
        linha(2, 1, 2, 40); // product without stock control
        transacao(2, "2024-03-15", 2, 2, 7, 51);
        linha(3, 2, 1, 30, 12);
        transacao(3, "2024-03-15 14:30:00", 2, 2, 7, 51, 1); // unifying exit: does not count
        linha(4, 3, 1, 5);
        transacao(4, "2024-03-20", 2, 3, 7, 51); // nature without stock influence
        linha(5, 4, 1, 7);
        transacao(5, "2024-04-05 09:00:00", 1, 1, 7, 51); // sale return
        linha(6, 5, 1, 4, 12);
        transacao(6, "2024-03-12", 1, 1, -2, 50); // the other unit
        linha(7, 6, 1, 50);

        // Productions: a control (20 made, 3 still to make), materials used in another control,
        // an order and an outsourced control that never move stock.
        sql("INSERT INTO Producao (ProducaoID, TipoProducaoID, Terceirizada, DataProducao, FornecedorID, "
            "UnidadeOperacionalID, CentroCustoID) VALUES (1, 1, 0, '2024-03-18', 50, 7, 1), "
            "(2, 1, 0, '2024-03-19', 51, 7, 1), (3, 2, 0, '2024-03-19', 50, 7, 1), (4, 1, 1, '2024-03-19', 50, 7, 1)");
        sql("INSERT INTO ProducaoProdutoProduzido (ProducaoProdutoProduzidoID, ProducaoID, ProdutoID, Quantidade, "
            "ProdutoAProduzir, ProdutoGradeID, UnidadeOperacionalID, CentroCustoID) VALUES "
            "(1, 1, 1, 20, 0, 11, 7, 1), (2, 1, 1, 3, 1, NULL, 7, 1), (3, 3, 1, 1000, 0, NULL, 7, 1), "
            "(4, 4, 1, 500, 0, NULL, 7, 1)");
        sql("INSERT INTO ProducaoProduto (ProducaoProdutoID, ProducaoID, ProdutoID, QuantidadeEnviada, "
            "UnidadeOperacionalID, CentroCustoID) VALUES (1, 2, 1, 6, 7, 1), (2, 3, 1, 900, 7, 1)");
        sql("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, UnidadeOperacionalID, "
            "CentroCustoID) VALUES (1, 1, -2, '2024-03-25', 7, 1), (2, 1, 1, '2024-04-10', 7, 1), "
            "(3, 2, 9, '2024-03-25', 7, 1)");
        sql("INSERT INTO EstoqueReservado (EstoqueReservadoID, ProdutoID, Quantidade, UnidadeOperacionalID) VALUES "
            "(1, 1, 3, 7), (2, 1, 1, 7), (3, 1, 8, -2)");
    }

    void fecharMarco(double saldo)
    {
        sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-03-01' WHERE UnidadeOperacionalID = 7");
        sql("INSERT INTO SaldoProduto (SaldoProdutoID, MesFechamento, ProdutoID, Saldo, UnidadeOperacionalID, "
            "CentroCustoID) VALUES (1, '2024-03-01', 1, ?, 7, 1)",
            {saldo});
    }
};

TEST_F(Estoque, SaldoNoFimDeCadaDia)
{
    struct {
        const char* data;
        double saldo;
    } casos[] = {
        {"2024-03-09", 0},  {"2024-03-10", 100}, {"2024-03-14", 100}, {"2024-03-15", 70}, {"2024-03-17", 70},
        {"2024-03-18", 90}, {"2024-03-19", 84},  {"2024-03-24", 84},  {"2024-03-25", 82}, {"2024-04-04", 82},
        {"2024-04-05", 86}, {"2024-04-09", 86},  {"2024-04-10", 87},  {"2030-01-01", 87},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data);
        EXPECT_DOUBLE_EQ(gfCalcularEstoqueAteData(1, QDate::fromString(c.data, Qt::ISODate)), c.saldo);
    }
    // The closed month changes nothing here: the dated balance reads the movements only.
    fecharMarco(1000);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAteData(1, QDate(2024, 4, 10)), 87);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAteData(2, QDate(2024, 4, 10)), 0);
    definirUnidade(-2);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAteData(1, QDate(2024, 3, 11)), 0);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAteData(1, QDate(2024, 3, 12)), 50);
}

TEST_F(Estoque, SaldoAteDataDeTodosOsProdutosIgualAoDeCadaUm)
{
    produto(3);
    transacao(7, "2024-02-20", 1, 1, 7, 50);
    linha(8, 7, 3, 12.5);
    fecharMarco(1000); // the dated balance never starts from a snapshot
    for (const char* data : {"2024-02-19", "2024-03-15", "2024-03-19", "2024-04-10"}) {
        SCOPED_TRACE(data);
        const QDate dia = QDate::fromString(QLatin1String(data), Qt::ISODate);
        const QHash<long, double> todos = calc::estoquesAteData(dia);
        EXPECT_EQ(todos.size(), 2);
        EXPECT_FALSE(todos.contains(2)); // no stock control
        for (const long produto : {1L, 3L})
            EXPECT_DOUBLE_EQ(todos.value(produto), gfCalcularEstoqueAteData(produto, dia));
    }
    EXPECT_DOUBLE_EQ(calc::estoquesAteData(QDate(2024, 4, 10)).value(1), 87);
    definirUnidade(-2);
    EXPECT_DOUBLE_EQ(calc::estoquesAteData(QDate(2024, 3, 12)).value(1), 50);
}

TEST_F(Estoque, FiltrosDoSaldoAteData)
{
    const QDate fim(2024, 4, 30);
    struct {
        const char* nome;
        long pessoa, grade, transacao;
        double saldo;
    } casos[] = {
        // Party 50: its purchase, its production control, and every adjustment (-2 + 1).
        {"pessoa 50", 50, 0, 0, 100 + 20 - 1},      {"pessoa 51", 51, 0, 0, -30 + 4 - 6 - 1},
        {"grade azul", 0, 11, 0, 100 + 20 - 1},     {"grade verde", 0, 12, 0, -30 + 4 - 1},
        {"transação 2", 0, 0, 2, -30 + 20 - 6 - 1}, {"grade zero ou menos = todas", 0, -1, 0, 87},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(gfCalcularEstoqueAteData(1, fim, c.pessoa, c.grade, c.transacao), c.saldo);
    }
}

TEST_F(Estoque, SaldoAPartirDeUmaDataComComponentes)
{
    struct {
        const char* nome;
        QDate inicio;
        long excluir;
        bool deduzir;
        double saldo, saidas, entradas, produzidos, gastos, acertados;
    } casos[] = {
        {"toda a história", {}, 0, false, 90, 30, 104, 23, 6, -1},
        {"deduz reservas", {}, 0, true, 86, 30, 104, 23, 6, -1},
        {"sem os materiais da produção 2", {}, 2, false, 96, 30, 104, 23, 0, -1},
        {"a partir do dia da venda", QDate(2024, 3, 15), 0, false, -10, 30, 4, 23, 6, -1},
        {"a partir do dia seguinte", QDate(2024, 3, 16), 0, false, 20, 0, 4, 23, 6, -1},
        {"depois de tudo", QDate(2024, 4, 11), 0, false, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        double s = -1, e = -1, p = -1, g = -1, a = -1, r = -1;
        EXPECT_DOUBLE_EQ(gfCalcularEstoqueProduto(1, c.inicio, c.excluir, c.deduzir, s, e, p, g, a, r), c.saldo);
        EXPECT_DOUBLE_EQ(s, c.saidas);
        EXPECT_DOUBLE_EQ(e, c.entradas);
        EXPECT_DOUBLE_EQ(p, c.produzidos);
        EXPECT_DOUBLE_EQ(g, c.gastos);
        EXPECT_DOUBLE_EQ(a, c.acertados);
        EXPECT_DOUBLE_EQ(r, 4); // reservations of the unit, with or without the flag
    }
    double s, e, p, g, a, r = -1;
    EXPECT_EQ(gfCalcularEstoqueProduto(2, {}, 0, false, s, e, p, g, a, r), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(gfCalcularEstoqueProduto(999, {}, 0, false, s, e, p, g, a, r), 0);
    definirUnidade(-2);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1), 50);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1, true), 42);
}

TEST_F(Estoque, SaldoAtualPartindoDoMesFechado)
{
    // A snapshot that agrees with the history gives the same balance.
    fecharMarco(85);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1), 90);
    double s, e, p, g, a, r;
    gfCalcularEstoqueProduto(1, {}, 0, false, s, e, p, g, a, r);
    EXPECT_DOUBLE_EQ(e, 4); // only the open month's movements
    EXPECT_DOUBLE_EQ(s, 0);
    EXPECT_DOUBLE_EQ(a, 1);
    // The snapshot is what is read: movements of the closed month are not summed again.
    sql("UPDATE SaldoProduto SET Saldo = 1000");
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1), 1005);
    // A start date reads movements only.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueProduto(1, QDate(2024, 4, 1), 0, false, s, e, p, g, a, r), 5);
    // A product with no snapshot of that month counts its whole history.
    sql("DELETE FROM SaldoProduto");
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1), 90);
    // The other unit has no closed month.
    definirUnidade(-2);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(1), 50);
}

TEST_F(Estoque, FechamentoDoMes)
{
    // First closing (March, no February snapshot): the whole history up to the end of March.
    ComponentesEstoque c;
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueProdutoFechamento(1, QDate(2024, 2, 1), c), 85);
    EXPECT_DOUBLE_EQ(c.entradas, 100);
    EXPECT_DOUBLE_EQ(c.saidas, 30);
    EXPECT_DOUBLE_EQ(c.produzidos, 23);
    EXPECT_DOUBLE_EQ(c.gastos, 6);
    EXPECT_DOUBLE_EQ(c.acertados, -2);
    EXPECT_DOUBLE_EQ(c.reservados, 4);
    // April from the March snapshot: only April's movements.
    fecharMarco(85);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueProdutoFechamento(1, QDate(2024, 3, 1), c), 90);
    EXPECT_DOUBLE_EQ(c.entradas, 4);
    EXPECT_DOUBLE_EQ(c.saidas, 0);
    EXPECT_DOUBLE_EQ(c.acertados, 1);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueProdutoFechamento(2, QDate(2024, 3, 1), c), 0);
}

// The closing of every product at once gives each product's own closing: from its snapshot the
// month alone, without one (product 3, new) its whole history; no entry for a product that does
// not control its stock.
TEST_F(Estoque, FechamentoDeTodosOsProdutosIgualAoDeCadaUm)
{
    produto(3);
    transacao(7, "2024-02-20", 1, 1, 7, 50);
    linha(8, 7, 3, 12.5);
    linha(9, 7, 1, 1000); // before the snapshot: never counted again
    transacao(8, "2024-03-28", 2, 2, 7, 51);
    linha(10, 8, 3, 2.25);
    sql("INSERT INTO SaldoProduto (SaldoProdutoID, MesFechamento, ProdutoID, Saldo, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (1, '2024-02-01', 1, 7, 7, 1), (2, '2024-02-01', 2, 0, 7, 1)");
    // Then the unit's first closing: no product has a snapshot, every one counts its history.
    const struct {
        const char* caso;
        double saldo1;
    } casos[] = {{"após fevereiro fechado", 7 + 85}, {"primeiro fechamento", 85 + 1000}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        if (caso.saldo1 != 7 + 85) sql("DELETE FROM SaldoProduto");
        const QHash<long, calc::EstoqueFechamento> todos = calc::estoquesFechamento(QDate(2024, 2, 1));
        EXPECT_EQ(todos.size(), 2);
        EXPECT_FALSE(todos.contains(2));
        for (const long produto : {1L, 3L}) {
            SCOPED_TRACE(produto);
            ComponentesEstoque c;
            const double saldo = gfCalcularEstoqueProdutoFechamento(produto, QDate(2024, 2, 1), c);
            const calc::EstoqueFechamento& e = todos.value(produto);
            EXPECT_DOUBLE_EQ(e.saldo, saldo);
            EXPECT_DOUBLE_EQ(e.componentes.entradas, c.entradas);
            EXPECT_DOUBLE_EQ(e.componentes.saidas, c.saidas);
            EXPECT_DOUBLE_EQ(e.componentes.produzidos, c.produzidos);
            EXPECT_DOUBLE_EQ(e.componentes.gastos, c.gastos);
            EXPECT_DOUBLE_EQ(e.componentes.acertados, c.acertados);
        }
        EXPECT_DOUBLE_EQ(todos.value(1).saldo, caso.saldo1);
        EXPECT_DOUBLE_EQ(todos.value(3).saldo, 10.25);
    }
}

} // namespace

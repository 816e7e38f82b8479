// Own goods held by a third party, with a closed month, and customers' goods balances.
#include "movimentos_teste.h"

#include "calc/estoque_terceiros.h"

namespace {

using calc::teste::BaseMovimentos;

class EstoqueTerceiros : public BaseMovimentos {
protected:
    void SetUp() override
    {
        BaseMovimentos::SetUp();
        produto(1);
        pessoa(50);
        sql("INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, DescontoPadrao, "
            "DescontoPadraoBaseICMS, "
            "DescontoPadraoBaseIPI) VALUES (50, 7, 1, 0, 0, 0)");
        natureza(7, 2, 0, 1);           // sent to the producer
        natureza(8, 1, 0, 1);           // brought back
        remessa(1, "2024-04-20", 2, 4); // closed month
        remessa(2, "2024-05-02", 2, 10);
        remessa(3, "2024-05-31 18:00:00", 1, 3);
        remessa(4, "2024-06-01", 2, 5);
        acerto(1, "2024-05-15", -1);
        acerto(2, "2024-06-01", 2);
    }
    void remessa(long id, const QString& data, int senso, double quantidade)
    {
        transacao(id, data, senso, senso == 2 ? 7 : 8, 7, 50);
        sql("INSERT INTO EstoqueTerceiro (EstoqueTerceiroID, TransacaoID, ProdutoID, Quantidade, UnidadeOperacionalID, "
            "CentroCustoID) VALUES (?, ?, 1, ?, 7, 1)",
            {qlonglong(id), qlonglong(id), quantidade});
    }
    void acerto(long id, const QString& data, double quantidade)
    {
        sql("INSERT INTO AcertoEstoqueTerceiro (AcertoEstoqueTerceiroID, PessoaID, ProdutoID, Quantidade, DataAcerto, "
            "UnidadeOperacionalID, CentroCustoID) VALUES (?, 50, 1, ?, ?, 7, 1)",
            {qlonglong(id), quantidade, data});
    }
    QString carimbo(const char* tabela, long id)
    {
        return texto(QString("SELECT DataFechamento FROM %1 WHERE %1ID = ?").arg(tabela), {qlonglong(id)});
    }
};

TEST_F(EstoqueTerceiros, SaldoComEsemFechamento)
{
    double e, s, p = -1, g = -1, a;
    QDate mes;
    // No closed month: the whole history.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueTerceiro(50, false, 1, e, s, p, g, mes, a), 4 + 10 - 3 + 5 - 1 + 2);
    EXPECT_FALSE(mes.isValid());
    EXPECT_EQ(p + g, 0);

    // April closed with 4 held: closing May counts May only and stamps May's rows.
    sql("INSERT INTO SaldoProdutoTerceiro (SaldoProdutoTerceiroID, MesFechamento, PessoaID, ProdutoID, Saldo, "
        "UnidadeOperacionalID, CentroCustoID) VALUES (1, '2024-04-01', 50, 1, 4, 7, 1)");
    mes = QDate(2024, 4, 1);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueTerceiro(50, true, 1, e, s, p, g, mes, a), 4 + 10 - 3 - 1);
    EXPECT_DOUBLE_EQ(e, 3);
    EXPECT_DOUBLE_EQ(s, 10);
    EXPECT_DOUBLE_EQ(a, -1);
    EXPECT_EQ(carimbo("EstoqueTerceiro", 2), "2024-05-01");
    EXPECT_EQ(carimbo("EstoqueTerceiro", 3), "2024-05-01");
    EXPECT_EQ(carimbo("EstoqueTerceiro", 4), "");
    EXPECT_EQ(carimbo("EstoqueTerceiro", 1), "");
    EXPECT_EQ(carimbo("AcertoEstoqueTerceiro", 1), "2024-05-01");
    EXPECT_EQ(carimbo("AcertoEstoqueTerceiro", 2), "");

    // Outside closing the unit's last closed month is read: April's snapshot plus everything since.
    sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-04-01' WHERE UnidadeOperacionalID = 7");
    mes = QDate();
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueTerceiro(50, false, 1, e, s, p, g, mes, a), 4 + 10 - 3 + 5 - 1 + 2);
    EXPECT_EQ(mes, QDate(2024, 4, 1));

    // Dated: a transaction of the day counts, an adjustment of the day does not.
    struct {
        QDate data;
        double saldo;
    } casos[] = {{QDate(2024, 4, 19), 0},  {QDate(2024, 5, 15), 14}, {QDate(2024, 5, 16), 13},
                 {QDate(2024, 5, 31), 10}, {QDate(2024, 6, 1), 15},  {QDate(2024, 6, 2), 17}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(gfCalcularEstoqueTerceiroAteData(50, 1, c.data), c.saldo);
    }
    definirUnidade(-2);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueTerceiroAteData(50, 1, QDate(2024, 6, 2)), 0);
}

// The goods a party holds, for every product in one statement, as the routine of one product
// gives them on each day: a second product held by two suppliers, another unit's sending, a
// quantity with more than two places; a product never sent has no entry.
TEST_F(EstoqueTerceiros, SaldoAteDataDeTodosOsProdutosIgualAoDeCadaUm)
{
    for (const long p : {2L, 3L, 4L}) produto(p);
    sql("UPDATE Produto SET Descricao = CASE ProdutoID WHEN 1 THEN 'Tinta Acrílica Goiânia' WHEN 2 THEN "
        "'Verniz São Paulo' ELSE 'Solvente Maringá' END");
    pessoa(51, 2, QStringLiteral("Distribuidora Goiânia Ltda"));
    transacao(11, "2024-05-10", 2, 7, 7, 51);
    transacao(12, "2024-05-12", 2, 7, 7, 50);
    transacao(13, "2024-05-20", 1, 8, 7, 50);
    transacao(14, "2024-05-21", 2, 7, 808, 50); // another unit
    sql("INSERT INTO EstoqueTerceiro (EstoqueTerceiroID, TransacaoID, ProdutoID, Quantidade, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (11, 11, 2, 9, 7, 1), (12, 12, 2, 2.125, 7, 1), (13, 13, 2, 0.5, 7, 1), "
        "(14, 12, 3, 6, 7, 1), (15, 14, 3, 40, 808, 1)");
    sql("INSERT INTO AcertoEstoqueTerceiro (AcertoEstoqueTerceiroID, PessoaID, ProdutoID, Quantidade, DataAcerto, "
        "UnidadeOperacionalID, CentroCustoID) VALUES (3, 50, 3, -1.5, '2024-05-20', 7, 1)");
    for (const QDate dia :
         {QDate(2024, 4, 19), QDate(2024, 5, 12), QDate(2024, 5, 20), QDate(2024, 5, 21), QDate(2024, 6, 2)}) {
        SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
        for (const long pessoa : {50L, 51L}) {
            const QHash<long, double> todos = calc::estoquesTerceiroAteData(pessoa, dia);
            EXPECT_FALSE(todos.contains(4)) << pessoa;
            for (const long produto : {1L, 2L, 3L, 4L})
                EXPECT_DOUBLE_EQ(todos.value(produto), gfCalcularEstoqueTerceiroAteData(pessoa, produto, dia))
                    << pessoa << "/" << produto;
        }
    }
    const QHash<long, double> em21 = calc::estoquesTerceiroAteData(50, QDate(2024, 5, 21));
    EXPECT_DOUBLE_EQ(em21.value(1), 4 + 10 - 1); // brought back on the 31st
    EXPECT_DOUBLE_EQ(em21.value(2), 2.125 - 0.5);
    EXPECT_DOUBLE_EQ(em21.value(3), 6 - 1.5);
    EXPECT_DOUBLE_EQ(calc::estoquesTerceiroAteData(51, QDate(2024, 5, 21)).value(2), 9);
    EXPECT_TRUE(calc::estoquesTerceiroAteData(50, QDate()).isEmpty());
    definirUnidade(808);
    EXPECT_EQ(calc::estoquesTerceiroAteData(50, QDate(2024, 6, 2)), (QHash<long, double>{{3, 40}}));
}

// The closing of every supplier and product at once writes and stamps what the routine in closing
// mode gives for each pair, a row only for a pair with a balance or a movement; a party that is no
// supplier is left alone.
TEST_F(EstoqueTerceiros, FechamentoDeTodosOsParesIgualAoDeCadaUm)
{
    produto(2);
    produto(3);
    pessoa(51);
    pessoa(52); // holds goods but is no supplier
    for (const long p : {51L, 52L})
        sql("INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, DescontoPadrao, "
            "DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (?, 7, 1, 0, 0, 0)",
            {qlonglong(p)});
    sql("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (50, 4), (51, 4), (52, 1)");
    sql("INSERT INTO AcertoEstoqueTerceiro (AcertoEstoqueTerceiroID, PessoaID, ProdutoID, Quantidade, DataAcerto, "
        "UnidadeOperacionalID, CentroCustoID) VALUES (3, 51, 2, 7.5, '2024-05-20', 7, 1), "
        "(4, 52, 2, 1, '2024-05-20', 7, 1)");
    transacao(5, "2024-05-10", 2, 7, 7, 52);
    // Sent and back within May: nothing held, but the month moved.
    transacao(6, "2024-05-11", 2, 7, 7, 51);
    transacao(7, "2024-05-21", 1, 8, 7, 51);
    sql("INSERT INTO EstoqueTerceiro (EstoqueTerceiroID, TransacaoID, ProdutoID, Quantidade, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (5, 5, 2, 8, 7, 1), (6, 6, 3, 1.125, 7, 1), (7, 7, 3, 1.125, 7, 1)");
    // April's snapshot: 50 held 4 of product 1, 51 held 6 of product 1 and nothing moved since.
    sql("INSERT INTO SaldoProdutoTerceiro (SaldoProdutoTerceiroID, MesFechamento, PessoaID, ProdutoID, Saldo, "
        "UnidadeOperacionalID, CentroCustoID) VALUES (1, '2024-04-01', 50, 1, 4, 7, 1), "
        "(2, '2024-04-01', 51, 1, 6, 7, 1)");
    const QString carimbos = "SELECT (SELECT GROUP_CONCAT(EstoqueTerceiroID || '=' || IFNULL(DataFechamento, '-')) "
                             "FROM EstoqueTerceiro) || ' / ' || (SELECT GROUP_CONCAT(AcertoEstoqueTerceiroID || '=' "
                             "|| IFNULL(DataFechamento, '-')) FROM AcertoEstoqueTerceiro)";

    ASSERT_TRUE(calc::gfGravarSaldosTerceirosFechamento(QDate(2024, 4, 1), 1, 1));
    const QString carimbadas = texto(carimbos);
    const auto gravado = [this](long pessoa, long produto) {
        return texto("SELECT Comprados || '/' || Vendidos || '/' || Produzidos || '/' || Gastos || '/' || Acertados "
                     "|| '/' || Saldo FROM SaldoProdutoTerceiro WHERE MesFechamento = '2024-05-01' AND "
                     "UnidadeOperacionalID = 7 AND CentroCustoID = 1 AND PessoaID = ? AND ProdutoID = ?",
                     {qlonglong(pessoa), qlonglong(produto)});
    };
    const auto coluna = [this](long pessoa, long produto, const char* nome) {
        return numero(QString("SELECT %1 FROM SaldoProdutoTerceiro WHERE MesFechamento = '2024-05-01' AND "
                              "PessoaID = ? AND ProdutoID = ?")
                          .arg(nome),
                      {qlonglong(pessoa), qlonglong(produto)});
    };
    sql("UPDATE EstoqueTerceiro SET DataFechamento = NULL");
    sql("UPDATE AcertoEstoqueTerceiro SET DataFechamento = NULL");
    int comFiguras = 0;
    for (const long pessoa : {50L, 51L}) {
        for (const long produto : {1L, 2L, 3L}) {
            SCOPED_TRACE(QString("%1/%2").arg(pessoa).arg(produto).toStdString());
            double e, s, p, g, a;
            QDate mes(2024, 4, 1);
            const double saldo = gfCalcularEstoqueTerceiro(pessoa, true, produto, e, s, p, g, mes, a);
            const bool algo = saldo != 0 || e != 0 || s != 0 || a != 0;
            comFiguras += algo;
            EXPECT_EQ(gravado(pessoa, produto).isEmpty(), !algo);
            EXPECT_DOUBLE_EQ(coluna(pessoa, produto, "Comprados"), e);
            EXPECT_DOUBLE_EQ(coluna(pessoa, produto, "Vendidos"), s);
            EXPECT_DOUBLE_EQ(coluna(pessoa, produto, "Acertados"), a);
            EXPECT_DOUBLE_EQ(coluna(pessoa, produto, "Saldo"), saldo);
        }
    }
    EXPECT_EQ(gravado(50, 1), "3.0/10.0/0.0/0.0/-1.0/10.0");
    EXPECT_EQ(gravado(51, 1), "0.0/0.0/0.0/0.0/0.0/6.0");
    EXPECT_EQ(gravado(51, 2), "0.0/0.0/0.0/0.0/7.5/7.5");
    EXPECT_EQ(gravado(51, 3), "1.125/1.125/0.0/0.0/0.0/0.0");
    EXPECT_EQ(gravado(52, 2), "");
    EXPECT_EQ(comFiguras, 4);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM SaldoProdutoTerceiro WHERE MesFechamento = '2024-05-01'"), comFiguras);
    // The keys follow the table's highest, one each.
    EXPECT_EQ(texto("SELECT MIN(SaldoProdutoTerceiroID) || '-' || MAX(SaldoProdutoTerceiroID) FROM "
                    "SaldoProdutoTerceiro WHERE MesFechamento = '2024-05-01'"),
              "3-6");
    EXPECT_EQ(carimbadas, texto(carimbos));
    EXPECT_EQ(carimbo("EstoqueTerceiro", 5), "");
    EXPECT_EQ(carimbo("AcertoEstoqueTerceiro", 3), "2024-05-01");
}

TEST_F(EstoqueTerceiros, MercadoriasDeClientes)
{
    natureza(9, 1, 0, 0, 1);  // customer goods in
    natureza(10, 2, 0, 0, 1); // customer goods out
    transacao(20, "2024-05-02", 1, 9, 7, 50);
    linha(20, 20, 1, 100, 0, 9);
    linha(21, 20, 1, 7, 0, 7); // a line under another nature
    transacao(21, "2024-05-03", 2, 10, 7, 50);
    linha(22, 21, 1, 40, 0, 10);
    EXPECT_DOUBLE_EQ(gfCalcularSaldoIndTerceiro(50, 1, 0, 20), 100);
    EXPECT_DOUBLE_EQ(gfCalcularSaldoIndTerceiro(50, 1, 0, 21), -40);
    EXPECT_DOUBLE_EQ(gfCalcularSaldoIndTerceiro(51, 1, 0, 20), 0);

    sql("INSERT INTO TerOrdemProdutoTerceiro (TerOrdemProdutoTerceiroID, TransacaoProdutoID, QuantidadeUtilizar) "
        "VALUES (1, 20, 20), (2, 20, 10)");
    sql("INSERT INTO TerControleProducao (TerControleProducaoID) VALUES (1)");
    sql("INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, TerControleProducaoID, "
        "ProdutoID, "
        "QuantidadeProduzida) VALUES (1, 1, 1, 12), (2, 1, 1, 3)");
    sql("INSERT INTO TerControleProdutoTerceiro (TerControleProdutoTerceiroID, TerControleProducaoApontamentoID, "
        "TransacaoProdutoEntradaID, QuantidadeTerceiro) VALUES (1, 1, 20, 45)");
    EXPECT_DOUBLE_EQ(gfCalcularSaldoEntradaTerceiro(true, 20), 70);
    EXPECT_DOUBLE_EQ(gfCalcularSaldoEntradaTerceiro(false, 20), 55);
    EXPECT_DOUBLE_EQ(gfSomarQuantidadeProduzidaControle(1, 1, 0), 15);
    EXPECT_DOUBLE_EQ(gfSomarQuantidadeProduzidaControle(1, 1, 5), 0);
    EXPECT_DOUBLE_EQ(gfSomarQuantidadeProduzidaControle(2, 1, 0), 0);
}

} // namespace

// The consumption an appointment records: entry lines drawn in turn with the shortfall carried to
// the next line of the same product and variant, own materials pro-rated, and the save that writes
// them in one transaction without undoing what was billed or corrected by hand.
#include "terceiros_teste.h"

#include "treasury/tests/conexao_com_falha.h"

#include "production/apontamentos.h"
#include "production/consumo_materiais.h"
#include "production/controle_producao.h"
#include "production/ordem_producao.h"

#include <QMap>

namespace {

using namespace industrializacao;
using industrializacao::teste::BaseTerceiros;
namespace t = industrializacao::teste;

// Checks the consumption calculation twice: first as a pure function over a table of cases with
// balances held in memory, then through the save on a seeded database. Both use the same figures,
// 60 and 40 sheets allotted to 100 parts with 20 left on the first line, so a wrong amount in the
// database tests can be traced in the table. The database tests share one fixture, whose order,
// allotments and earlier appointment fix the balances they expect. They save an appointment first,
// because the save fills in the key by which its consumption rows are then read, corrected or
// deleted.
struct CasoConsumo {
    const char* nome;
    QList<LinhaNecessidade> linhas;
    QMap<long, double> saldos;
    double quantidade;
    QList<Retirada> esperadas;
    QList<Falta> faltas;
};

// Pure calculation with no database: the needs, the quantity made and a balance lookup go in, and
// the withdrawals and shortfalls come out. A need is the allotted quantity divided by the quantity
// to make, times the quantity made.
TEST(CalculoDoConsumo, TabelaDeCasos)
{
    // Customer product 1 (variants 0, 7 and 8) and 5; entry lines 11 to 14.
    const LinhaNecessidade l1{1, 0, 11, 60, 100}, l2{1, 0, 12, 40, 100};
    const CasoConsumo casos[] = {
        {"exemplo: L1 dá 20 e passa 10 a L2", {l1, l2}, {{11, 20}, {12, 40}}, 50, {{1, 0, 11, 20}, {1, 0, 12, 30}}, {}},
        {"linha sem saldo passa tudo adiante", {l1, l2}, {{11, 0}, {12, 50}}, 50, {{1, 0, 12, 50}}, {}},
        {"sobra sem cobertura é uma falta",
         {l1, l2},
         {{11, 20}, {12, 25}},
         50,
         {{1, 0, 11, 20}, {1, 0, 12, 25}},
         {{1, 0, {}, {}, 5}}},
        {"o transporte não passa a outra grade",
         {{1, 7, 11, 60, 100}, {1, 8, 12, 40, 100}},
         {{11, 20}, {12, 40}},
         50,
         {{1, 7, 11, 20}, {1, 8, 12, 20}},
         {{1, 7, {}, {}, 10}}},
        {"nem a outro produto",
         {l1, {5, 0, 13, 40, 100}},
         {{11, 20}, {13, 40}},
         50,
         {{1, 0, 11, 20}, {5, 0, 13, 20}},
         {{1, 0, {}, {}, 10}}},
        {"a mesma entrada em duas alocações conta o já tirado",
         {{1, 0, 11, 30, 100}, {1, 0, 11, 30, 100}, {1, 0, 12, 40, 100}},
         {{11, 20}, {12, 40}},
         50,
         {{1, 0, 11, 15}, {1, 0, 11, 5}, {1, 0, 12, 30}},
         {}},
        {"3 feitas de 1 alocada", {{1, 0, 14, 1, 3}}, {{14, 10}}, 1, {{1, 0, 14, 0.33333}}, {}},
        {"quantidade 0 não consome", {l1, l2}, {{11, 60}, {12, 40}}, 0, {}, {}},
        {"linha que não produz nada não divide por zero", {{1, 0, 11, 60, 0}}, {{11, 60}}, 0, {}, {}},
    };
    for (const CasoConsumo& c : casos) {
        SCOPED_TRACE(c.nome);
        // The lookup returns the starting balance each time it is asked, so the calculation itself
        // has to remember what it already drew from an entry. An entry missing from the map reads
        // as 0.
        const ConsumoCalculado r =
            calcularConsumoTerceiros(c.linhas, c.quantidade, [&c](long e) { return c.saldos.value(e); });
        // The sizes must match before the loop indexes both lists, and the assertion stops the
        // test if they differ. Order matters too, since withdrawals are compared position by
        // position.
        ASSERT_EQ(r.retiradas.size(), c.esperadas.size());
        for (int i = 0; i < r.retiradas.size(); ++i) {
            EXPECT_EQ(r.retiradas[i].entradaId, c.esperadas[i].entradaId) << i;
            EXPECT_EQ(r.retiradas[i].gradeId, c.esperadas[i].gradeId) << i;
            EXPECT_DOUBLE_EQ(r.retiradas[i].quantidade, c.esperadas[i].quantidade) << i;
        }
        ASSERT_EQ(r.faltas.size(), c.faltas.size());
        for (int i = 0; i < r.faltas.size(); ++i) {
            EXPECT_EQ(r.faltas[i].gradeId, c.faltas[i].gradeId);
            EXPECT_DOUBLE_EQ(r.faltas[i].quantidade, c.faltas[i].quantidade);
        }
    }
    // A line that makes 0 parts has a unit need of 0, not an infinite one.
    EXPECT_DOUBLE_EQ(necessidadeUnitaria(5, 0), 0);
}

// The worked example on the database: an order making 100 parts allots 60 sheets of entry line L1
// and 40 of L2, and 5 cans of paint; another appointment already took 40 of L1.
class ConsumoDoApontamento : public BaseTerceiros {
protected:
    // Keys of the two entry lines and of the earlier appointment. They are fixed so that the SQL
    // and the expectations can name the same rows.
    static constexpr long klL1 = 30, klL2 = 31, klOutro = 90;
    long ordem = 0, controleId = 0;

    void SetUp() override
    {
        // This override hides the base one, so the base setup has to be called here, before the
        // helpers below add their rows.
        BaseTerceiros::SetUp();
        entrada(30, QStringLiteral("2024-05-06"), t::klNaturezaRemessa, 7, QStringLiteral("5001"), QString());
        linha(klL1, 30, t::klProdutoChapa, 60, t::klNaturezaRemessa);
        entrada(31, QStringLiteral("2024-05-07"), t::klNaturezaRemessa, 7, QStringLiteral("5002"), QString());
        linha(klL2, 31, t::klProdutoChapa, 40, t::klNaturezaRemessa);
        long produzir = 0;
        ordem = ordemComProduto(produzir);
        // Sets the quantity to make to 100, the divisor of the unit needs: 0.6 sheet from L1, 0.4
        // from L2 and 0.05 can of paint for each part.
        sql("UPDATE TerOrdemProdutoProduzir SET Quantidade = 100 WHERE TerOrdemProdutoProduzirID = ?",
            {qlonglong(produzir)});
        sql("INSERT INTO TerOrdemProdutoTerceiro (TerOrdemProdutoTerceiroID, TerOrdemProdutoProduzirID, ProdutoID, "
            "TransacaoProdutoID, QuantidadeUtilizar) VALUES (1, ?, 1, ?, 60), (2, ?, 1, ?, 40)",
            {qlonglong(produzir), qlonglong(klL1), qlonglong(produzir), qlonglong(klL2)});
        sql("INSERT INTO TerOrdemProdutoProprio (TerOrdemProdutoProprioID, TerOrdemProdutoProduzirID, ProdutoID, "
            "QuantidadePropria) VALUES (1, ?, 3, 5)",
            {qlonglong(produzir)});
        controle(ordem, klSituacaoEmProducao);
        // The key is worked out here, not returned by the helper, so it has to agree with the
        // number that controle gives the order's control.
        controleId = ordem + 500;
        // Made for another product, so it does not count against this one's quantity to make.
        sql("INSERT INTO TerControleProducaoApontamento (TerControleProducaoApontamentoID, TerControleProducaoID, "
            "ProdutoID, QuantidadeProduzida, DataProducao) VALUES (?, ?, 3, 1, '2024-05-13')",
            {qlonglong(klOutro), qlonglong(controleId)});
        // Takes 40 of the 60 sheets of L1, leaving the 20 that the expected amounts below start
        // from.
        sql("INSERT INTO TerControleProdutoTerceiro (TerControleProdutoTerceiroID, TerControleProducaoApontamentoID, "
            "ProdutoID, TransacaoProdutoEntradaID, QuantidadeTerceiro) VALUES (90, ?, 1, ?, 40)",
            {qlonglong(klOutro), qlonglong(klL1)});
    }

    // An appointment with no key yet, which the save treats as new. Tests that save it again must
    // keep the same object, because the save puts the key in it. Times are four digits without a
    // colon.
    DadosApontamento novo(double quantidade)
    {
        return DadosApontamento{.controleId = controleId,
                                .ordemId = ordem,
                                .responsavelId = t::klCliente,
                                .centroCustoId = 1,
                                .data = QDate(2024, 5, 14),
                                .horaInicio = QStringLiteral("0815"),
                                .horaTermino = QStringLiteral("1005"),
                                .produtoId = t::klProdutoPeca,
                                .quantidade = quantidade};
    }
    // Sums the rows because one appointment may draw on the same entry line more than once, as the
    // repeated-entry case of the table shows.
    double tirado(long apontamento, long entrada)
    {
        return numero("SELECT SUM(QuantidadeTerceiro) FROM TerControleProdutoTerceiro WHERE "
                      "TerControleProducaoApontamentoID = ? AND TransacaoProdutoEntradaID = ?",
                      {qlonglong(apontamento), qlonglong(entrada)});
    }
};

TEST_F(ConsumoDoApontamento, ExemploDoCalculoGravado)
{
    DadosApontamento a = novo(50);
    // The second argument is the quantity to make, the ceiling that LimiteDaQuantidade tests.
    const comum::Resultado r = gravarApontamento(a, 100, 1);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.mensagem, QStringLiteral("Gravação efetuada com êxito."));
    ASSERT_GT(a.id, 0);
    // 50 parts need 30 from L1, which has only 20; the other 10 are added to the 20 needed from
    // L2.
    EXPECT_DOUBLE_EQ(tirado(a.id, klL1), 20);
    EXPECT_DOUBLE_EQ(tirado(a.id, klL2), 30);
    const QList<ConsumoTerceiro> terceiros = consumoTerceiros(a.id);
    ASSERT_EQ(terceiros.size(), 2);
    EXPECT_EQ(terceiros[0].notaFiscal, QStringLiteral("5001"));
    EXPECT_EQ(terceiros[1].descricao, QStringLiteral("Chapa de aço 2 mm"));
    const QList<ConsumoProprio> proprios = consumoProprios(a.id);
    ASSERT_EQ(proprios.size(), 1);
    // Own material is pro-rated with no entry line behind it: 5 / 100 x 50 = 2.5.
    EXPECT_DOUBLE_EQ(proprios[0].quantidade, 2.5);
    const auto lido = lerApontamento(a.id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->horaInicio, QStringLiteral("0815"));
    EXPECT_DOUBLE_EQ(lido->quantidade, 50);
    // L1 is now used up, L2 keeps 10.
    EXPECT_DOUBLE_EQ(disponivelParaConsumo(terceiros[1].id), 40);
}

TEST_F(ConsumoDoApontamento, LimiteDaQuantidade)
{
    DadosApontamento a = novo(100.01);
    comum::Resultado r = gravarApontamento(a, 100, 1);
    EXPECT_EQ(r.mensagem, ksQuantidadeAcimaProduzir);
    EXPECT_EQ(r.campo, QStringLiteral("txtQuantidadeProduzir"));
    // The one appointment left is the fixture's, so the refused save wrote none.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducaoApontamento"), 1);
    // 30 made, 10 still to make of 40: that appointment may go up to 40.
    a = novo(30);
    ASSERT_TRUE(gravarApontamento(a, 40, 1).ok);
    // With no appointment to leave out, the 30 already made count: 40 - 30 = 10. Passing the
    // appointment's own key leaves its 30 out, so it may be changed to anything up to 40. The
    // fixture's appointment on the same control is for another product and is not counted.
    EXPECT_DOUBLE_EQ(quantidadePermitida(controleId, t::klProdutoPeca, 0, 40, 0), 10);
    EXPECT_DOUBLE_EQ(quantidadePermitida(controleId, t::klProdutoPeca, 0, 40, a.id), 40);
    // The limit is inclusive: 40.01 is refused and exactly 40 is accepted.
    a.quantidade = 40.01;
    EXPECT_FALSE(gravarApontamento(a, 40, 1).ok);
    a.quantidade = 40;
    EXPECT_TRUE(gravarApontamento(a, 40, 1).ok);
}

TEST_F(ConsumoDoApontamento, FaltaDoClienteRecusaEDeixaTudoComoEstava)
{
    // 100 parts need 60 of L1 (20 left) and 40 of L2: 40 sheets are missing.
    DadosApontamento a = novo(100);
    const comum::Resultado r = gravarApontamento(a, 100, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.caixa, comum::Caixa::Erro);
    // L1 passes 40 on to L2, which then needs 80 and has 40. The message gives one total for the
    // product, with a decimal comma and five decimals.
    EXPECT_EQ(r.mensagem, QStringLiteral("Estoque do cliente insuficiente para este apontamento:\rCH2 - Chapa de aço "
                                         "2 mm: faltam 40,00000"));
    // The key must stay 0 after a refusal, or the next save of this object would look like a
    // change to a row that does not exist.
    EXPECT_EQ(a.id, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducaoApontamento"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProdutoTerceiro"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProdutoProprio"), 0);
}

TEST_F(ConsumoDoApontamento, CorrecaoManualFicaAteMudarAQuantidade)
{
    DadosApontamento a = novo(50);
    ASSERT_TRUE(gravarApontamento(a, 100, 1).ok);
    const QList<ConsumoTerceiro> antes = consumoTerceiros(a.id);
    ASSERT_EQ(antes.size(), 2);
    // L2 holds 40 with this row's 30: 41 is refused with the three-line box.
    comum::Resultado r = corrigirConsumoTerceiro(antes[1].id, 41, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Estoque Disponível inferior ao necessário.\r\r"
                                         "Estoque Disponível...................:                40,00000\r"
                                         "Quantidade Necessária............:               41,00000\r"
                                         "Estouro de Estoque...................:              -1,00000"));
    // 29.5 fits in the 40 available to this row. Both corrections differ from the calculated 30
    // and 2.5, so a recalculation would show.
    ASSERT_TRUE(corrigirConsumoTerceiro(antes[1].id, 29.5, 1).ok);
    ASSERT_TRUE(corrigirConsumoProprio(consumoProprios(a.id)[0].id, 3, 1).ok);

    // Changes only fields that play no part in the consumption. The quantity stays at 50, so the
    // save must leave the corrected rows alone.
    a.responsavelId = -2;
    a.horaTermino = QString();
    ASSERT_TRUE(gravarApontamento(a, 100, 1).ok);
    EXPECT_DOUBLE_EQ(tirado(a.id, klL2), 29.5);
    EXPECT_DOUBLE_EQ(consumoProprios(a.id)[0].quantidade, 3);
    EXPECT_TRUE(lerApontamento(a.id)->horaTermino.isEmpty());

    // A new quantity recalculates everything and drops the corrections. The appointment's own 20
    // of L1 are free again for the sum: 40 parts need 24 from L1, which gives 20, and L2 gives 16
    // + 4 = 20. The paint becomes 0.05 x 40 = 2.
    a.quantidade = 40;
    ASSERT_TRUE(gravarApontamento(a, 100, 1).ok);
    EXPECT_DOUBLE_EQ(tirado(a.id, klL1), 20);
    EXPECT_DOUBLE_EQ(tirado(a.id, klL2), 20);
    EXPECT_DOUBLE_EQ(consumoProprios(a.id)[0].quantidade, 2);
}

TEST_F(ConsumoDoApontamento, FaturadoGuardaOsVinculos)
{
    DadosApontamento a = novo(50);
    ASSERT_TRUE(gravarApontamento(a, 100, 1).ok);
    // Billed: the return line's key on the customer-goods rows, 0 for the labour.
    sql("UPDATE TerControleProdutoTerceiro SET TransacaoProdutoSaidaID = ? WHERE TerControleProducaoApontamentoID = ?",
        {qlonglong(t::klLinhaDez), qlonglong(a.id)});
    // A link of 0 still means billed; only NULL means not billed.
    sql("UPDATE TerControleProducaoApontamento SET TransacaoSaidaS = 0 WHERE TerControleProducaoApontamentoID = ?",
        {qlonglong(a.id)});
    // Counted again after each group of attempts. Deleting and reinserting the consumption on a
    // save would leave the right quantities but lose these links, which the sums alone would not
    // show.
    const QString ligados = QStringLiteral("SELECT COUNT(*) FROM TerControleProdutoTerceiro WHERE "
                                           "TransacaoProdutoSaidaID IS NOT NULL");
    EXPECT_EQ(numero(ligados), 2);

    a.quantidade = 45;
    comum::Resultado r = gravarApontamento(a, 100, 1);
    EXPECT_EQ(r.mensagem, ksApontamentoFaturadoQuantidade);
    a.quantidade = 50;
    // With the quantity back at 50, a new date is accepted on a billed appointment.
    a.data = QDate(2024, 5, 15);
    EXPECT_TRUE(gravarApontamento(a, 100, 1).ok);
    EXPECT_EQ(numero(ligados), 2);
    EXPECT_EQ(lerApontamento(a.id)->data, QDate(2024, 5, 15));

    const QList<ConsumoTerceiro> l = consumoTerceiros(a.id);
    // The quantity of 1 is well within the stock, so the refusal can only come from the billing.
    EXPECT_EQ(corrigirConsumoTerceiro(l[0].id, 1, 1).mensagem, ksApontamentoFaturadoConsumo);
    EXPECT_EQ(excluirConsumoTerceiro(l[0].id, 1).mensagem, ksApontamentoFaturadoConsumo);
    EXPECT_EQ(excluirConsumoProprio(consumoProprios(a.id)[0].id, 1).mensagem, ksApontamentoFaturadoConsumo);
    EXPECT_EQ(excluirApontamento(a.id, 1).mensagem, ksApontamentoFaturado);
    EXPECT_EQ(numero(ligados), 2);
    EXPECT_DOUBLE_EQ(tirado(a.id, klL2), 30);
}

TEST_F(ConsumoDoApontamento, FalhaNoMeioNaoDeixaMeiaGravacao)
{
    DadosApontamento a = novo(50);
    tesouraria::teste::FalhasConexao falhas;
    // Makes the insert of the own materials fail, so a save without one transaction could leave
    // the appointment or its customer-goods rows behind.
    falhas.falharEm(QStringLiteral("INSERT INTO TerControleProdutoProprio"));
    tesouraria::teste::esperarErroBanco(roteiro());
    EXPECT_FALSE(gravarApontamento(a, 100, 1).ok);
    falhas.devolver();
    EXPECT_EQ(a.id, 0);
    // The counts of 1 are the fixture's own rows; a partial save would make them 2.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProducaoApontamento"), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TerControleProdutoTerceiro"), 1);
}

} // namespace

// The stock and management reports on the fixture of apoio_estoque.h: each report's rows and
// sums against figures worked by hand, and the stock columns against the stock routines.
#include "reports/telas/tests/apoio_estoque.h"

#include "calc/estoque.h"
#include "calc/estoque_terceiros.h"
#include "reports/analise_trimestral.h"
#include "reports/composicao_relatorio.h"
#include "reports/inventario_custo_medio.h"
#include "reports/inventario_relatorio.h"
#include "reports/margem_lucro.h"
#include "reports/producao_anual.h"

#include <QMap>

namespace {

using relatorios::teste::colunaDe;
using relatorios::teste::TesteEstoque;

// Row of the product with the code, by column: the numbers to cents.
QMap<QString, QStringList> porCodigo(const report::Dados& d, const QString& codigo, const QStringList& colunas)
{
    // Each code gets its values in the order of colunas, so an expected list must follow that
    // order. A code on two rows would have both rows' values appended to one longer list, and a
    // comparison with a single row's figures would then fail.
    QMap<QString, QStringList> r;
    const QStringList codigos = colunaDe(d, codigo);
    for (const QString& c : colunas) {
        const QStringList valores = colunaDe(d, c);
        for (int i = 0; i < codigos.size(); ++i) r[codigos[i]] << valores[i];
    }
    return r;
}

// Fixture for all the tests here. It adds to the shared stock fixture a count of what a report
// leaves behind in its work table.
class RelatoriosEstoque : public TesteEstoque {
protected:
    // Counts the rows of the whole table, whatever workstation they belong to. The name goes
    // straight into the SQL text, so pass only literal table names.
    long linhasTrabalho(const char* tabela)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
    }
};

// Covers the average cost report: last purchase, means over the window, order, filter text and an
// empty result. The means are plain, one share per purchase line, and the total is the mean of the
// line totals, not quantity times mean. For P-001, 50 at 2,20 and 10 at 1,90 give (2,20 + 1,90) /
// 2 = 2,05 and (110 + 19) / 2 = 64,50.
TEST_F(RelatoriosEstoque, CustoMedioUltimaEntradaEMediasDaJanela)
{
    // The second argument is the right to write: 1 lets the report fill its work table, while 0
    // makes it refuse, as the last test shows.
    const relatorios::InventarioCustoMedio r =
        relatorios::msImprimirCustoMedio({0, false, QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024")}, 1);
    ASSERT_TRUE(r.resultado.ok);
    EXPECT_EQ(r.filtro, QStringLiteral("Filtro: Todos os grupos."));
    const QStringList colunas{"QuantidadeUltimaCompra", "ValorUnitarioUltimaCompra", "ValorUnitarioMedio",
                              "ValorTotalUltimaCompra", "ValorTotalMedio"};
    const auto linhas = porCodigo(r.dados, QStringLiteral("Codigo"), colunas);
    const QMap<QString, QStringList> esperado{
        // the entry of the highest number up to the end (29/02), not the April one nor the other unit's
        {"P-001", {"10.00", "1.90", "2.05", "19.00", "64.50"}},
        // number 9 (05/01) is the last although number 2 (15/01) is later; its first line only;
        // plain means: (0,80 + 0,70 + 9,00) / 3 and (160 + 70 + 45) / 3
        {"P-002", {"100.00", "0.70", "3.50", "70.00", "91.67"}},
        {"T-001", {"4.00", "60.00", "60.00", "240.00", "240.00"}},
        {"T-002", {"0.00", "0.00", "0.00", "0.00", "0.00"}}, // never bought
        {"K-001", {"0.00", "0.00", "0.00", "0.00", "0.00"}},
    };
    // The loop runs over the expected codes, so other products of the fixture do not matter. A
    // code absent from the report yields an empty list and fails the comparison instead of
    // stopping the test.
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        EXPECT_EQ(linhas.value(it.key()), *it) << it.key().toStdString();
    EXPECT_FALSE(linhas.contains(QStringLiteral("A-001"))); // no unit of measure
    // By description: the kits, then the screw, the nut and the paints.
    QStringList meus;
    // Keeps only the codes this test knows, so that further fixture products cannot disturb the
    // check of the order. K-002 is named apart because it has no entry in esperado.
    for (const QString& c : colunaDe(r.dados, QStringLiteral("Codigo")))
        if (esperado.contains(c) || c == QLatin1String("K-002")) meus << c;
    EXPECT_EQ(meus, (QStringList{"K-001", "K-002", "P-001", "P-002", "T-001", "T-002"}));
    // The two dates play different parts in the heading: the first opens the window of purchases,
    // the second is the date of the stock.
    EXPECT_EQ(relatorios::gfDataBaseCustoMedio({0, false, "01/01/2024", "31/03/2024"}),
              QStringLiteral("Data Base: Entrada de Itens: 01/01/2024  e  Estoque: 31/03/2024"));
    // The run must leave no rows of its own in the work table. The fixture starts with none there,
    // so the count over all workstations has to be zero.
    EXPECT_EQ(linhasTrabalho("RelatorioCustoMedio"), 0);

    // The filter carries only the id 302, so the group name in the text has to be found by the
    // report itself. T-002, listed with zeros in the first run, is absent from this one.
    const relatorios::InventarioCustoMedio tintas =
        relatorios::msImprimirCustoMedio({302, true, QStringLiteral("01/01/2024"), QStringLiteral("31/03/2024")}, 1);
    EXPECT_EQ(tintas.filtro, QStringLiteral("Filtro: Grupo: Tintas Goiânia"));
    EXPECT_EQ(colunaDe(tintas.dados, QStringLiteral("Codigo")), QStringList{"T-001"});
    // A subgroup that exists but has no products. The report then gives no rows, and its filter
    // text stops at the prefix without naming the group.
    executar("INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, UnidadeOperacionalID) "
             "VALUES (303, 300, 'Sem produtos', 7)");
    const relatorios::InventarioCustoMedio nada =
        relatorios::msImprimirCustoMedio({303, false, "01/01/2024", "31/03/2024"}, 1);
    EXPECT_EQ(nada.filtro, QStringLiteral("Filtro:"));
    EXPECT_EQ(nada.dados.quantidadeLinhas(), 0);
}

// Builds the filter the inventory tests start from. The order by reference matters, since the
// tests compare whole columns by position. The initial date is filled in only for the average, the
// one base that has a window of purchases.
relatorios::FiltroInventario inventario(relatorios::BaseValorInventario base, const char* data = "31/03/2024")
{
    relatorios::FiltroInventario f;
    f.base = base;
    f.textoFinal = QString::fromLatin1(data);
    if (base == relatorios::BaseValorInventario::Medio) f.textoValorInicial = QStringLiteral("01/01/2024");
    f.ordem = relatorios::OrdemInventario::Referencia;
    return f;
}

// Runs the same stock through the three ways of valuing it. Here the total is quantity times unit
// value, unlike the average cost report: 117 × 2,05 = 239,85 for P-001. The last purchase also
// goes by date and not by entry number, so P-002 is worth 0,80 (15/01) here and 0,70 (05/01)
// there.
TEST_F(RelatoriosEstoque, InventarioNasTresBasesComOEstoqueDasRotinas)
{
    using B = relatorios::BaseValorInventario;
    // unitarios and totais hold one value per product in the order P-001, P-002, T-001. apuracao
    // is the ending of the filter text, with its leading space.
    struct Caso {
        B base;
        QStringList unitarios;
        QStringList totais;
        const char* apuracao;
    };
    // Stock on 31/03/2024: 117, 155 and 7.
    const Caso casos[] = {
        {B::Venda, {"2.50", "1.20", "89.90"}, {"292.50", "186.00", "629.30"}, " Apuração: Valor de Venda"},
        // The last purchase up to the date (29/02, 15/01, 29/02), not the highest price (2,20 and 9,00).
        {B::UltimaEntrada,
         {"1.90", "0.80", "60.00"},
         {"222.30", "124.00", "420.00"},
         " Apuração: Último Valor de Entrada"},
        // The purchases from 01/01 up to the balance date: April's 1,80 stays out.
        {B::Medio,
         {"2.05", "3.50", "60.00"},
         {"239.85", "542.50", "420.00"},
         " Apuração: Valor de Médio apartir de 01/01/2024"},
    };
    // Codes and quantities must be the same in each pass, because the base changes only the
    // values.
    for (const Caso& c : casos) {
        const relatorios::Inventario r = relatorios::msImprimirInventario(inventario(c.base), 1);
        ASSERT_TRUE(r.resultado.ok);
        EXPECT_EQ(colunaDe(r.dados, "Codigo"), (QStringList{"P-001", "P-002", "T-001"}));
        EXPECT_EQ(colunaDe(r.dados, "QuantidadeAtual"), (QStringList{"117.00", "155.00", "7.00"}));
        EXPECT_EQ(colunaDe(r.dados, "ValorReais"), c.unitarios) << c.apuracao;
        EXPECT_EQ(colunaDe(r.dados, "ValorTotal"), c.totais) << c.apuracao;
        // With no third party chosen, two spaces follow the colon. The ending has accents and is
        // held as a plain char string, hence the conversion from UTF-8.
        EXPECT_EQ(r.filtro, QStringLiteral("Filtro:  Todos os níveis de estoque,  Produtos: Todos,  todos os grupos.")
                                + QString::fromUtf8(c.apuracao));
    }
    const relatorios::Inventario r = relatorios::msImprimirInventario(inventario(B::Venda), 1);
    EXPECT_EQ(colunaDe(r.dados, "Simbologia"), (QStringList{"PÇ", "PÇ", "L"}));
    EXPECT_EQ(colunaDe(r.dados, "ClassificacaoNcm"), (QStringList{"73181500", "73181500", "32091010"}));
    // Ties rows 0, 1 and 2 to the product ids 1001 to 1003, which holds only while the report is
    // ordered by reference. The quantity shown must equal what the stock routine gives for the
    // same day.
    for (const auto& [id, linha] : {std::pair{1001L, 0}, {1002L, 1}, {1003L, 2}})
        EXPECT_DOUBLE_EQ(r.dados.valor(linha, "QuantidadeAtual").toDouble(),
                         gfCalcularEstoqueAteData(id, QDate(2024, 3, 31)));
    EXPECT_EQ(linhasTrabalho("RelatorioProduto"), 0);

    // The goods held by the supplier, as the third-party routine counts them.
    relatorios::FiltroInventario terceiro = inventario(B::Venda);
    // The third party changes what is counted: the goods that party holds instead of the stock
    // itself. P-001 falls from 117 to 12, and products it holds none of stay listed with zero. The
    // name is set along with the id because the filter text opens with it.
    terceiro.terceiroId = 701;
    terceiro.textoTerceiro = QStringLiteral("Distribuidora Goiânia Ltda");
    const relatorios::Inventario t = relatorios::msImprimirInventario(terceiro, 1);
    EXPECT_EQ(colunaDe(t.dados, "QuantidadeAtual"), (QStringList{"12.00", "0.00", "0.00"}));
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueTerceiroAteData(701, 1001, QDate(2024, 3, 31)), 12);
    EXPECT_TRUE(t.filtro.startsWith(QStringLiteral("Filtro: Distribuidora Goiânia Ltda - Todos os níveis")));
}

// Covers the level filters, the option for positive stock only, the reference range and the order
// by value. The limits in the fixture are minimum 10 and maximum 100 for P-001, 50 and 80 for
// P-002, and 0 and 0 for T-001, where a maximum of 0 means there is none.
TEST_F(RelatoriosEstoque, InventarioNiveisFaixaPositivosEOrdem)
{
    using B = relatorios::BaseValorInventario;
    using N = relatorios::NivelInventario;
    struct Caso {
        const char* data;
        N nivel;
        bool positivos;
        QStringList codigos;
    };
    // On 20/12/2023: 100 (its maximum), 0 and 10; on 31/03/2024: 117, 155 and 7.
    const Caso casos[] = {
        {"20/12/2023", N::AcimaMaximo, false, {}},                 // equal to the maximum stays out
        {"31/03/2024", N::AcimaMaximo, false, {"P-001", "P-002"}}, // no maximum: out
        {"20/12/2023", N::AbaixoMinimo, false, {"P-002"}},
        {"20/12/2023", N::Todos, false, {"P-001", "P-002", "T-001"}}, // 0 is listed
        {"20/12/2023", N::Todos, true, {"P-001", "T-001"}},
        {"01/01/2020", N::Todos, false, {"P-001", "P-002", "T-001"}}, // before any movement: zeros
    };
    // Both limits are compared strictly. On 20/12/2023 P-001 has 100 against a maximum of 100 and
    // is not above it, while P-002 has 0 against a minimum of 50 and is below it. The date, level
    // and codes identify a failing case.
    for (const Caso& c : casos) {
        relatorios::FiltroInventario f = inventario(B::Venda, c.data);
        f.nivel = c.nivel;
        f.somenteMaiorZero = c.positivos;
        EXPECT_EQ(colunaDe(relatorios::msImprimirInventario(f, 1).dados, "Codigo"), c.codigos)
            << c.data << " " << int(c.nivel);
    }
    // All the filters at once. T-001 lies within the reference range but falls out by its subgroup
    // and for want of a maximum. The order by value is ascending: P-002 at 1,20 (186,00 in all)
    // comes before P-001 at 2,50 (292,50 in all).
    relatorios::FiltroInventario f = inventario(B::Venda);
    f.subGrupoId = 301;
    f.referenciaInicial = QStringLiteral("P-001");
    f.referenciaFinal = QStringLiteral("T-999");
    f.nivel = N::AcimaMaximo;
    f.ordem = relatorios::OrdemInventario::ValorProduto;
    const relatorios::Inventario r = relatorios::msImprimirInventario(f, 1);
    EXPECT_EQ(colunaDe(r.dados, "Codigo"), (QStringList{"P-002", "P-001"}));
    EXPECT_EQ(r.filtro, QStringLiteral("Filtro:  Níveis de estoque acima do permitido,  Produtos: P-001 à T-999,  "
                                       "grupo: Parafusos e Porcas Apuração: Valor de Venda"));
    // The heading writes the balance date out in words, taken from the final date of the filter.
    EXPECT_EQ(relatorios::gfSituacaoInventario(f), QStringLiteral("Situação existente em 31 de março de 2024"));
}

// Covers the margin report, whose means are weighted by quantity: P-001 costs 129 / 60 = 2,15 here
// against the plain 2,05 of the average cost report. The percentage is the difference over the
// selling price, worked on figures already rounded to cents: 2,07 / 4,22 gives 49,05, while the
// unrounded means would give 49,08.
TEST_F(RelatoriosEstoque, MargemComMediasPorUnidadeEODiaInicial)
{
    const relatorios::MargemLucro r =
        relatorios::msImprimirMargemLucro({QStringLiteral("15/01/2024"), QStringLiteral("31/03/2024"), false}, 1);
    ASSERT_TRUE(r.resultado.ok);
    EXPECT_EQ(r.filtro, QStringLiteral("Filtro: Período entre: 15/01/2024 e 31/03/2024"));
    const auto linhas = porCodigo(r.dados, "Codigo",
                                  {"CustoUnitarioMedio", "QuantidadeComprada", "VendaUnitarioMedio",
                                   "QuantidadeVendida", "Media", "Percentual"});
    // P-002 shows only the 200 bought at 0,80 on 15/01, because the purchase of 05/01 falls before
    // the window.
    const QMap<QString, QStringList> esperado{
        // bought 15/01 (the first day counts) 50 @ 2,20 and 29/02 10 @ 1,90: 129 / 60; sold 30 @ 4,00,
        // 10 @ 5,00 on the last day and 5 @ 4,00 as another exit: 190 / 45
        {"P-001", {"2.15", "60.00", "4.22", "45.00", "2.07", "49.05"}},
        {"P-002", {"0.80", "200.00", "1.50", "150.00", "0.70", "46.67"}},
        {"T-001", {"60.00", "4.00", "90.71", "7.00", "30.71", "33.86"}},
        {"T-002", {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
    };
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        EXPECT_EQ(linhas.value(it.key()), *it) << it.key().toStdString();
    // The kits are left out of the order check. A-001 is listed here, although the average cost
    // report drops it for having no unit of measure.
    QStringList ordem;
    for (const QString& c : colunaDe(r.dados, "Codigo"))
        if (c.startsWith('P') || c.startsWith('T') || c.startsWith('A')) ordem << c;
    EXPECT_EQ(ordem, (QStringList{"A-001", "P-001", "P-002", "T-001", "T-002"}));

    // Bought and never sold: the difference is negative and the share 0.
    const relatorios::MargemLucro s = relatorios::msImprimirMargemLucro({"01/04/2024", "30/04/2024", true}, 1);
    // The percentage divides by the selling price, so a product without sales has no divisor and
    // must show 0,00. The difference is still worked out as 0 - 1,80.
    EXPECT_EQ(porCodigo(s.dados, "Codigo", {"CustoUnitarioMedio", "VendaUnitarioMedio", "Media", "Percentual"})
                  .value("P-001"),
              (QStringList{"1.80", "0.00", "-1.80", "0.00"}));
    // With the last field of the filter true, a product with no movement in the period is dropped.
    // With false, as in the first run, T-002 is listed with zeros.
    EXPECT_FALSE(colunaDe(s.dados, "Codigo").contains("T-002"));
    EXPECT_EQ(linhasTrabalho("RelatorioMargemLucro"), 0);
}

// Covers the yearly output by month. The rows come in descending order of the year's total, and
// CurvaABC is each row's share of the sum of the listed rows: 160 / (160 + 40 + 7) = 77,29%.
// Restricting the subgroup therefore changes the shares, and a product alone in the list gets 100.
TEST_F(RelatoriosEstoque, SaidasAnuaisPorMesComCurvaABC)
{
    relatorios::FiltroProducaoAnual f;
    f.ano = 2024;
    f.somenteControlados = true;
    f.ordem = relatorios::OrdemProducaoAnual::CurvaABC;
    // quantidade chooses between units and money, outras adds the exits that are not sales, and
    // subGrupo 0 means all. The lists follow the order of codigos, so they change places when the
    // ranking does.
    struct Caso {
        bool quantidade;
        bool outras;
        long subGrupo;
        QStringList codigos;
        QStringList fevereiro, marco, dezembro, total, curva;
    };
    const Caso casos[] = {
        // 31/12/2023 and 01/01/2025 stay out; 29/02 counts in February
        {true,
         false,
         0,
         {"P-002", "P-001", "T-001"},
         {"0.00", "0.00", "1.00"},
         {"150.00", "40.00", "6.00"},
         {"10.00", "0.00", "0.00"},
         {"160.00", "40.00", "7.00"},
         {"77.29", "19.32", "3.38"}},
        {true,
         true,
         0,
         {"P-002", "P-001", "T-001"},
         {"0.00", "0.00", "1.00"},
         {"150.00", "45.00", "6.00"},
         {"10.00", "0.00", "0.00"},
         {"160.00", "45.00", "7.00"},
         {"75.47", "21.23", "3.30"}},
        {false,
         false,
         0,
         {"T-001", "P-002", "P-001"},
         {"95.00", "0.00", "0.00"},
         {"540.00", "225.00", "170.00"},
         {"0.00", "15.00", "0.00"},
         {"635.00", "240.00", "170.00"},
         {"60.77", "22.97", "16.27"}},
        {true, false, 302, {"T-001"}, {"1.00"}, {"6.00"}, {"0.00"}, {"7.00"}, {"100.00"}},
    };
    // The same filter serves all the cases, so each pass sets all three fields that vary. Counting
    // other exits takes P-001 from 40 to 45 in March and shifts all the shares: 160 / 212 =
    // 75,47%. In money T-001 leads with 635 of 1045.
    for (const Caso& c : casos) {
        f.quantidade = c.quantidade;
        f.considerarOutras = c.outras;
        f.subGrupoId = c.subGrupo;
        const relatorios::ProducaoAnual r = relatorios::msImprimirProducaoAnual(f, 1);
        ASSERT_TRUE(r.resultado.ok);
        SCOPED_TRACE(c.codigos.join(' ').toStdString());
        EXPECT_EQ(colunaDe(r.dados, "Referencia"), c.codigos);
        EXPECT_EQ(colunaDe(r.dados, "Fevereiro"), c.fevereiro);
        EXPECT_EQ(colunaDe(r.dados, "Marco"), c.marco);
        EXPECT_EQ(colunaDe(r.dados, "Dezembro"), c.dezembro);
        EXPECT_EQ(colunaDe(r.dados, "Total"), c.total);
        EXPECT_EQ(colunaDe(r.dados, "CurvaABC"), c.curva);
    }
    // The last case left subgroup 302 in the filter, so it is cleared before the general title is
    // checked.
    f.subGrupoId = 0;
    f.textoSubGrupo.clear();
    EXPECT_EQ(relatorios::msImprimirProducaoAnual(f, 1).titulo,
              QStringLiteral("RELATÓRIO DE SAIDAS DE ITENS DE ESTOQUE DO ANO DE 2024"));
    // The text still says NÃO for the other exits because the last case of the loop left that
    // field false. The spaces at the end belong to the expected text.
    f.subGrupoId = 302;
    f.textoSubGrupo = QStringLiteral("Tintas Goiânia");
    f.somenteExibidos = true;
    EXPECT_EQ(relatorios::msImprimirProducaoAnual(f, 1).filtro,
              QStringLiteral("Considera Outras Saídas: NÃO    Subgrupo de Produto: Tintas Goiânia    Somente Produtos "
                             "Exibidos em Vendas: SIM    "));
    EXPECT_EQ(linhasTrabalho("RelatorioMensalProduto"), 0);
    // Short years are completed from 2000: 9 becomes 2009 and 123 becomes 2123. Four digits stay
    // as typed.
    for (const auto& [digitado, ano] : {std::pair{"9", "2009"}, {"15", "2015"}, {"123", "2123"}, {"2024", "2024"}})
        EXPECT_EQ(relatorios::gfCompletarAno(QString::fromLatin1(digitado)), QString::fromLatin1(ano));
}

// Covers the three months that start at the one typed, across the turn of the year and up to
// 29/02. The Med columns divide the total by three even when a month has no movement: P-001 bought
// 660 in all, 220 a month.
TEST_F(RelatoriosEstoque, AnaliseTrimestralDaViradaDoAnoAteFevereiroBissexto)
{
    relatorios::FiltroAnaliseTrimestral f;
    f.textoMes = QStringLiteral("12/2023");
    const relatorios::AnaliseTrimestral r = relatorios::msImprimirAnaliseTrimestral(f, 1);
    ASSERT_TRUE(r.resultado.ok);
    EXPECT_EQ(r.titulosMeses[0], QStringLiteral("01/12/2023 à 31/12/2023"));
    EXPECT_EQ(r.titulosMeses[1], QStringLiteral("01/01/2024 à 31/01/2024"));
    EXPECT_EQ(r.titulosMeses[2], QStringLiteral("01/02/2024 à 29/02/2024"));
    EXPECT_EQ(r.filtro, QStringLiteral("Filtro:  Análise em  Quantidade Referente ao Período de 01/12/2023 à "
                                       "29/02/2024"));
    const QStringList colunas{"PriVenda",
                              "PriCompra",
                              "SegVenda",
                              "SegCompra",
                              "TriVenda",
                              "TriCompra",
                              "TotVenda",
                              "TotCompra",
                              "MedVenda",
                              "MedCompra",
                              "QuantidadeEstoqueAtual",
                              "ValorEstoqueAtual"};
    // The report mixes two scopes. The 550 bought of P-001 in January are 50 of this unit and 500
    // of another, yet the stock of 157 leaves those 500 out. The stock value is at the selling
    // price: 157 × 2,50 = 392,50.
    const auto linhas = porCodigo(r.dados, "CodigoProduto", colunas);
    const QMap<QString, QStringList> esperado{
        // January's purchases of every unit, the stock of this one on 29/02
        {"P-001",
         {"3.00", "100.00", "0.00", "550.00", "0.00", "10.00", "3.00", "660.00", "1.00", "220.00", "157.00", "392.50"}},
        {"P-002",
         {"0.00", "0.00", "0.00", "305.00", "0.00", "0.00", "0.00", "305.00", "0.00", "101.67", "305.00", "366.00"}},
        {"T-001",
         {"0.00", "10.00", "0.00", "0.00", "1.00", "4.00", "1.00", "14.00", "0.33", "4.67", "13.00", "1168.70"}},
        {"T-002", {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
    };
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        EXPECT_EQ(linhas.value(it.key()), *it) << it.key().toStdString();
    // The stock column belongs to the last day of the third month, so it must agree with the stock
    // routine on 29/02.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAteData(1001, QDate(2024, 2, 29)), 157);
    EXPECT_EQ(linhasTrabalho("RelatorioAnaliseACV"), 0);

    // The same quarter in money with IPI, narrowed to a subgroup and a supplier. For P-001 the
    // purchases add up to 220 + 5105 + 19 = 5344, the 19 being February's 10 at 1,90, and a third
    // of that is 1781,33.
    f.reais = true;
    f.ipi = true;
    f.subGrupoId = 301;
    f.textoSubGrupo = QStringLiteral("Parafusos e Porcas");
    f.fornecedorId = 701;
    f.textoFornecedor = QStringLiteral("Distribuidora Goiânia Ltda");
    const relatorios::AnaliseTrimestral reais = relatorios::msImprimirAnaliseTrimestral(f, 1);
    // December 200 + IPI 20; January 110 + 4.995 (the other unit's); stock 157 × 2,50 × 1,10
    EXPECT_EQ(porCodigo(reais.dados, "CodigoProduto",
                        {"PriVenda", "PriCompra", "SegCompra", "TotCompra", "MedCompra", "ValorEstoqueAtual"})
                  .value("P-001"),
              (QStringList{"12.00", "220.00", "5105.00", "5344.00", "1781.33", "431.75"}));
    // T-001 belongs to subgroup 302, so the filter on 301 removes it.
    EXPECT_FALSE(colunaDe(reais.dados, "CodigoProduto").contains("T-001"));
    EXPECT_TRUE(reais.filtro.endsWith(QStringLiteral(" - Subgrupo do Produto: Parafusos e Porcas - Fornecedor: "
                                                     "Distribuidora Goiânia Ltda")));
}

// Covers the composition report in its two layouts: the tree drawn with text and dashes, and the
// table with stock figures.
TEST_F(RelatoriosEstoque, ComposicaoEmArvoreEComEstoque)
{
    const relatorios::ComposicaoProdutos r = relatorios::msImprimirComposicao({}, 1);
    ASSERT_TRUE(r.resultado.ok);
    const QString s(12, ' ');
    // This list and the two after it describe the same eleven rows, so position i in each is one
    // printed line. A product takes a row, each group heading the next, and its components follow.
    // Adding or removing a row means changing all three lists at the same place.
    const QStringList produto{"K-001 - Kit Fixação São Paulo",
                              s + QString(12, '-'),
                              "",
                              "",
                              s + QString(12, '-'),
                              "",
                              "K-002 - Kit Pintura Goiânia",
                              s + QString(12, '-'),
                              s + QString(12, '-'),
                              "",
                              ""};
    const QString traco = s + QString(28, '-');
    // K-002 gets the heading of the first group too, although no component follows it there.
    const QStringList grupo{"",
                            "Parafusos e Porcas",
                            traco,
                            traco,
                            "Tintas Goiânia",
                            traco,
                            "",
                            "Parafusos e Porcas",
                            "Tintas Goiânia",
                            traco,
                            traco};
    // The tree shows quantities with five decimals, a comma and the unit, all in one text.
    const QStringList composto{"",
                               "",
                               "Parafuso Sextavado (4,00000 PÇ)",
                               "Porca Inox (4,00000 PÇ)",
                               "",
                               "Tinta Acrílica Branca (0,50000 L)",
                               "",
                               "",
                               "",
                               "Tinta Acrílica Branca (2,00000 L)",
                               "Tinta Esmalte Goiânia (1,00000 L)"};
    EXPECT_EQ(colunaDe(r.dados, "NomeProduto"), produto);
    EXPECT_EQ(colunaDe(r.dados, "NomeSubGrupo"), grupo);
    EXPECT_EQ(colunaDe(r.dados, "NomeComposto"), composto);
    EXPECT_EQ(linhasTrabalho("RelatorioComposicao"), 0);

    // The subgroup selects the products, not their components: K-001 still shows T-001, which is
    // in subgroup 302, and K-002 is not listed.
    relatorios::FiltroComposicao f;
    f.comEstoque = true;
    f.subGrupoId = 301;
    f.textoSubGrupo = QStringLiteral("Parafusos e Porcas");
    const relatorios::ComposicaoProdutos e = relatorios::msImprimirComposicao(f, 1);
    EXPECT_EQ(e.filtro, QStringLiteral("Filtro: Todos os Produtos, Subgrupo: Parafusos e Porcas"));
    EXPECT_EQ(colunaDe(e.dados, "Codigo"), (QStringList{"K-001", "", "P-001", "P-002", "", "T-001"}));
    // Product and heading rows leave the figures empty, so an empty text marks a row without a
    // component and 0.00 is a real value. Quantities have two decimals here, not five.
    EXPECT_EQ(colunaDe(e.dados, "QtdeUtilizada"), (QStringList{"", "", "4.00", "4.00", "", "0.50"}));
    EXPECT_EQ(colunaDe(e.dados, "EstoqueMinimo"), (QStringList{"", "", "10.00", "50.00", "", "0.00"}));
    EXPECT_EQ(colunaDe(e.dados, "EstoqueMaximo"), (QStringList{"", "", "100.00", "80.00", "", "0.00"}));
    // The working date is 31/03/2024.
    EXPECT_EQ(colunaDe(e.dados, "EstoqueAtual"), (QStringList{"", "", "117.00", "155.00", "", "7.00"}));
}

// Covers the sharing of the work tables between workstations and the refusal when the user may not
// write.
TEST_F(RelatoriosEstoque, SoAsLinhasDestaEstacaoENenhumaSemDireitoDeGravar)
{
    // NumeroHD marks the workstation that owns a row. This one belongs to another, so the report
    // must neither show it nor delete it.
    executar("INSERT INTO RelatorioMargemLucro (Codigo, Descricao, NumeroHD, Sequencia) VALUES ('X', 'Outra', "
             "'OUTRA-ESTACAO', 1)");
    const relatorios::FiltroMargemLucro f{"15/01/2024", "31/03/2024", true};
    EXPECT_FALSE(colunaDe(relatorios::msImprimirMargemLucro(f, 1).dados, "Codigo").contains("X"));
    // One row and not zero: the run clears its own rows and leaves the foreign one alone.
    EXPECT_EQ(linhasTrabalho("RelatorioMargemLucro"), 1); // the other workstation's row stays
    // Without the right to write, the run is refused at its first statement and shows nothing.
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"),
                              ui::Resposta::Ok);
    // The expected message has to be registered before this call, because it is raised during the
    // run. The foreign row is still in the table, so an empty result also shows that a refused run
    // reads nothing from it.
    const relatorios::MargemLucro recusada = relatorios::msImprimirMargemLucro(f, 0);
    EXPECT_FALSE(recusada.resultado.ok);
    EXPECT_EQ(recusada.dados.quantidadeLinhas(), 0);
    // Nothing pending means that the expected message did appear.
    EXPECT_EQ(roteiro().pendentes(), 0);
    // The annual output too follows the screen's right, like every other report.
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"),
                              ui::Resposta::Ok);
    // The year is enough here, since the refusal comes before any filter could matter.
    relatorios::FiltroProducaoAnual anual;
    anual.ano = 2024;
    const relatorios::ProducaoAnual anualRecusada = relatorios::msImprimirProducaoAnual(anual, 0);
    EXPECT_FALSE(anualRecusada.resultado.ok);
    EXPECT_EQ(anualRecusada.dados.quantidadeLinhas(), 0);
    EXPECT_EQ(roteiro().pendentes(), 0);
}

} // namespace

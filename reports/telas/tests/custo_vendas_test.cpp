// Cost of goods sold over a period across the year end: stock values on the three bases, the
// purchases and sales of the current unit only, the cost and the result; the PDF with its sums.
#include "reports/telas/tests/apoio_movimento_estoque.h"

#include "calc/estoque.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/janelas.h"
#include "reports/custo_vendas.h"
#include "reports/telas/frmReCPr.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

using relatorios::BaseCustoVendas;
using relatorios::FiltroCustoVendas;

// Period 15/12/2023 to 15/01/2024, head office 7:
//   CAB-1 Cabo Flexível (sale price 25,00, shown on exits)
//     10/12/2023 purchase 10 x 10,00 + IPI 5,00      (before: opening stock 10)
//     20/12/2023 purchase 20 x 12,00 + IPI 12,00     252,00  unit value 24,00
//     28/12/2023 sale 8 x 25,00                      200,00
//     05/01/2024 purchase 5 x 11,00                   55,00  unit value 11,00
//     15/01/2024 16:00 sale 4 x 25,00                100,00  (the last day counts)
//     16/01/2024 sale 1 (after)
//     branch -2: purchase 100 x 1,00 on 15/12 and sale 50 x 30,00 on 02/01 (another unit: left out)
//   closing stock 10 + 20 + 5 - 8 - 4 = 23; purchases 307,00; sales 300,00
//   basis       unit   opening  closing  cost     result
//   highest     24,00  240,00   552,00    -5,00   305,00
//   average     17,50  175,00   402,50    79,50   220,50
//   sale price  25,00  250,00   575,00   -18,00   318,00
//   CHV-1 Chave de Fenda (12,00, not shown on exits): adjustment -3 on 01/01/2024, closing -3.
//   LUV-1 Luva Isolante (30,00): no movement, a row of zeros.
class CustoVendasTeste : public relatorios::teste::TesteEstoqueRelatorio {
protected:
    void SetUp() override
    {
        TesteEstoqueRelatorio::SetUp();
        produto(820, QStringLiteral("CAB-1"), QStringLiteral("Cabo Flexível"), 25, 802);
        produto(821, QStringLiteral("CHV-1"), QStringLiteral("Chave de Fenda"), 12, 801, 0);
        produto(822, QStringLiteral("LUV-1"), QStringLiteral("Luva Isolante"), 30, 802);
        movimento(1, QStringLiteral("2023-12-10"), 1, 820, 10, 10, 5);
        movimento(2, QStringLiteral("2023-12-20"), 1, 820, 20, 12, 12);
        movimento(3, QStringLiteral("2023-12-28"), 2, 820, 8, 25);
        movimento(4, QStringLiteral("2024-01-05"), 1, 820, 5, 11);
        movimento(5, QStringLiteral("2024-01-15 16:00:00"), 2, 820, 4, 25);
        movimento(6, QStringLiteral("2024-01-16"), 2, 820, 1, 25);
        movimento(7, QStringLiteral("2023-12-15"), 1, 820, 100, 1, 0, 0, -2);
        movimento(8, QStringLiteral("2024-01-02"), 2, 820, 50, 30, 0, 0, -2);
        acerto(1, QStringLiteral("2024-01-01"), 821, -3);
    }
    static FiltroCustoVendas periodo(BaseCustoVendas base, bool exibidos = true, long subGrupo = 0)
    {
        return {exibidos, base, QDate(2023, 12, 15), QDate(2024, 1, 15), subGrupo};
    }
};

TEST_F(CustoVendasTeste, ValoresPorBaseComComprasEVendasDaUnidade)
{
    struct Caso {
        BaseCustoVendas base;
        double unitario, inicial, final, custo, resultado;
    };
    const Caso casos[] = {{BaseCustoVendas::MaiorAquisicao, 24, 240, 552, -5, 305},
                          {BaseCustoVendas::ValorMedio, 17.5, 175, 402.5, 79.5, 220.5},
                          {BaseCustoVendas::ValorVenda, 25, 250, 575, -18, 318}};
    for (const Caso& c : casos) {
        const FiltroCustoVendas f = periodo(c.base);
        EXPECT_DOUBLE_EQ(relatorios::gfPegarValorUnitario(820, f), c.unitario);
        const relatorios::CustoVendas r = relatorios::msImprimirCustoVendas(f, 1);
        ASSERT_TRUE(r.resultado.ok);
        ASSERT_EQ(r.dados.quantidadeLinhas(), 2); // CHV-1 is not shown on exits
        const auto v = [&](int linha, const char* coluna) {
            return r.dados.valor(linha, QString::fromLatin1(coluna)).toDouble();
        };
        EXPECT_EQ(r.dados.valor(0, QStringLiteral("Referencia")).toString(), QStringLiteral("CAB-1"));
        EXPECT_DOUBLE_EQ(v(0, "ValorEstoqueInicial"), c.inicial);
        EXPECT_DOUBLE_EQ(v(0, "ValorCompras"), 307);
        EXPECT_DOUBLE_EQ(v(0, "ValorEstoqueFinal"), c.final);
        EXPECT_DOUBLE_EQ(v(0, "ValorCusto"), c.custo);
        EXPECT_DOUBLE_EQ(v(0, "ValorVenda"), 300);
        EXPECT_DOUBLE_EQ(v(0, "ValorResultado"), c.resultado);
        for (const char* coluna :
             {"ValorEstoqueInicial", "ValorCompras", "ValorEstoqueFinal", "ValorCusto", "ValorVenda", "ValorResultado"})
            EXPECT_DOUBLE_EQ(v(1, coluna), 0) << coluna;
    }
    // The closing quantity is the stock routine's.
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAteData(820, QDate(2024, 1, 15)), 23);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioAnaliseCMV")), 0);
}

TEST_F(CustoVendasTeste, EstoqueNegativoDaValorNegativoECustoSegue)
{
    const relatorios::CustoVendas r =
        relatorios::msImprimirCustoVendas(periodo(BaseCustoVendas::ValorVenda, false, 801), 1);
    ASSERT_EQ(r.dados.quantidadeLinhas(), 1);
    EXPECT_EQ(r.dados.valor(0, QStringLiteral("Referencia")).toString(), QStringLiteral("CHV-1"));
    EXPECT_DOUBLE_EQ(r.dados.valor(0, QStringLiteral("ValorEstoqueFinal")).toDouble(), -36);
    EXPECT_DOUBLE_EQ(r.dados.valor(0, QStringLiteral("ValorCusto")).toDouble(), 36);
    EXPECT_DOUBLE_EQ(r.dados.valor(0, QStringLiteral("ValorResultado")).toDouble(), -36);
    EXPECT_EQ(relatorios::gfFiltroCustoVendas(periodo(BaseCustoVendas::ValorMedio)),
              QStringLiteral("Filtro:  Período entre: 15/12/2023 a 15/01/2024 - Apuração do Estoque com Base no "
                             "Valor médio"));
}

TEST_F(CustoVendasTeste, TelaImprimeOResumoDeTodosOsItens)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmReCPr>();
    ui::teste::mostrar(&f);
    EXPECT_TRUE(f.chkExibir->isChecked());
    f.chkExibir->setChecked(false);
    f.optConsiderar[2]->setChecked(true);
    f.txtDataInicial->definirTexto(QStringLiteral("15/12/2023"));
    f.txtDataFinal->definirTexto(QStringLiteral("15/01/2024"));
    const QString caminho = esperarImpressao(QStringLiteral("cmv.pdf"));
    ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_TRUE(f.chkExibir->isVisibleTo(&f));
    // Sums: opening 250, purchases 307, closing 575 - 36 = 539, cost -18 + 36 = 18, sales 300, result 282.
    const QString texto = textoPdf(caminho);
    for (const char* marca : {"Análise do Custo de Mercadorias Vendidas por Itens", "Cabo Flexível", "Chave de Fenda",
                              "Luva Isolante", "Resumo", "539,00", "282,00", "-36,00", "Valor de Venda"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(marca))) << marca;
}

} // namespace

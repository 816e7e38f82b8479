// Stock-item list (orders, sub-group, cost centre, NCM) and the ranking of a leap February's exits
// by value and by quantity in the current unit; both PDFs.
#include "reports/telas/tests/apoio_movimento_estoque.h"

#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "reports/itens_estoque.h"
#include "reports/telas/frmRelIE.h"
#include "reports/telas/frmRelRI.h"
#include "reports/telas/quadro_registro.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

using relatorios::OrdemItensEstoque;

// MAR-1 Martelo de Unha 19,99 (Ferragens, NCM 82052000), SER-1 Serrote 45,50 (Ferragens, cost centre
// CC-B), TRE-1 Trena 10,00 (Elétricos), ABR-1 Abraçadeira 0,35 (Elétricos).
// February 2024 exits of the head office: MAR-1 3 x 19,99 on 01/02 and 2 x 19,99 on 29/02 at 23:00
// (5 and 99,95), SER-1 1 x 45,50, TRE-1 10 x 1,00 (a promotion: 10 and 10,00). Left out: a purchase
// of MAR-1, the branch's exit of ABR-1 and the exit of 01/03.
class ItensEstoqueTeste : public relatorios::teste::TesteEstoqueRelatorio {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the rows below build on its data, such as the unit 7
        // they refer to.
        TesteEstoqueRelatorio::SetUp();
        executar(QStringLiteral("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (902, 'CC-B', "
                                "'Escritório')"));
        executar(QStringLiteral("INSERT INTO ClassificacaoFiscal (ClassificacaoFiscalID, Codigo, Descricao, "
                                "UnidadeOperacionalID) VALUES (801, '82052000', 'Martelos', 7)"));
        // Without a fifth argument a product falls in Ferragens; 802 puts it in Elétricos.
        produto(830, QStringLiteral("MAR-1"), QStringLiteral("Martelo de Unha"), 19.99);
        produto(831, QStringLiteral("SER-1"), QStringLiteral("Serrote"), 45.5);
        produto(832, QStringLiteral("TRE-1"), QStringLiteral("Trena"), 10, 802);
        produto(833, QStringLiteral("ABR-1"), QStringLiteral("Abraçadeira"), 0.35, 802);
        // The tax situation is stored in lower case on purpose: the list is expected to show it as
        // 0A.
        executar(QStringLiteral("UPDATE Produto SET ClassificacaoFiscalID = 801, SituacaoTributaria = '0a' "
                                "WHERE ProdutoID = 830"));
        executar(QStringLiteral("UPDATE Produto SET CentroCustoID = 902 WHERE ProdutoID = 831"));
        movimento(1, QStringLiteral("2024-02-01"), 2, 830, 3, 19.99);
        // Late on the last day of the period: if the end date were taken as midnight, this exit
        // would drop out and MAR-1 would show 3 and 59,97 instead of 5 and 99,95.
        movimento(2, QStringLiteral("2024-02-29 23:00:00"), 2, 830, 2, 19.99);
        movimento(3, QStringLiteral("2024-02-10"), 2, 831, 1, 45.5);
        // The exit's own price of 1 must count, not the product's 10. At the product's price the
        // total would be 100, which would put TRE-1 above MAR-1's 99,95.
        movimento(4, QStringLiteral("2024-02-12"), 2, 832, 10, 1);
        // If this purchase were counted, MAR-1 would reach 55 pieces and pass TRE-1 in the ranking
        // by quantity.
        movimento(5, QStringLiteral("2024-02-12"), 1, 830, 50, 8);
        // The last argument places the exit in the branch. Its 500 pieces and 175,00 would lead
        // both rankings if the unit were ignored.
        movimento(6, QStringLiteral("2024-02-12"), 2, 833, 500, 0.35, 0, 0, -2);
        // One day past the period; its 100 pieces would lead the ranking by quantity.
        movimento(7, QStringLiteral("2024-03-01"), 2, 833, 100, 0.35);
    }
    // Gives a column as text in row order, so one comparison checks both the rows present and
    // their sequence.
    static QStringList colunaDe(const report::Dados& d, const char* coluna)
    {
        QStringList r;
        for (int i = 0; i < d.quantidadeLinhas(); ++i) r << d.valor(i, QString::fromLatin1(coluna)).toString();
        return r;
    }
};

TEST_F(ItensEstoqueTeste, ListaPelaOrdemGrupoECentroDeCusto)
{
    struct Caso {
        const char* nome;
        // Filled in the order sorting, sub-group, cost centre; a 0 or an omitted value does not
        // restrict the list.
        relatorios::FiltroItensEstoque filtro;
        QStringList codigos;
        // Null where the case does not check the filter text.
        const char* filtroTexto;
    };
    // The descriptions sort like the codes, so the first two cases expect the same list. By sale
    // value it is 0,35, 10,00, 19,99 and 45,50, which moves TRE-1 to second place.
    const Caso casos[] = {
        {"alfabética", {}, {"ABR-1", "MAR-1", "SER-1", "TRE-1"}, "Filtro:  todos os grupos."},
        {"referência", {OrdemItensEstoque::Referencia}, {"ABR-1", "MAR-1", "SER-1", "TRE-1"}, nullptr},
        {"valor de venda", {OrdemItensEstoque::ValorVenda}, {"ABR-1", "TRE-1", "MAR-1", "SER-1"}, nullptr},
        {"sub-grupo Elétricos", {OrdemItensEstoque::Alfabetica, 802}, {"ABR-1", "TRE-1"}, "Filtro:  grupo: Elétricos"},
        {"centro de custo CC-B", {OrdemItensEstoque::Alfabetica, 0, 902}, {"SER-1"}, nullptr},
    };
    for (const Caso& c : casos) {
        const relatorios::ItensEstoque r = relatorios::msImprimirItensEstoque(c.filtro, 1);
        ASSERT_TRUE(r.resultado.ok) << c.nome;
        EXPECT_EQ(colunaDe(r.dados, "Codigo"), c.codigos) << c.nome;
        if (c.filtroTexto) {
            EXPECT_EQ(r.filtro, QString::fromUtf8(c.filtroTexto)) << c.nome;
        }
    }
    const relatorios::ItensEstoque r = relatorios::msImprimirItensEstoque({OrdemItensEstoque::Referencia}, 1);
    // By reference MAR-1 is the second row, the only one with a fiscal classification. The {}
    // entries are null strings, which QString treats as equal to empty ones.
    EXPECT_EQ(colunaDe(r.dados, "ClassificacaoNcm"), (QStringList{{}, QStringLiteral("82052000"), {}, {}}));
    EXPECT_EQ(colunaDe(r.dados, "Simbologia").first(), QStringLiteral("PÇ"));
    EXPECT_EQ(colunaDe(r.dados, "SituacaoTributariaICMS")[1], QStringLiteral("0A"));
    // The work table must be empty again after the lists above.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioProduto")), 0);
}

TEST_F(ItensEstoqueTeste, RankingPorValorEPorQuantidade)
{
    relatorios::FiltroRanking f{relatorios::TipoRanking::Valor, QStringLiteral("01/02/2024"),
                                QStringLiteral("29/02/2024")};
    report::Dados d = relatorios::gfLerRanking(f);
    EXPECT_EQ(colunaDe(d, "Codigo"), (QStringList{"MAR-1", "SER-1", "TRE-1"}));
    const double valores[] = {99.95, 45.5, 10};
    // Compared with a tolerance, as sums of 19.99 are not exact in binary floating point.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(d.valor(i, QStringLiteral("ValorTotal")).toDouble(), valores[i], 1e-9) << i;
    EXPECT_EQ(colunaDe(d, "QuantidadeTotal"), (QStringList{"5", "1", "10"}));
    // Only the type changes, so the same totals are sorted anew: 10, 5 and 1 pieces put TRE-1
    // first, though it is last by value.
    f.tipo = relatorios::TipoRanking::Quantidade;
    d = relatorios::gfLerRanking(f);
    EXPECT_EQ(colunaDe(d, "Codigo"), (QStringList{"TRE-1", "MAR-1", "SER-1"}));
    EXPECT_EQ(relatorios::gfFiltroRanking(f), QStringLiteral("Filtro: Período entre: 01/02/2024 e 29/02/2024"));
}

TEST_F(ItensEstoqueTeste, TelasImprimemListaERanking)
{
    EXIGIR_PDFTOTEXT();
    auto& ie = ui::formulario<frmRelIE>();
    ui::teste::mostrar(&ie);
    ui::teste::clicar(ie.optNCM);
    // Asks for a single sub-group while none is chosen yet, so the first click on print must stop
    // at the footer message.
    ui::teste::clicar(ie.fraGrupo->opt[1]);
    ui::teste::clicar(ie.btnImprimir);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O campo \"Sub-Grupo\" precisa ser escolhido na lista."));
    ASSERT_TRUE(ui::teste::escolherTexto(ie.fraGrupo->cmb, QStringLiteral("Ferragens")));
    // Announced only after the refused attempt, so the print can come only from the next click.
    const QString lista = esperarImpressao(QStringLiteral("itens.pdf"));
    ASSERT_TRUE(ui::teste::clicar(ie.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    QString texto = textoPdf(lista);
    for (const char* marca : {"Relatório de Itens de Estoque", "Matriz São Paulo", "grupo: Ferragens", "82052000",
                              "Martelo de Unha", "19,99", "NCM/NBM"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(marca))) << marca;
    // Trena belongs to Elétricos; its absence shows that the sub-group reached the printed list.
    EXPECT_FALSE(texto.contains(QStringLiteral("Trena")));

    auto& ri = ui::formulario<frmRelRI>();
    ui::teste::mostrar(&ri);
    ri.txtDataInicial->definirTexto(QStringLiteral("01/02/2024"));
    ri.txtDataFinal->definirTexto(QStringLiteral("29/02/2024"));
    // Selects the ranking by quantity, which is why Trena is expected before Martelo de Unha
    // below; by value the two would be the other way round.
    ui::teste::clicar(ri.optTipo[1]);
    const QString ranking = esperarImpressao(QStringLiteral("ranking.pdf"));
    ASSERT_TRUE(ui::teste::clicar(ri.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);
    texto = textoPdf(ranking);
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Ranking de Itens - Matriz São Paulo")));
    EXPECT_EQ(relatorios::teste::linhasCom(texto, {QStringLiteral("Trena"), QStringLiteral("Martelo de Unha"),
                                                   QStringLiteral("Serrote")}),
              (QStringList{QStringLiteral("Trena"), QStringLiteral("Martelo de Unha"), QStringLiteral("Serrote")}));
    // The total value is printed in the ranking by quantity too: 5 x 19,99.
    EXPECT_TRUE(texto.contains(QStringLiteral("99,95")));
}

} // namespace

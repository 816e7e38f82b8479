// The management charts on the fixture month and quarter: the cash-flow balance per date and the
// monthly sales and services against the hand-worked tables, the points each window draws, and
// the printed chart read back from its PDF.
#include "reports/telas/tests/apoio_financeiro.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/dialogos_roteiro.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/tela.h"
#include "reports/graficos_financeiros.h"
#include "reports/telas/frmAnaGraf.h"
#include "reports/telas/frmGFcx.h"
#include "reports/telas/frmGGer.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <vector>

namespace {

using namespace relatorios;
using relatorios::teste::TesteFinanceiro;

// Only the period is set and the other filter fields keep their defaults, so the tests that use it
// draw on the whole of March rather than on a single cash box.
FiltroFluxoCaixa marcoGrafico()
{
    FiltroFluxoCaixa f;
    f.textoInicial = QStringLiteral("01/03/2025");
    f.textoFinal = QStringLiteral("31/03/2025");
    return f;
}

// The in/out figures of March, date by date (see the fixture's table).
struct DiaFluxo {
    // Kept as dd/MM/yyyy text because it serves twice: parsed into a QDate to compare the points,
    // and as it stands for the labels of the date axis.
    const char* data;
    // saldo is the balance after the day's movements, not the day's own difference.
    double entradas, saidas, saldo;
};
// Each balance is the previous one plus entries minus exits, starting from the opening 1720: 1720
// + 250 = 1970, then 1970 + 1000 - 300 = 2670, down to 2310 + 150 = 2460. A changed figure
// therefore shifts every balance after it. Dates without movement have no row, and the rows must
// stay in date order because the tests compare them by index.
const std::vector<DiaFluxo> kDiasMarco{{"03/03/2025", 250, 0, 1970},  {"05/03/2025", 1000, 300, 2670},
                                       {"08/03/2025", 500, 0, 3170},  {"10/03/2025", 300, 0, 3470},
                                       {"12/03/2025", 400, 0, 3870},  {"18/03/2025", 90, 0, 3960},
                                       {"20/03/2025", 0, 1200, 2760}, {"25/03/2025", 0, 450, 2310},
                                       {"31/03/2025", 150, 0, 2460}};

// Reads the labels from the first horizontal axis, for bar and line charts alike. A chart without
// axes, or with another kind of axis, gives an empty list, so the comparison in the test fails
// instead of dereferencing a null pointer.
QStringList categorias(QChart* g)
{
    const QList<QAbstractAxis*> eixos = g->axes(Qt::Horizontal);
    if (eixos.isEmpty()) return {};
    auto* c = qobject_cast<QBarCategoryAxis*>(eixos.first());
    return c ? c->categories() : QStringList();
}

// The title of the first vertical axis, or an empty string when the chart has none.
QString tituloValores(QChart* g)
{
    const QList<QAbstractAxis*> eixos = g->axes(Qt::Vertical);
    return eixos.isEmpty() ? QString() : eixos.first()->titleText();
}

// The values of the chart's bar sets, one list per set.
QList<QList<double>> barras(QChart* g)
{
    QList<QList<double>> r;
    // Series of another kind, such as a line, are skipped, so a line chart gives an empty list
    // here.
    for (QAbstractSeries* s : g->series())
        if (auto* b = qobject_cast<QBarSeries*>(s))
            for (QBarSet* conjunto : b->barSets()) {
                // The outer list follows the sets and the inner one the categories: sales and
                // services over two months give {{1500, 750.5}, {500, 120}}, not one pair per
                // month.
                QList<double> v;
                for (int i = 0; i < conjunto->count(); ++i) v << conjunto->at(i);
                r << v;
            }
    return r;
}

class GraficosFinanceiros : public TesteFinanceiro {
protected:
    // Counts the rows of the work table whatever machine they belong to, so the tests can tell
    // whether a calculation left something behind.
    long linhasEntradas() { return numero(QStringLiteral("SELECT COUNT(*) FROM RelatorioFuxoCaixaEntradas")); }
    // The cast is not checked at run time: it holds only while the dialogs installed for the test
    // are a DialogosRoteiro.
    ui::DialogosRoteiro& seam() { return static_cast<ui::DialogosRoteiro&>(ui::dialogos()); }
};

TEST_F(GraficosFinanceiros, FluxoDeCaixaPorDataComSaldoCorrente)
{
    // With 1 as the second argument the calculation goes through; the next test passes 0 and has
    // it refused.
    const GraficoFluxoCaixa g = gfMontarGraficoFluxoCaixa(marcoGrafico(), 1);
    ASSERT_TRUE(g.resultado.ok);
    EXPECT_DOUBLE_EQ(g.saldoInicial, 1720);
    EXPECT_DOUBLE_EQ(g.saldoFinal, 2460);
    // The sizes must agree before the loop, since it indexes both lists with the same i.
    ASSERT_EQ(g.pontos.size(), qsizetype(kDiasMarco.size()));
    for (qsizetype i = 0; i < g.pontos.size(); ++i) {
        const DiaFluxo& e = kDiasMarco[size_t(i)];
        EXPECT_EQ(g.pontos[i].data, QDate::fromString(QString::fromLatin1(e.data), QStringLiteral("dd/MM/yyyy")));
        EXPECT_DOUBLE_EQ(g.pontos[i].entradas, e.entradas) << e.data;
        EXPECT_DOUBLE_EQ(g.pontos[i].saidas, e.saidas) << e.data;
        EXPECT_DOUBLE_EQ(g.pontos[i].saldo, e.saldo) << e.data;
    }
    EXPECT_EQ(gfTituloGraficoFluxoCaixa(marcoGrafico()),
              QStringLiteral("Fluxo de Caixa Finaneiro (01/03/2025 à 31/03/2025)"));
    // The calculation must leave no rows in the work table and no transaction open, so that a
    // later one starts from a clean state.
    EXPECT_EQ(linhasEntradas(), 0);
    EXPECT_FALSE(goConexao->emTransacao());

    // A day without items: no point, the final balance is the opening one.
    FiltroFluxoCaixa vazio = marcoGrafico();
    // Both ends fall on 1 March, two days before the first movement of the table.
    vazio.textoInicial = vazio.textoFinal = QStringLiteral("01/03/2025");
    const GraficoFluxoCaixa semItens = gfMontarGraficoFluxoCaixa(vazio, 1);
    EXPECT_TRUE(semItens.pontos.isEmpty());
    EXPECT_DOUBLE_EQ(semItens.saldoFinal, semItens.saldoInicial);
}

TEST_F(GraficosFinanceiros, FluxoSemDireitoDeGravarNaoMostraLinhasAntigas)
{
    // The planted row carries this machine's own gsNumeroHD and a balance found nowhere in the
    // fixture. If the refused calculation still read the work table, the row would come back as a
    // point of 99999.
    executar(QStringLiteral("INSERT INTO RelatorioFuxoCaixaEntradas (RelatorioFuxoCaixaEntradasID, Data, Entradas, "
                            "Saldo, NumeroHD) VALUES (900, '2024-01-01', 99999, 99999, ?)"),
             {gsNumeroHD});
    // The message has to be announced before the call that shows it; pendentes() back at 0
    // afterwards proves that it did appear.
    roteiro().esperarMensagem(QStringLiteral("Exclusão de Registros não permitida para este Grupo de Usuários"));
    const GraficoFluxoCaixa g = gfMontarGraficoFluxoCaixa(marcoGrafico(), 0);
    EXPECT_FALSE(g.resultado.ok);
    EXPECT_TRUE(g.pontos.isEmpty());
    EXPECT_EQ(roteiro().pendentes(), 0);
    // The planted row is still the only one: the refusal neither deleted it nor added new ones.
    EXPECT_EQ(linhasEntradas(), 1);
}

TEST_F(GraficosFinanceiros, AnaliseGerencialSomaCadaMesComTransacoes)
{
    // Supplies the transactions behind the expected months; the three inserted next must leave
    // those totals unchanged.
    transacoesDoTrimestre();
    // No sales: one cancelled, one whose NF-e was denied, one whose only invoice was cancelled.
    for (long id : {621, 622, 623})
        executar(QStringLiteral("INSERT INTO Transacao (TransacaoID, Data, SensoID, TipoTransacaoID, PessoaID, "
                                "UnidadeOperacionalID, CentroCustoID, SituacaoID, ValorTotalProdutos, "
                                "ValorTotalServicos, ValorTotalTransacao) VALUES (?, '2025-01-15', 2, 3, 501, 7, 1, "
                                "?, 300, 40, 340)"),
                 {qlonglong(id), id == 621 ? 13 : 1});
    // Transaction 621 gets no invoice, as its own SituacaoID must exclude it. The other two have
    // an ordinary transaction and can only be excluded through their invoice: 622 by the invoice's
    // SituacaoID, 623 by its Cancelado flag.
    executar(QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID, "
                            "SituacaoID, Cancelado) VALUES (1, 622, '1201', 7, 21, 0), (2, 623, '1202', 7, 19, 1)"));
    struct Mes {
        const char* mes;
        // The figure that the chosen analysis does not ask for is expected as 0, not left
        // undefined.
        double vendas, servicos;
    };
    struct Caso {
        AnaliseGerencial analise;
        // Reads every operational unit instead of the current one. In the last case this raises
        // March from 750.5 to 5750.5, while January stays at 1500.
        bool todas;
        // February is missing from each case: a month without transactions gives no entry, rather
        // than one with zeros.
        std::vector<Mes> meses;
    } const casos[] = {
        {AnaliseGerencial::Vendas, false, {{"01/2025", 1500, 0}, {"03/2025", 750.5, 0}}},
        {AnaliseGerencial::Servicos, false, {{"01/2025", 0, 500}, {"03/2025", 0, 120}}},
        // Other exits and purchase returns are no sales: both figures equal the two analyses'.
        {AnaliseGerencial::VendasServicos, false, {{"01/2025", 1500, 500}, {"03/2025", 750.5, 120}}},
        {AnaliseGerencial::Vendas, true, {{"01/2025", 1500, 0}, {"03/2025", 5750.5, 0}}},
    };
    for (const Caso& c : casos) {
        FiltroAnaliseGerencial f{c.analise, QDate(2025, 1, 1), QDate(2025, 3, 31), c.todas};
        int ultimo = 0, total = 0;
        // The callback runs during the reading and keeps just its latest pair, so after the return
        // the number done must have reached the total.
        const QList<MesAnaliseGerencial> meses = gfLerAnaliseGerencial(f, [&](int feitos, int n) {
            ultimo = feitos;
            total = n;
        });
        ASSERT_EQ(meses.size(), qsizetype(c.meses.size())) << int(c.analise);
        for (qsizetype i = 0; i < meses.size(); ++i) {
            EXPECT_EQ(meses[i].mes, QString::fromLatin1(c.meses[size_t(i)].mes));
            EXPECT_DOUBLE_EQ(meses[i].vendas, c.meses[size_t(i)].vendas) << int(c.analise) << ' ' << i;
            EXPECT_DOUBLE_EQ(meses[i].servicos, c.meses[size_t(i)].servicos) << int(c.analise) << ' ' << i;
        }
        EXPECT_EQ(ultimo, total);
    }
    FiltroAnaliseGerencial f{AnaliseGerencial::VendasServicos, QDate(2025, 1, 1), QDate(2025, 3, 31), true};
    EXPECT_EQ(gfTituloAnaliseGerencial(f), QStringLiteral("Análise Gerêncial de Vendas x Serviços Mensais "
                                                          "(01/2025 à 03/2025) - Todas as Unidades Operacionais"));
    // The chained assignment moves both ends to 1 February, the month skipped in the cases above;
    // alone it gives an empty list.
    f.inicio = f.fim = QDate(2025, 2, 1);
    EXPECT_TRUE(gfLerAnaliseGerencial(f).isEmpty());
}

TEST_F(GraficosFinanceiros, TelaDoFluxoDesenhaOSaldoDeCadaDataEImprime)
{
    auto& f = ui::formulario<frmGFcx>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.lblSaldoInicial->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f.grafico()->series().isEmpty());
    EXPECT_EQ(f.cmbModeloGrafico->quantidade(), 12);
    // No model is chosen yet, and the first drawing below must still come out as bars.
    EXPECT_EQ(f.cmbModeloGrafico->indice(), -1);

    // With the period still empty the click must end in a footer message, not in a chart.
    ui::teste::clicar(f.btnProcessaGrafico);
    EXPECT_EQ(ui::servicos().textoRodape(),
              QStringLiteral(" O campo \"Período de Vencimento Inicial\" precisa ser informado."));
    f.txtDataInicial->definirTexto(QStringLiteral("01/03/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2025"));
    ASSERT_TRUE(ui::teste::clicar(f.btnProcessaGrafico));
    EXPECT_EQ(f.lblSaldoInicial->text(), QStringLiteral("1.720,00"));
    EXPECT_EQ(f.lblSaldoFinal->text(), QStringLiteral("2.460,00"));
    EXPECT_EQ(f.grafico()->title(), QStringLiteral("Fluxo de Caixa Finaneiro (01/03/2025 à 31/03/2025)"));
    EXPECT_FALSE(f.grafico()->legend()->isVisible());
    QStringList datas;
    QList<double> saldos;
    for (const DiaFluxo& d : kDiasMarco) {
        datas << QString::fromLatin1(d.data);
        saldos << d.saldo;
    }
    EXPECT_EQ(categorias(f.grafico()), datas);
    // A single set is expected: the window draws the balance alone, although the points also carry
    // entries and exits.
    EXPECT_EQ(barras(f.grafico()), QList<QList<double>>{saldos});

    // "Linha (2D)": the same points on a line, point n at n on the date axis.
    ui::teste::escolher(f.cmbModeloGrafico, 3);
    // Choosing the model redraws without another click on the button, and the line must replace
    // the bars rather than join them, hence exactly one series.
    ASSERT_EQ(f.grafico()->series().size(), 1);
    auto* linha = qobject_cast<QLineSeries*>(f.grafico()->series().first());
    ASSERT_NE(linha, nullptr);
    ASSERT_EQ(linha->count(), int(kDiasMarco.size()));
    for (int i = 0; i < linha->count(); ++i) {
        // The x value is the position in the list, not a distance in days: 03/03 is at 0 and 05/03
        // at 1, up to 31/03 at 8. That is what keeps the points aligned with the axis labels.
        EXPECT_DOUBLE_EQ(linha->at(i).x(), i);
        EXPECT_DOUBLE_EQ(linha->at(i).y(), kDiasMarco[size_t(i)].saldo);
    }
    EXPECT_EQ(categorias(f.grafico()), datas);
    EXPECT_EQ(linhasEntradas(), 0);

    // Without the tool only the printing part is left out; the checks after it still run.
    if (temPdftotext()) {
        // The print must be announced before the click, and the path returned here is the file
        // that is read back.
        const QString caminho = esperarImpressao(QStringLiteral("grafico_fluxo.pdf"));
        ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
        EXPECT_EQ(roteiro().pendentes(), 0);
        // Runs of spaces and line breaks from the page layout become single spaces, so a text
        // split across lines is still found.
        const QString texto = textoPdf(caminho).simplified();
        for (const char* esperado : {"Fluxo de Caixa Finaneiro (01/03/2025 à 31/03/2025)", "03/03/2025", "31/03/2025"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    }

    // A cash box chosen draws again at once, from that box's balance only.
    f.optContaCaixa->marcar(1);
    f.cmbCaixa->definirTag(QStringLiteral("1"));
    // This tick is what the clear button must undo at the end. The opening balance is now 100
    // below the 1.720,00 drawn for all accounts.
    ui::teste::clicar(f.chkUnidadeOperacional);
    EXPECT_EQ(f.lblSaldoInicial->text(), QStringLiteral("1.620,00"));
    ui::teste::clicar(f.btnLimpar);
    EXPECT_TRUE(f.grafico()->series().isEmpty());
    EXPECT_TRUE(f.grafico()->title().isEmpty());
    EXPECT_EQ(f.lblSaldoFinal->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(f.chkUnidadeOperacional->isChecked());
}

TEST_F(GraficosFinanceiros, TelaGerencialDesenhaVendasEServicosPorMesEImprime)
{
    transacoesDoTrimestre();
    auto& f = ui::formulario<frmGGer>();
    ui::teste::mostrar(&f);
    EXPECT_FALSE(f.fraProcesso->isVisible());
    // The item text ends in a space, which the chart's axis title checked below does not have.
    EXPECT_EQ(f.cboTipoGrafico->textoItem(2), QStringLiteral("Vendas x Serviços Mensais "));
    ui::teste::clicar(f.btnProcessaGrafico);
    EXPECT_EQ(ui::servicos().textoRodape(),
              QStringLiteral(" O campo \"Tipo de Gráfico\" precisa ser escolhido na lista."));

    // The choice draws at once: the months are still empty.
    const int beeps = seam().beeps();
    ui::teste::escolher(f.cboTipoGrafico, 2);
    EXPECT_EQ(ui::servicos().textoRodape(), QStringLiteral(" O Campo Data Inicial  deve ser preenchido."));
    // Compared with the count taken just before, because the refused click above may have sounded
    // too.
    EXPECT_EQ(seam().beeps(), beeps + 1);
    // Choosing this analysis turns the period fields into months, in both label and mask; the
    // clear button brings the full date mask back.
    EXPECT_EQ(f.lblDataInicial->text(), QStringLiteral("Mês Inicial"));
    EXPECT_EQ(f.txtDataInicial->texto(), QStringLiteral("__/____"));

    f.txtDataInicial->definirTexto(QStringLiteral("03/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("01/2025"));
    ui::teste::clicar(f.btnProcessaGrafico);
    EXPECT_EQ(ui::servicos().textoRodape(),
              QStringLiteral(" O campo \"Mês Inicial\" deve ser menor ou igual ao campo \"até\"."));
    f.txtDataInicial->definirTexto(QStringLiteral("01/2025"));
    f.txtDataFinal->definirTexto(QStringLiteral("03/2025"));
    // Ticking the legend draws at once, so the button is not clicked again after the months are
    // corrected.
    ui::teste::clicar(f.chkLegenda);
    // The months are widened to whole days: 01/2025 starts on 01/01/2025 and 03/2025 ends on
    // 31/03/2025, the last day of that month.
    EXPECT_EQ(f.txtDtInicial->texto(), QStringLiteral("01/01/2025"));
    EXPECT_EQ(f.txtDtFinal->texto(), QStringLiteral("31/03/2025"));
    // The pointer is used up to the end of the test, so the window has to refill the same QChart
    // on each drawing and on clearing, not create another.
    QChart* g = f.grafico();
    EXPECT_EQ(g->title(), QStringLiteral("Análise Gerêncial de Vendas x Serviços Mensais (01/2025 à 03/2025)"));
    EXPECT_EQ(categorias(g), (QStringList{QStringLiteral("01/2025"), QStringLiteral("03/2025")}));
    EXPECT_EQ(g->axes(Qt::Horizontal).first()->titleText(), QStringLiteral("Meses"));
    EXPECT_EQ(tituloValores(g), QStringLiteral("Vendas x Serviços Mensais"));
    // Sales come first and services second, the order that the labels below rely on.
    EXPECT_EQ(barras(g), (QList<QList<double>>{{1500, 750.5}, {500, 120}}));
    auto* b = qobject_cast<QBarSeries*>(g->series().first());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->barSets()[0]->label(), QStringLiteral("Vendas"));
    EXPECT_EQ(b->barSets()[1]->label(), QStringLiteral("Serviços"));
    EXPECT_TRUE(g->legend()->isVisible());
    EXPECT_FALSE(f.fraProcesso->isVisible());

    if (temPdftotext()) {
        const QString caminho = esperarImpressao(QStringLiteral("grafico_gerencial.pdf"));
        ASSERT_TRUE(ui::teste::clicar(f.btnImprimir));
        EXPECT_EQ(roteiro().pendentes(), 0);
        const QString texto = textoPdf(caminho).simplified();
        for (const char* esperado : {"Análise Gerêncial de Vendas x Serviços Mensais (01/2025 à 03/2025)", "Meses",
                                     "01/2025", "03/2025", "Vendas x Serviços Mensais", "Serviços"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << '\n' << texto.toStdString();
    }

    // Sales alone, of every unit, on a line.
    ui::teste::clicar(f.chkLegenda);
    // These choices redraw by themselves as well; only the state after the last one is checked.
    ui::teste::escolher(f.cboTipoGrafico, 0);
    ui::teste::clicar(f.chkUnidadeOperacional);
    ui::teste::escolher(f.cmbModeloGrafico, 3);
    EXPECT_TRUE(g->title().endsWith(QStringLiteral(" - Todas as Unidades Operacionais")));
    EXPECT_FALSE(g->legend()->isVisible());
    ASSERT_EQ(g->series().size(), 1);
    auto* linha = qobject_cast<QLineSeries*>(g->series().first());
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->name(), QStringLiteral("Vendas Mensais"));
    // March is at x = 1, not 2, because February has no point. Its 5750.5 includes the other
    // units' sales.
    EXPECT_EQ(linha->points(), (QList<QPointF>{{0, 1500}, {1, 5750.5}}));

    ui::teste::clicar(f.btnLimpar);
    EXPECT_TRUE(g->series().isEmpty());
    EXPECT_EQ(f.cboTipoGrafico->indice(), -1);
    EXPECT_EQ(f.txtDataInicial->texto(), QStringLiteral("__/__/____"));
}

TEST_F(GraficosFinanceiros, AnaliseDoGraficoSoFecha)
{
    auto& f = ui::formulario<frmAnaGraf>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Analise do gráfico"));
    EXPECT_TRUE(ui::teste::clicar(f.btnSair));
    // Qt carries out deferred deletions while processing events, so they are run before asking
    // whether the form is still loaded. The reference f must not be used from here on.
    ui::teste::processarEventos();
    EXPECT_EQ(ui::formularioCarregado<frmAnaGraf>(), nullptr);
}

} // namespace

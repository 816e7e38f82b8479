/*
 * Draws named value series on a Qt chart in the shape the user picked, prints the chart and builds
 * the panel that holds it. The model code travels from the table through the combo's item data to
 * desenhar, which turns it into a shape for each series. Pies take a path of their own, while the
 * other shapes share one category axis and one value axis. imprimir records the finished chart as
 * a picture and places it on a landscape A4 page.
 */
#include "reports/telas/graficos_gerenciais.h"

#include "common/telas/exibicao_relatorios.h"
#include "platform/report/documento.h"
#include "platform/report/impressao/impressao.h"
#include "platform/report/unidades.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QFontInfo>
#include <QValueAxis>
#include <algorithm>

namespace graficos {

namespace {

struct ModeloGrafico {
    const char* texto;
    int codigo;
};
// The position here is the order in the combo, while the code is what desenhar receives, so
// entries can be moved but a changed code needs its case in formaDoModelo.
constexpr ModeloGrafico kModelosGrafico[] = {
    {"Barra (3D)", 0},       {"Barra (2D)", 1},       {"Linha (3D)", 2}, {"Linha (2D)", 3},
    {"Area (3D)", 4},        {"Area (2D)", 5},        {"Step (3D)", 6},  {"Step (2D)", 7},
    {"Combination (3D)", 8}, {"Combination (2D)", 9}, {"XY (2D)", 16},   {"Pie (2D)", 14},
};

enum class FormaSerie { Barras, Linha, Area, Degraus, Pontos, Pizza };

// The 2D and 3D codes of a pair give the same flat shape. Codes 8 and 9 draw series 0 as bars and
// the others as lines. Codes 0 and 1, and a number not listed, give bars.
FormaSerie formaDoModelo(int modelo, int serie)
{
    switch (modelo) {
    case 2:
    case 3: return FormaSerie::Linha;
    case 4:
    case 5: return FormaSerie::Area;
    case 6:
    case 7: return FormaSerie::Degraus;
    case 8:
    case 9: return serie == 0 ? FormaSerie::Barras : FormaSerie::Linha;
    case 16: return FormaSerie::Pontos;
    case 14: return FormaSerie::Pizza;
    default: return FormaSerie::Barras;
    }
}

// Category i is centred at x = i. For steps each value becomes two points half a unit to either
// side: 5 and 8 give (-0.5, 5), (0.5, 5), (0.5, 8), (1.5, 8), a flat stretch per category joined
// by a vertical line.
QLineSeries* linhaDaSerie(const Serie& s, bool degraus)
{
    auto* linha = new QLineSeries;
    linha->setName(s.nome);
    for (qsizetype i = 0; i < s.valores.size(); ++i) {
        if (degraus) {
            linha->append(double(i) - 0.5, s.valores[i]);
            linha->append(double(i) + 0.5, s.valores[i]);
        } else {
            linha->append(double(i), s.valores[i]);
        }
    }
    return linha;
}

// Fonts sized in pixels scale with the chart when it is painted on a printer; in points they
// would be taken at the printer's resolution and come out many times too large.
QFont fontePixels(QFont fonte)
{
    fonte.setPixelSize(QFontInfo(fonte).pixelSize());
    return fonte;
}

// Walks the axes, series and slices already on the chart, so it has to run after they are added;
// later ones would keep their point sizes.
void fixarFontes(QChart* g)
{
    g->setTitleFont(fontePixels(g->titleFont()));
    g->legend()->setFont(fontePixels(g->legend()->font()));
    for (QAbstractAxis* eixo : g->axes()) {
        eixo->setLabelsFont(fontePixels(eixo->labelsFont()));
        eixo->setTitleFont(fontePixels(eixo->titleFont()));
    }
    for (QAbstractSeries* s : g->series())
        if (auto* pizza = qobject_cast<QPieSeries*>(s))
            for (QPieSlice* fatia : pizza->slices()) fatia->setLabelFont(fontePixels(fatia->labelFont()));
}

} // namespace

void preencherModelos(ui::Combo* c)
{
    c->limpar();
    for (const ModeloGrafico& m : kModelosGrafico) c->adicionarItem(QString::fromLatin1(m.texto), m.codigo);
    // Leaves no model selected, so the caller has to choose the first one.
    c->definirIndice(-1);
}

// removeAllSeries deletes the series, but removeAxis hands the axis back to the caller, so it must
// be deleted here or each redraw would leak two axes.
void esvaziar(QChart* g)
{
    g->removeAllSeries();
    for (QAbstractAxis* eixo : g->axes()) {
        g->removeAxis(eixo);
        delete eixo;
    }
    g->setTitle(QString());
    g->legend()->hide();
}

void desenhar(QChart* g, const Desenho& d, int modelo)
{
    esvaziar(g);
    g->setTitle(d.titulo);
    g->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    g->setLocalizeNumbers(true);
    // Asking about series 0 is enough, since the pie code gives the same shape for every series.
    if (formaDoModelo(modelo, 0) == FormaSerie::Pizza) {
        const int n = int(d.series.size());
        for (int i = 0; i < n; ++i) {
            auto* pizza = new QPieSeries;
            pizza->setName(d.series[i].nome);
            // Stops at the shorter of the labels and the values, and turns negative values into 0
            // because a slice cannot have a negative share.
            for (qsizetype p = 0; p < d.rotulos.size() && p < d.series[i].valores.size(); ++p)
                pizza->append(d.rotulos[p], std::max(0.0, d.series[i].valores[p]));
            // Pies stand side by side, one per series. With two, each has size 0.4 and their
            // centres are at 0.25 and 0.75 of the width. With no series the loop does not run, so
            // n is never 0 in the division.
            pizza->setPieSize(0.8 / n);
            pizza->setHorizontalPosition((i + 0.5) / n);
            pizza->setLabelsVisible(true);
            g->addSeries(pizza);
        }
        g->legend()->setVisible(d.legenda);
        fixarFontes(g);
        return;
    }
    auto* categorias = new QBarCategoryAxis;
    categorias->append(d.rotulos);
    categorias->setTitleText(d.tituloCategorias);
    if (d.rotulos.size() > 6) categorias->setLabelsAngle(-90); // dates side by side would be cut short
    auto* valores = new QValueAxis;
    valores->setTitleText(d.tituloValores);
    valores->setLabelFormat(QStringLiteral("%.2f"));
    // The axes must belong to the chart before a series is attached to them.
    g->addAxis(categorias, Qt::AlignBottom);
    g->addAxis(valores, Qt::AlignLeft);

    // Starting both at 0 keeps zero on the value axis: values from 5 to 8 give a range of 0 to 8,
    // and from -3 to -1 a range of -3 to 0.
    double menor = 0, maior = 0;
    QBarSeries* barras = nullptr;
    for (int i = 0; i < d.series.size(); ++i) {
        const Serie& s = d.series[i];
        for (double v : s.valores) {
            menor = std::min(menor, v);
            maior = std::max(maior, v);
        }
        QAbstractSeries* serie = nullptr;
        switch (formaDoModelo(modelo, i)) {
        case FormaSerie::Barras: {
            // Bar series share a single QBarSeries, so their sets stand side by side in each
            // category. It is added and attached once, and the continue below skips the attachment
            // meant for the other shapes.
            if (!barras) {
                barras = new QBarSeries;
                g->addSeries(barras);
                barras->attachAxis(categorias);
                barras->attachAxis(valores);
            }
            auto* conjunto = new QBarSet(s.nome);
            for (double v : s.valores) conjunto->append(v);
            barras->append(conjunto);
            continue;
        }
        case FormaSerie::Area: {
            auto* area = new QAreaSeries(linhaDaSerie(s, false));
            area->setName(s.nome);
            serie = area;
            break;
        }
        case FormaSerie::Pontos: {
            QLineSeries* linha = linhaDaSerie(s, false);
            linha->setPointsVisible(true);
            serie = linha;
            break;
        }
        default: serie = linhaDaSerie(s, formaDoModelo(modelo, i) == FormaSerie::Degraus);
        }
        g->addSeries(serie);
        serie->attachAxis(categorias);
        serie->attachAxis(valores);
    }
    // The limits are equal only when there are no values or all are zero. The axis then runs from
    // 0 to 1 instead of having no height.
    if (maior == menor) maior = menor + 1;
    valores->setRange(menor, maior);
    valores->applyNiceNumbers();
    g->legend()->setVisible(d.legenda);
    fixarFontes(g);
}

// Returns false when the user declines the confirmation. A viewer error is shown to the user and
// still returns true, so true does not mean that something was printed.
bool imprimir(QChartView* v, const QString& psTitulo)
{
    if (!gfConfirmarImpressao()) return false;
    const QSizeF tamanho = v->chart()->size();
    QPicture desenho;
    {
        // The painter lives in its own block so that it finishes recording before the picture is
        // used.
        QPainter pintor(&desenho);
        pintor.setRenderHint(QPainter::Antialiasing);
        v->scene()->render(&pintor, QRectF(QPointF(0, 0), tamanho), v->chart()->sceneBoundingRect());
    }
    // Sets the bounds to the whole chart, so that empty edges count when the picture is scaled
    // into its destination.
    desenho.setBoundingRect(QRect(QPoint(0, 0), tamanho.toSize()));

    constexpr double kMargemEsquerda = 1100;
    const report::Papel papel = report::kPapelA4.comOrientacao(report::Orientacao::Paisagem);
    QSizeF destino(report::twipsDeUnidades96(tamanho.width()), report::twipsDeUnidades96(tamanho.height()));
    const double espaco = papel.largura - 2 * kMargemEsquerda;
    // Each step scales both sides by the same factor, so the proportions hold: a chart twice as
    // wide as the space is halved in width and height. The height is tested afterwards, on the
    // size already reduced.
    if (destino.width() > espaco) destino *= espaco / destino.width();
    if (destino.height() > papel.altura - kMargemEsquerda)
        destino *= (papel.altura - kMargemEsquerda) / destino.height();

    report::Figura figura;
    figura.destino = QRectF(QPointF(kMargemEsquerda, 0), destino);
    figura.desenho = desenho;
    report::Pagina pagina;
    pagina.papel = papel;
    pagina.origemAreaImprimivel = true;
    pagina.blocos.push_back({QStringLiteral("Grafico"), QRectF(QPointF(0, 0), destino), {figura}});
    report::Documento documento;
    documento.titulo = psTitulo;
    documento.paginas.push_back(std::move(pagina));
    try {
        report::visualizar(documento);
    } catch (const std::exception& e) {
        gfMostrarErroRelatorio(ErroRelatorioDesign::MensagemPlataforma, QString::fromUtf8(e.what()));
    }
    return true;
}

// Creates the chart and its controls with poPai as their Qt parent, so the returned struct only
// points to them and frees nothing. No signals are connected and the model combo is left empty,
// both of which remain for the caller.
AreaGrafico criarAreaGrafico(QWidget* poPai, QBoxLayout* l, int piAlturaMinima, bool atalhos)
{
    AreaGrafico a;
    a.chtGrafico = new QChartView(poPai);
    a.chtGrafico->setObjectName(QStringLiteral("chtGrafico"));
    a.chtGrafico->setRenderHint(QPainter::Antialiasing);
    a.chtGrafico->setMinimumSize(760, piAlturaMinima);
    l->addWidget(a.chtGrafico, 1);

    a.fraModeloGrafico = ui::moldura("fraModeloGrafico", QStringLiteral("Modelo do Gráfico"), poPai);
    // The cast is unchecked and relies on ui::moldura giving the frame a box layout.
    auto* lm = static_cast<QBoxLayout*>(a.fraModeloGrafico->layout());
    a.cmbModeloGrafico = new ui::Combo(a.fraModeloGrafico, false);
    a.cmbModeloGrafico->setObjectName(QStringLiteral("cmbModeloGrafico"));
    lm->addWidget(a.cmbModeloGrafico);
    // With atalhos the caption becomes "&Imprimir", which Qt shows with a keyboard mnemonic;
    // without it the caption is plain "Imprimir".
    const QString atalho = atalhos ? QStringLiteral("&") : QString();
    a.btnImprimir = ui::botao("btnImprimir", atalho + QStringLiteral("Imprimir"), poPai);
    a.btnLimpar = ui::botao("btnLimpar", atalho + QStringLiteral("Limpar"), poPai);
    a.btnSair = ui::botao("btnSair", atalho + QStringLiteral("Sair"), poPai);
    auto* pe = new QHBoxLayout;
    pe->addWidget(a.fraModeloGrafico);
    pe->addStretch();
    pe->addLayout(ui::linhaBotoes({a.btnImprimir, a.btnLimpar, a.btnSair}));
    l->addLayout(pe);
    return a;
}

} // namespace graficos

#pragma once
// What the two chart screens share: the chart models of cmbModeloGrafico, drawing a set of
// series with Qt Charts, and printing the chart as a picture through the report preview.
#include <QList>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QChart;
class QChartView;
class QGroupBox;
class QPushButton;
class QWidget;

namespace ui {
class Combo;
}

namespace graficos {

// The chart-type codes of the model list; kSemModelo while none is chosen (bars).
constexpr int kSemModelo = -1;
// "Barra (3D)" (0) ... "Pie (2D)" (14), in the list's order.
void preencherModelos(ui::Combo* poCombo);

struct Serie {
    QString nome;
    QList<double> valores = {}; // one per label
};

struct Desenho {
    QString titulo;
    QString tituloCategorias; // empty: no axis title
    QString tituloValores;
    QStringList rotulos;
    QList<Serie> series;
    bool legenda = false;
};

// Empties the chart: no series, no axes, no title.
void esvaziar(QChart* poGrafico);
// Replaces what the chart shows. Three-dimensional models are drawn as their flat twins;
// "Combination" draws the first series as bars and the others as lines; "Pie" one pie per series.
void desenhar(QChart* poGrafico, const Desenho& pDesenho, int piModelo);

// "Confirma a impressão ?", then the chart as a picture on A4 landscape, 1100 twips from the
// left of the printable area and at its top, at its own size (shrunk when wider than the page),
// in the preview. False when the user said No.
bool imprimir(QChartView* poGrafico, const QString& psTitulo);

// The chart, stretched, and below it the model frame and the buttons, added to `l`. The buttons
// read "Imprimir", "Limpar", "Sair", with their access keys when `atalhos`.
struct AreaGrafico {
    QChartView* chtGrafico;
    QGroupBox* fraModeloGrafico;
    ui::Combo* cmbModeloGrafico;
    QPushButton* btnImprimir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;
};
AreaGrafico criarAreaGrafico(QWidget* poPai, QBoxLayout* l, int piAlturaMinima, bool atalhos);

} // namespace graficos

#pragma once
#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace report {

// A font as layouts name it: the Windows family names are kept and mapped to
// their metric twins when drawn.
struct Fonte {
    QString nome = QStringLiteral("Arial");
    double tamanho = 10; // points
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;

    bool operator==(const Fonte&) const = default;
};

// The installed family that stands for a layout's family name
// ("Arial" -> "Liberation Sans", "Times New Roman" -> "Liberation Serif", ...).
QString familiaInstalada(const QString& nome);

// A QFont whose pixel size is the font size in twips, so that it measures and
// draws in page units on any device.
QFont fonteQt(const Fonte& fonte);

// Metrics in twips; cached per font. Needs a running QGuiApplication.
const QFontMetricsF& metricas(const Fonte& fonte);

double larguraTexto(const Fonte& fonte, const QString& texto);
// Height of one printed line (ascent plus descent), as a printer moves down after it.
double alturaLinha(const Fonte& fonte);

// The longest start of texto that fits in largura.
QString cortarTexto(const Fonte& fonte, const QString& texto, double largura);

} // namespace report

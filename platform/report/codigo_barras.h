#pragma once
#include <QString>
#include <vector>

namespace report {

enum class Simbologia {
    Code128C,        // digits in pairs (NF-e access key)
    Interleaved2de5, // digits in pairs, narrow:wide 1:3 (bank slip)
    Ean13            // 12 digits, or 13 with a correct check digit
};

// One dark bar: across in modules, down as a share of the symbol's height.
struct Barra {
    double inicio = 0;  // modules from the left edge
    double largura = 0; // modules
    double topo = 0;    // 0..1
    double altura = 1;  // 0..1
};

// A symbol ready to draw: its width in modules and its bars, no quiet zone.
struct CodigoBarras {
    Simbologia simbologia = Simbologia::Code128C;
    QString dados;
    int modulos = 0;
    std::vector<Barra> barras;
};

// Encodes with zint. Data the symbology cannot carry throws ErroRelatorio.
CodigoBarras codificarBarras(Simbologia simbologia, const QString& dados);

} // namespace report

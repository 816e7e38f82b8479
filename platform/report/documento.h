#pragma once
#include "platform/report/codigo_barras.h"
#include "platform/report/fonte.h"
#include "platform/report/unidades.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

namespace report {

enum class Alinhamento { Esquerda,
                         Centro,
                         Direita };

// What a finished page holds; positions in twips from the page origin.

// One line of text. posicao is the top left of the text (not its baseline);
// caixa and alinhamento are the box it was placed in.
struct Texto {
    QPointF posicao;
    QString texto;
    Fonte fonte;
    QColor cor = Qt::black;
    QRectF caixa;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    // Vertical text reads upwards: it runs from posicao, its top facing left.
    bool vertical = false;
};

struct Traco {
    QLineF linha;
    double espessura = 15;
    QColor cor = Qt::black;
};

struct Caixa {
    QRectF retangulo;
    double espessura = 15; // 0: no outline
    QColor cor = Qt::black;
    bool preenchida = false;
    QColor preenchimento = Qt::black;
};

struct Figura {
    QRectF destino;
    QImage imagem;
    // Painted in vectors (a chart), so that its texts stay texts; drawn in place of imagem.
    QPicture desenho = QPicture();
};

// A barcode at origem, each module larguraModulo twips wide, altura high.
// Devices snap the modules to whole device pixels.
struct Barras {
    QPointF origem;
    double larguraModulo = 15;
    double altura = 750;
    CodigoBarras codigo;
    QColor cor = Qt::black;
};

using Primitiva = std::variant<Texto, Traco, Caixa, Figura, Barras>;

// One printed band (or, for the coordinate printer, the whole page).
struct Bloco {
    QString secao;
    QRectF area;
    std::vector<Primitiva> itens;
};

struct Pagina {
    Papel papel = kPapelA4;
    // The coordinate printer measures from the printable area; reports from the paper's corner.
    bool origemAreaImprimivel = false;
    std::vector<Bloco> blocos;
};

// A finished report or print job, ready for any output.
struct Documento {
    QString titulo;
    std::vector<Pagina> paginas;

    int quantidadePaginas() const { return int(paginas.size()); }
    // Every text of a page (all pages when pagina is 0), top to bottom, left to right.
    QStringList textos(int pagina = 0) const;
};

} // namespace report

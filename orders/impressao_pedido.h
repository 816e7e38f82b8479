#pragma once
// The standardised order print: each text of an order placed on the printer at the line, column,
// font, size and weight the order layout (CoordenadaPedido) holds for its field. The contents of
// the header and footer fields are computed in memory for the order being printed, so two
// workstations printing at once never see each other's order; the layout table is only read.
#include "orders/previa.h"

#include <QMap>
#include <QString>

namespace pedidos {

struct CampoPedido {
    long id = 0;
    int grupo = 0;
    long ordem = 0;
    double linha = 0, coluna = 0;
    double tamanhoFonte = 8;
    bool negrito = false;
    bool imprimir = false;
    QString nomeFonte;
};

// Configuracao.PedidoPadronizado is on.
bool mfPedidoPadronizado();

// The layout's fields by number.
QMap<long, CampoPedido> lerLayoutPedido();

// The contents of the header and footer fields (1 to 26, 38 to 43) of the stored order.
QMap<long, QString> conteudoPedidoPadronizado(const Previa& p);

// The installment list of field 39: "[dd/mm/yyyy - 1.234,56 | ... ]", empty without installments.
QString textoParcelasPedido(const QList<transacoes::ParcelaVenda>& parcelas);

// One text of the print where the printer puts it (twips) and in its font.
struct TextoPedido {
    double x = 0, y = 0;
    QString nomeFonte;
    double tamanhoFonte = 8;
    bool negrito = false;
    QString texto;
};

// The whole print in the order the printer takes it: the header and footer fields by group and
// order, then the product block and the service block. The screen sends it to the printer.
QList<TextoPedido> msImprimirPadronizado(const Previa& p);

} // namespace pedidos

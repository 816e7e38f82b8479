#pragma once
// Reservations of approved orders (EstoqueReservado) and their release: each released line is
// deleted and, when asked, taken out of the physical stock as an own adjustment of reason -2,
// the two in one database transaction per line.
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace estoque {

struct ReservaEstoque {
    long id = 0;
    QString codigo;
    QString descricao;
    double quantidade = 0;
    long pedidoId = 0;
};

// The current unit's reservations, by order number and product code.
QList<ReservaEstoque> listarReservas();
// The list line: code (14), description (53), quantity "###,###,##0.00" (21) and order (10),
// each left-aligned, padded and cut.
QString linhaReserva(const ReservaEstoque& r);

// Releases one reservation of the current unit; with pbAcertarFisico the product's own stock
// goes down by the reserved quantity on the working date (refused in a closed month).
comum::Resultado estornarReserva(long plReservaId, bool pbAcertarFisico, qint16 piPermissao);

struct ResultadoEstornos {
    int estornadas = 0;
    QStringList falhas; // one text per line that stayed
};
// Each reservation on its own: a failing one stays whole and the others go on.
ResultadoEstornos estornarReservas(const QList<long>& plReservas, bool pbAcertarFisico, qint16 piPermissao);

} // namespace estoque

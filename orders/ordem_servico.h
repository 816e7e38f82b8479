#pragma once
// The service order's own row (OrdemServico): written by the draft save before the header,
// read with the draft, and the call stamped on the first save.
#include "orders/previa.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace pedidos {

// The unit symbol of the object type's marker ("KM"); empty when the type has none.
QString marcadorDoObjeto(long plTipoObjetoId);
// The marker's label: the symbol and " Atual", or "Marcador Atual" without a unit.
QString rotuloMarcador(const QString& psSimbolo);

// A new service order takes the working date and the clock's time as its call, whatever was
// typed; a stored one keeps its call.
void carimbarChamado(Previa& p, const QTime& pHoraAtual = QTime::currentTime());

// Inside the caller's transaction: the row of a new order under key plId, or the update of a
// stored one. kSqlExecutado when the statement ran.
int inserirOrdemServico(const Previa& p, long plId, qint16 piPermissao);
int alterarOrdemServico(const Previa& p, qint16 piPermissao);

// The row of p.numero into p.os.
void lerOrdemServico(Previa& p);

// Literals of the row: a valid date or Null, "hhmm" or Null, a memo "." when blank.
QVariant dataOS(const QDate& d);
QVariant horaOS(const QString& psHora);
QString memoOS(const QString& psTexto);
// "hhmm" as stored to "hh:mm"; empty for Null.
QString horaMostradaOS(const QString& psHora);

} // namespace pedidos

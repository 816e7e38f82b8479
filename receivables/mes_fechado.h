#pragma once
// The closed-month rule shared by every writer of money movements (cash and bank entries,
// settlements, loans, renegotiations, discount operations, cheques): nothing dated in a month
// the current unit has closed is written, changed or removed, since the month's snapshots
// already count it. Writers call it inside their write transaction, so a closing that commits
// first is seen and one that starts later counts what was written.
#include "common/gravacao.h"

#include <QDate>
#include <QString>

namespace contas {

// True when the date lies on or before the end of the current unit's last closed month.
bool dataEmMesFechado(const QDate& pdtData);

// "O campo "<rótulo>" deve ser maior do que a data do fechamento."
QString mensagemDataFechada(const QString& psRotulo);

// Success when the date is open; otherwise the refusal for the field labelled psRotulo.
comum::Resultado recusarMesFechado(const QDate& pdtData, const QString& psRotulo, const QString& psCampo = {});

} // namespace contas

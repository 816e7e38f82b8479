#pragma once
// The closed-month rule shared by every writer of dated movements (sales and purchases with their
// lines and installments, titles and settlements, cash and bank entries, loans, renegotiations,
// discount operations and their returns, cheques, stock): nothing dated in a month the current
// unit has closed is written, changed or removed, since the month's snapshots already count it.
// Writers call it inside their write transaction, so a closing that commits first is seen and
// one that starts later counts what was written; a screen may call it before its question too,
// as a hint.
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

// The refusal of a movement that no single field dates (a document's line or installment, a
// transfer, an import): names the closed month the date falls in, in the error box; psCampo
// takes the focus when the window has it.
QString mensagemMesFechado(const QDate& pdtData);
comum::Resultado recusarMesFechado(const QDate& pdtData);
comum::Resultado recusarMesFechadoNoCampo(const QDate& pdtData, const QString& psCampo);

// The first of the dates that lies in a closed month refused (invalid dates are skipped).
comum::Resultado recusarMesFechado(std::initializer_list<QDate> pDatas, const QString& psCampo = {});

} // namespace contas

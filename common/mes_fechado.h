#pragma once
// The closed-month rule, once for every writer of a dated movement (sales and purchases with
// their lines and installments, titles and settlements, cash and bank entries, loans,
// renegotiations, discount operations and their returns, cheques, stock adjustments,
// production, billing runs): nothing dated in a month the unit has closed is written, changed
// or removed, since the month's snapshots already count it. The routine that writes the row
// asks it inside its write transaction, so a closing that commits first is seen and one that
// starts later counts what was written; a screen may ask it before its question too, as a hint.
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <initializer_list>

namespace comum {

// The first day of the unit's last closed month; invalid when it closed none.
QDate ultimoMesFechado(long plUnidadeId);
// The first day the unit may still write: the month after its last closed one.
QDate primeiroDiaAberto(long plUnidadeId);

// True when the date lies on or before the end of the unit's last closed month (the current
// unit's when none is named). An invalid date is never closed.
bool dataEmMesFechado(const QDate& pdtData, long plUnidadeId);
bool dataEmMesFechado(const QDate& pdtData);

// "O campo "<rótulo>" deve ser maior do que a data do fechamento."
QString mensagemDataFechada(const QString& psRotulo);
// "O mês de <mês> de <ano> está fechado: ..." for a movement that no single field dates.
QString mensagemMesFechado(const QDate& pdtData);

// Success when the date is open; otherwise the refusal for the field labelled psRotulo.
Resultado recusarMesFechado(const QDate& pdtData, const QString& psRotulo, const QString& psCampo = {});
// The refusal of a movement no single field dates, naming the month, in the error box; psCampo
// takes the focus when the window has it.
Resultado recusarMesFechado(const QDate& pdtData);
Resultado recusarMesFechadoNoCampo(const QDate& pdtData, const QString& psCampo);
// The first of the dates that lies in a closed month refused (invalid dates are skipped).
Resultado recusarMesFechado(std::initializer_list<QDate> pDatas, const QString& psCampo = {});

// The row writers' guard, for those whose callers see only whether a statement ran: the
// refusal naming the month, also left to the frame of the save (gravarEmTransacao) as its answer,
// so the user reads why rather than "Erro na gravação do registro.". Logged when no write
// transaction is open: the rule holds only inside one. psCampo takes the focus when the window
// has it; plUnidadeId 0 is the current unit.
Resultado exigirMesAberto(const QDate& pdtData, const QString& psCampo = {}, long plUnidadeId = 0);

} // namespace comum

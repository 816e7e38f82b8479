#pragma once
// The terms of a work-group "Objetos" contract (tab "Cláusulas Contratuais"): working hours,
// internal control number and general conditions, their check and their save.
#include "common/gravacao.h"

#include <QString>

namespace contratos {

inline const QString ksMascaraJornada = QStringLiteral("##:## às ##:##");
inline const QString ksJornadaObrigatoria =
    QStringLiteral("Jornada de trabalho de segunda a sexta, deve ser selecionado.");

struct ClausulasContrato {
    // Each as its "##:## às ##:##" box shows it ("__:__ às __:__" when empty).
    QString jornadaSegundaSexta, jornadaSabado, jornadaDomingoFeriado;
    QString controleInterno;
    QString clausulas;
};

// A box whose first or last time is still "__:__".
bool gfJornadaIncompleta(const QString& psJornada);
// The first hour box (txtJornadaSegundaSexta, txtJornadaSabado, txtJornadaDomingoFeriado) that the
// unit's configuration requires and that is incomplete; empty when none.
QString mfJornadaRecusada(const ClausulasContrato& pClausulas, long plUnidade);

// Writes the tab's five columns of the contract in one transaction; refused once a receivable of
// the contract is settled.
comum::Resultado msAlterarClausulas(long plContratoId, const ClausulasContrato& pClausulas, qint16 piPermissao);

} // namespace contratos

#pragma once
// The printed budget forecast of a year (rptPrevisaoOrcamentaria): one line per
// cost centre with its twelve months and annual total, and the months' sums.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <memory>

namespace tesouraria {

// The year's rows of the current unit, by cost-centre code; a total is blank
// while some month has no value.
report::Dados gfDadosPrevisaoAno(int piAno);
std::unique_ptr<report::Relatorio> gfCriarRptPrevisaoOrcamentaria();
// Fills the labels and shows the report; psTag is the screen's caption.
void gfImprimirPrevisaoAno(int piAno, const QString& psTag);

} // namespace tesouraria

#pragma once
// The transaction printout (rptRvenda): the company block, the party, the numbers, the
// installments and taxes, one line per item and service with their group and summary lines,
// the observation and the money summary.
#include "platform/report/relatorio.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace transacoes {

std::unique_ptr<report::Relatorio> gfCriarRptRvenda();

// Builds the work rows, sets the captions (label name, text), the discount of the print in
// lblTotalServico, and shows the report. False when the rows could not be built.
bool gfImprimirRvenda(long plTransacaoId, qint16 piPermissao, const QList<std::pair<QString, QString>>& pRotulos,
                      const QString& psLogotipo);

} // namespace transacoes

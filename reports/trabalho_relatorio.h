#pragma once
// The run of a work-table report of the financial screens: this workstation's rows are
// cleared, written, read into memory and cleared again in one short transaction, so the
// preview shows only what this run wrote and nothing is left behind. A statement the write
// routine refuses (no write right on the screen) ends the run with nothing to show: the
// rows of an earlier run are never shown as if they were current.
#include "common/moldura_relatorio.h"

#include <QStringList>
#include <functional>

namespace relatorios {

struct TrabalhoGerado {
    comum::Resultado resultado; // a refusal carries no text: the write routine has told it
    report::Dados dados;
};
TrabalhoGerado gfGerarTrabalho(const QString& psTabela, qint16 piPermissao, const QStringList& psOrdem,
                               const std::function<int(ConstrucaoTrabalho&)>& pfLinhas);

// Adds one value to a running figure, kept to cents.
double gfSomarCentavos(double pdTotal, double pdValor);

} // namespace relatorios

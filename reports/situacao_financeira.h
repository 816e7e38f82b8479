#pragma once
// The financial situation: the receivables or the payables of the current unit, each title with
// its total (value plus surcharge minus discount), one work row of RelatorioLancamento per title
// in the listing's order, and the grand total of the listed titles.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"
#include "reports/lancamentos_relatorio.h"

#include <QDate>
#include <QString>
#include <memory>

namespace relatorios {

struct FiltroSituacaoFinanceira {
    int senso = 1; // 1 receivables, 2 payables
    DataLancamento data = DataLancamento::Vencimento;
    QDate inicial, final; // an invalid date leaves that side open
    bool atrasados = true, pagos = true, previstos = true;
    long pessoaId = 0;
    long centroCustoId = 0;
    long tipoLancamentoId = 0;
};

struct SituacaoFinanceira {
    comum::Resultado resultado;
    report::Dados dados; // the work rows of the run, in writing order
    double totalGeral = 0;
};

// Writes, reads back and removes this workstation's rows in one short run; a refused write
// (piPermissao without the write right) leaves nothing to show.
SituacaoFinanceira gfMontarSituacaoFinanceira(const FiltroSituacaoFinanceira& pFiltro, qint16 piPermissao);

// lblTitulo of rptDespe: the direction's text, " - " and the unit's name.
QString gfTituloSituacaoFinanceira(int piSenso, const QString& psUnidade);

// rptDespe (landscape) with its title and the grand total of every page footer.
std::unique_ptr<report::Relatorio> gfCriarRptDespe(const QString& psTitulo, double pdTotalGeral);

} // namespace relatorios

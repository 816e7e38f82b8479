#pragma once
// Showing the reports: the preview or the printer, and the print runs of the
// report screens after their checks and the confirmation.
#include "reports/moldura_relatorio.h"
#include "reports/ocorrencias.h"
#include "reports/plano_contas.h"
#include "reports/requisicoes.h"

// Lays the report out and shows it (preview, modal) or prints it. An error is
// shown as the design's error class says; answers false then.
bool gfExibirRelatorio(report::Relatorio& poRelatorio, const report::Dados& pDados,
                       ErroRelatorioDesign peTratamento, DestinoRelatorio peDestino = DestinoRelatorio::Tela);

// The hourglass pointer for the life of a print run, put back in every case.
class CursorRelatorio {
public:
    CursorRelatorio();
    ~CursorRelatorio();
    CursorRelatorio(const CursorRelatorio&) = delete;
    CursorRelatorio& operator=(const CursorRelatorio&) = delete;
};

// The whole print run after the checks and the confirmation.
void gfImprimirOcorrencias(const FiltroOcorrencias& pFiltro, const QString& psTag);

void gfImprimirRequisicoes(const FiltroRequisicoes& pFiltro, const QString& psTag);

// Fills the work table and shows the report (the whole print run).
void gfImprimirPlanoContas(bool pbReceitas, bool pbDespesas, qint16 piPermissao, const QString& psTag);

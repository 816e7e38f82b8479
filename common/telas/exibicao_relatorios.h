#pragma once
// Showing a report: the preview or the printer, and the hourglass of a print run.
#include "common/moldura_relatorio.h"

// Shows an error of a report's generation as the design says.
void gfMostrarErroRelatorio(ErroRelatorioDesign peTratamento, const QString& psDescricao);

// "Confirma a impressão ?" with the question icon, Yes and No, titled gsUsuario.
bool gfConfirmarImpressao();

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

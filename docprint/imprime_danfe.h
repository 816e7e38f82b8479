#pragma once
// ImprimeDanfe: the DANFE of an NF-e file to the printer, a PDF file or the
// preview. Every failure ends the call false after its message; nothing is
// thrown to the caller and the process locale is left alone.
#include "platform/registro/registro.h"
#include "platform/report/documento.h"

#include <QString>
#include <optional>

namespace lumidoc {

// Output kinds of the exports.
enum TipoSaida { kSaidaImpressora = 1, kSaidaPdf = 2, kSaidaVisualizacao = 3 };

// The printer and the preview, which need the screens; the library gives the
// real ones, tests their own.
class SaidaImpressao {
public:
    virtual ~SaidaImpressao() = default;
    // The workstation's default printer, without a print dialog.
    virtual void imprimir(const report::Documento& documento) = 0;
    // The printer the user chooses in the print dialog; nothing when he cancels.
    virtual void imprimirComDialogo(const report::Documento& documento) { imprimir(documento); }
    // The modal preview with its own print and save commands.
    virtual void visualizar(const report::Documento& documento) = 0;
};

struct PedidoDanfe {
    QString xml;                // blank: the user picks the file
    std::optional<QString> pdf; // only an absent path asks for one
    int tipoSaida = kSaidaPdf;
    bool contingencia = false;
    QString registroDpec; // DPEC registration number (contingency)
};

// Messages go through ui::dialogos(); settings come from registro.
bool ImprimeDanfe(const PedidoDanfe& pedido, const registro::Registro& registro, SaidaImpressao& saida);

// ImprimeDanfe in contingency with the DPEC number cut to 255 characters.
bool ImprimeDPEC(PedidoDanfe pedido, const registro::Registro& registro, SaidaImpressao& saida);

} // namespace lumidoc

#pragma once
// ImprimeCCe: the correction letter of an NF-e, from the distribution file of its
// event (the signed event and the authority's answer), to the printer, a PDF file
// or the preview. Every failure ends the call false after its message.
#include "docprint/imprime_danfe.h"
#include "platform/report/documento.h"

#include <QString>
#include <optional>

namespace lumidoc {

// The record of the letter, each field cut to its size, and the computed ones.
struct RegistroCCe {
    QString chNFe, tpAmb, nSeqEvento, xCorrecao, cStat, dhRegEvento, nProt;
    QString calcModelo, calcSerie, calcNumNFe, calcdhEvento, calcStatus;
};
// Reads the event file (outside XML, bounded); false when it cannot be read, with erro.
bool lerRegistroCCe(const QString& arquivo, RegistroCCe& registro, QString* erro);
// The status text of the authority's code: 128, 135 and 136; any other empty.
QString statusCCe(const QString& cStat);

struct PedidoCCe {
    QString xml;                // blank: the user picks the file
    std::optional<QString> pdf; // only an absent path asks for one
    int tipoSaida = kSaidaPdf;
};

// The letter laid out on one A4 page.
report::Documento montarCCe(const RegistroCCe& registro, const QImage& logo, bool pdf);

bool ImprimeCCe(const PedidoCCe& pedido, const registro::Registro& registro, SaidaImpressao& saida);

} // namespace lumidoc

#pragma once
// The files of an authorised NF-e for its DANFE and its mail: the authorised
// document, the cancellation, the PDF, and what goes attached.
#include <QString>

namespace nfegerenciador {

struct ArquivosNFe {
    QString documento;    // empty when there is none
    QString cancelamento; // empty when there is none
    QString pdf;          // where the PDF is or goes
};

// Under nfe/arquivos/procNFe, in the year-month folder of the issue date
// (dd/mm/yyyy) first and directly second. Only a 44-digit key names a file.
ArquivosNFe localizarArquivosNFe(const QString& chave, const QString& dataEmissao, const QString& serie,
                                 const QString& numero);
// The cancellation of the key: the event file the NF-e service writes
// ("Cancelamento-<key>-procEventoNfe.xml") in the year-month folder of the date
// (dd/mm/yyyy), directly in procNFe/ or beside the key's procNFe; else an older
// cancellation file ("<key>-procCancNFe.xml") in the month or directly. Empty when none.
QString localizarEventoCancelamento(const QString& chave, const QString& data);
// The mail's PDF: the series and number one, else the number alone; empty when neither exists.
QString pdfParaEmail(const QString& serie, const QString& numero);
// The document and the cancellation when there is one; else the document and the
// PDF when it is wanted; else the document alone. Joined by ";".
QString anexosEmail(const ArquivosNFe& arquivos, const QString& pdf, bool enviarPdf);

} // namespace nfegerenciador

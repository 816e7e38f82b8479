#pragma once
// The NF-e tree under the program folder as the component reads and writes it,
// and the authorised document (nfeProc: the signed NF-e and its protocol).
#include <QByteArray>
#include <QString>

namespace sefaz {

// The program folder's "nfe".
QString pastaNFe();
// nfe/arquivos/assinado/NFe<key>-assinado.xml
QString arquivoAssinado(const QString& chave);
// nfe/lotes/<number of the key, 12 digits>-env-lot.xml
QString arquivoLoteDaChave(const QString& chave);
// nfe/arquivos/procNFe
QString pastaProcNFe();

// The procNFe of the key: in a year-month folder, else directly in procNFe;
// empty text when there is none.
QString localizarProcNFe(const QString& chave);

// The signed NF-e of the key, as its file holds it: the signed copy, else the NF-e
// inside the batch. Empty when neither holds it.
QByteArray lerNFeAssinada(const QString& chave);

// Writes procNFe/<year and month of dhEmi>/<key>-procNFe.xml from the signed NF-e
// (kept byte for byte, so its signature holds) and the protocol. Returns its path;
// throws ErroServico.
QString gravarProcNFe(const QString& chave, const QByteArray& nfeAssinada, const QByteArray& protNFe);

} // namespace sefaz

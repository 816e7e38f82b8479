#pragma once
// The FCI file of one form (the goods whose imported parcel is above zero, with the
// operating unit as declarant) and the authority's return file, whose control numbers
// go to the form's rows.
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace fiscal {

// "FCI_" + the unit's CNPJ digits + "_" + yyyymmdd + "_" + hhmmss + ".txt".
QString gfNomeArquivoFCI(const QString& psCnpj, const QDate& pdtData, const QTime& phHora);
// The whole file in memory (byte-order mark, CR LF).
QByteArray gfMontarArquivoFCI(long plFormularioID, long plUnidade);
// Writes the file into the folder; on success the note is the file name.
comum::Resultado gfGerarArquivoFCI(long plFormularioID, long plUnidade, const QString& psPasta, const QDate& pdtData,
                                   const QTime& phHora);

// The first line of a return file.
struct CabecalhoRetornoFCI {
    bool lido = false; // the file had a first line
    bool cnpjConfere = false;
    bool completo = false; // exactly nine fields
    QString hash, dataRecepcao, horaRecepcao, codigoRecepcao, dataValidacao, horaValidacao, indicador;
};
CabecalhoRetornoFCI gfLerCabecalhoRetornoFCI(const QString& psArquivo, long plUnidade);

// Stores the control numbers of the return file in the form's rows, all or none. The
// file must be the unit's (its CNPJ), carry a hash code and answer the form's hash code,
// which must be stored.
comum::Resultado gfImportarRetornoFCI(const QString& psArquivo, long plFormularioID, long plUnidade,
                                      qint16 piPermissao);

} // namespace fiscal

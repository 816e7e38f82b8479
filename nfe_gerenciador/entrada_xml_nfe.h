#pragma once
// What the supplier NF-e XML screen shows of a received document: each value by
// its path, read from the file as outside XML (no network, no DTD, no entity
// expansion, a size bound). Nothing is written.
#include <QList>
#include <QPair>
#include <QString>

namespace nfegerenciador {

// The label's name and its text, in the order they are read; the dates as
// dd/mm/yyyy, the totals as ###,###,##0.00, the phone split in area and number,
// the tax regime's meaning (panRegime absent for another code).
struct XmlEntrada {
    QList<QPair<QString, QString>> valores;
    QString erro; // why the file could not be read; the labels are then empty
    QString valor(const QString& rotulo) const;
};
XmlEntrada mfLerXmlEntrada(const QString& psArquivo);

// The meaning of the tax-regime code; empty for another one.
QString textoRegimeTributario(const QString& psCRT);

} // namespace nfegerenciador

#pragma once
// The check of an NF-e's totals before its file is written: the authority refuses
// a document whose ICMSTot is not the sum of its items as written, or whose vNF is
// not the layout's formula.
#include <QByteArray>
#include <QString>

namespace nfe {

// Empty when every total holds; otherwise the message that names each total with
// its value and the sum of the items (or the formula).
QString mfConferirTotaisNFe(const QByteArray& xml);

} // namespace nfe

#pragma once
// CarregaFCI: the FCI remittance file of the items of one NF-e, in the layout the
// program's FCI screens write (docprint/arquivo_fci.h), with the issuer as declarant.
// Every failure ends the call false after its message.
#include "platform/registro/registro.h"

#include <QString>

namespace lumidoc {

// The unit through the map file named by PathFciUnd ("code = value" lines, the first
// exact match wins); unchanged without a map or a match.
QString LookupFciUnit(const QString& unidade, const registro::Registro& registro);

// The items' lines. An NF-e states neither the imported parcel nor the import content
// of its goods, so both are written as zero for the declarant to fill in; the exit
// value is the item's unit value.
bool CarregaFCI(const QString& xml, const QString& arquivo, const registro::Registro& registro);

} // namespace lumidoc

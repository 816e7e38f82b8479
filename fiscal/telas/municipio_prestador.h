#pragma once
// "Municipio do Prestador: " and the city and state of the unit's commercial address, in
// capitals; the São Paulo text when the unit has none.
#include <QString>

namespace fiscal::telas {
QString textoMunicipioPrestador(long plUnidade);
}

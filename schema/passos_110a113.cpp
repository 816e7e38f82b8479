// Versions 110 to 113 are taken by steps written beside version 114 and not in this tree yet.
// Until they come, each one changes nothing, so that a database walks through them to 114; the
// step that comes replaces its placeholder here.
#include "schema/passos.h"

namespace schema {

namespace {

void msVersaoReservada(ContextoPasso&) {}

} // namespace

FuncaoPasso passos110a113(int versao) { return versao >= 110 && versao <= 113 ? msVersaoReservada : nullptr; }

} // namespace schema

#include "schema/passos.h"

namespace schema {

FuncaoPasso passos14a33(int) { return nullptr; }

} // namespace schema

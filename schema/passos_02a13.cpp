#include "schema/passos.h"

namespace schema {

FuncaoPasso passos02a13(int) { return nullptr; }

} // namespace schema

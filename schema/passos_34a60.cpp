#include "schema/passos.h"

namespace schema {

FuncaoPasso passos34a60(int) { return nullptr; }

} // namespace schema

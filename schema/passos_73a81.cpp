#include "schema/passos.h"

namespace schema {

FuncaoPasso passos73a81(int) { return nullptr; }

} // namespace schema

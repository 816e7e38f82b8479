#include "schema/passos.h"

namespace schema {

FuncaoPasso passos61a72(int) { return nullptr; }

} // namespace schema

#pragma once
// The box that reports an unexpected failure of a save (a database error outside
// the write routine), with the database's own description when it has one.
#include <exception>

namespace transacoes {

void mostrarErroInesperado(const std::exception& e);

} // namespace transacoes

#pragma once
// The frame of the register saves of several statements: one transaction, committed
// only when every statement answered 0; an error the statements did not expect is
// shown in the error box titled with the login name; a failed save leaves
// "Erro na gravação do registro." in the status bar (over the success texts of the
// statements that ran before it).
#include <QString>
#include <exception>
#include <functional>

namespace pessoas {

void mostrarErroInesperado(const std::exception& e);

// Runs the statements in one transaction; answers their result, 0 or 100. Other
// registers whose rows are parties (banks) save through here too.
int gravarEmTransacao(const std::function<int()>& pfComandos);

} // namespace pessoas

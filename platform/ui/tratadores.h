#pragma once
// A window's handler (a slot, the activation handler) may meet an error that ends that handler
// only: a database another workstation holds past the busy timeout. The program installs what
// is done with it (the open transaction rolled back, its text shown). The controls run the
// handlers they call through executarTratador, so the error stops at the handler: the control
// finishes its own update and the other slots of the signal that reached it still run.
#include <exception>
#include <functional>

namespace ui {

// True when the error was dealt with; false lets it go on.
using TratamentoDeErro = std::function<bool(const std::exception& e)>;
// Answers the treatment installed before (a test puts it back).
TratamentoDeErro definirTratamentoDeErro(TratamentoDeErro pfTratamento);

// Runs the handler; an error the treatment takes ends it here and answers false.
bool executarTratador(const std::function<void()>& pfTratador);

} // namespace ui

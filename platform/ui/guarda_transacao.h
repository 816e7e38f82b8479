#pragma once
// A box, question or modal form shown while a write transaction is open keeps the
// database locked for every other workstation until the user answers. The seam asks
// whoever owns the program's connection (common/globais.cpp installs the question);
// the scripted seam fails the test; the Qt seam logs it in the program's log, holds a lone OK
// box until the transaction ends and shows a question at once (its answer is needed then).
#include <QString>
#include <functional>

namespace ui {

// Answers the question installed before (a test puts it back).
std::function<bool()> definirConsultaTransacaoAberta(std::function<bool()> consulta);
bool transacaoDeGravacaoAberta();

// The failure text for a prompt shown inside a write transaction.
QString textoAvisoEmTransacao(const QString& aviso);

// The frame of the saves calls it when its transaction is over: the boxes held for that moment
// are shown then, with nothing left polling for it.
void transacaoDeGravacaoEncerrada();
// Who holds boxes for the end of the transaction (the Qt seam) answers there; answers the
// previous one.
std::function<void()> definirAoEncerrarTransacao(std::function<void()> aoEncerrar);

} // namespace ui

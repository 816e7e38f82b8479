#pragma once
// What a failed save of the transaction form reports: the status-bar text, and the
// box of an unexpected failure (a database error outside the write routine), with
// the database's own description when it has one.
#include <QString>
#include <exception>

namespace transacoes {

inline const QString kErroGravacao = QStringLiteral("Erro na gravação do registro.");

void mostrarErroInesperado(const std::exception& e);
// The status-bar text, the open transaction rolled back, then the box.
void desfazerNoErro(const std::exception& e);

} // namespace transacoes

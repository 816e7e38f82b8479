#pragma once
// The program's own log: what went wrong without stopping the work (a box asked for inside a
// write transaction, an invariant broken). A clerk's desktop shows no standard error, so the
// lines are kept for the support window and, once the program names one, in a file beside the
// user's settings; standard error gets them too.
#include <QString>
#include <QStringList>

namespace ui {

// Appends one line, stamped with the time of day.
void registrarNoDiario(const QString& texto);

// The last lines logged in this run, oldest first (at most kLinhasGuardadasNoDiario).
inline constexpr int kLinhasGuardadasNoDiario = 200;
QStringList linhasDoDiario();

// The file each line is appended to as well; empty keeps them in memory only.
void definirArquivoDoDiario(const QString& caminho);

// A check of what the code relies on and nothing enforces: when it fails it is logged with
// psInvariante and the work goes on. Answers the condition.
bool afirmarSuave(bool condicao, const QString& psInvariante);

} // namespace ui

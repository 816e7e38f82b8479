#pragma once
// The workstation identifier gsNumeroHD and what is kept per workstation.
#include <QString>

// Derived from the machine: a hash of /etc/machine-id (stable across runs and
// restarts), else of the host name. 16 upper-case hexadecimal digits.
QString gfNumeroEstacao();

// The login name of the last successful login on workstation psNumeroHD; empty when none.
QString gfLerUltimoNomeAcesso(const QString& psNumeroHD);
void gfGravarUltimoNomeAcesso(const QString& psNumeroHD, const QString& psNomeAcesso);

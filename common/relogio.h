#pragma once
#include <QDate>
#include <QDateTime>

// The one clock of the program; tests set it.
QDateTime gfAgora();
QDate gfHoje();
void gfDefinirRelogio(const QDateTime& fixo); // an invalid value puts the real clock back

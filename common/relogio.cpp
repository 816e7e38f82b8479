/*
 * Gives the program's time, from the real clock unless a valid fixed time is set.
 */
#include "common/relogio.h"

namespace {
QDateTime relogioFixo;
}

QDateTime gfAgora() { return relogioFixo.isValid() ? relogioFixo : QDateTime::currentDateTime(); }
QDate gfHoje() { return gfAgora().date(); }
void gfDefinirRelogio(const QDateTime& fixo) { relogioFixo = fixo; }

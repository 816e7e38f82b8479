#pragma once
// Window arguments: the shared globals glParametro1..5, gsParametro1..4 and
// gdParametro1 through which a caller hands a window (or a routine that opens one)
// what it works on, written here in one place. The openers of common/telas/abertura.h
// write them as they open the window.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace comum {

// A member left unset leaves its global as it was.
struct ParametrosJanela {
    std::optional<long> glParametro1 = {}, glParametro2 = {}, glParametro3 = {}, glParametro4 = {}, glParametro5 = {};
    std::optional<QString> gsParametro1 = {}, gsParametro2 = {}, gsParametro3 = {}, gsParametro4 = {};
    std::optional<double> gdParametro1 = {};
    // The write permission of the opening screen, for a satellite window without a screen of
    // its own (it writes with its opener's right).
    std::optional<qint16> permissaoChamador = {};
};

// Writes the members that are set to their globals. The opener's permission is the one
// exception: an opening that does not hand one over leaves none (0), so that a satellite never
// writes with what an earlier opener granted.
void definirParametros(const ParametrosJanela& p);
// The permission the last opening handed over; 0 without one.
qint16 permissaoDoChamador();

} // namespace comum

#pragma once
// Numbers of the NF-e XML read and shown without the process locale: the XML
// writes "." as its decimal mark, the DANFE shows "," (thousands ".").
#include <QString>
#include <QtGlobal>
#include <optional>

namespace lumidoc {

// An amount in ten-thousandths (four decimal places).
using Moeda = qint64;
constexpr Moeda kUmaMoeda = 10000;

// A decimal as the XML writes it (optional sign, digits, optional "." and
// digits, blanks around) rounded half away from zero to four places. Empty when
// the text is no such number or does not fit.
std::optional<Moeda> lerMoeda(const QString& texto);
// The same text as a real number, with all its precision.
std::optional<double> lerReal(const QString& texto);

// Display masks: "," anywhere asks for thousands separators, "0" a fixed
// digit, "#" an optional digit, "." the decimal mark; other characters are
// copied (before the digits, or after them). Rounding is half away from zero.
QString formatarMoeda(Moeda valor, const QString& mascara);
QString formatarReal(double valor, const QString& mascara);
QString formatarInteiro(qint64 valor, const QString& mascara);
// Without a mask: the shortest decimal form with "," ("19,8", "1200").
QString moedaSimples(Moeda valor);

} // namespace lumidoc

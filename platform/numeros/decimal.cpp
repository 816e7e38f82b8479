#include "platform/numeros/decimal.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace numeros {

CifrasArredondadas cifrasArredondadas(double absoluto, int casas)
{
    CifrasArredondadas c;
    if (absoluto == 0) return c;
    // "d.dddddddddddddde[+-]xx", as printf's %.14e writes it (to_chars is many times faster):
    // one digit, the point, 14 digits, the exponent.
    char buf[32];
    const auto fim =
        std::to_chars(buf, buf + sizeof buf, absoluto, std::chars_format::scientific, kDigitosSignificativos - 1);
    int expoente = 0;
    for (const char* e = buf + kDigitosSignificativos + 3; e < fim.ptr; ++e) expoente = expoente * 10 + (*e - '0');
    if (buf[kDigitosSignificativos + 2] == '-') expoente = -expoente;

    const int manter = expoente + 1 + casas; // significant digits that stay
    if (manter < 0) return c;
    const int copiar = manter < kDigitosSignificativos ? manter : kDigitosSignificativos;
    c.cifra[0] = buf[0];
    std::memcpy(c.cifra + 1, buf + 2, kDigitosSignificativos - 1);
    c.quantas = copiar;
    c.zeros = manter - copiar;
    if (manter >= kDigitosSignificativos || c.cifra[manter] < '5') return c;
    int i = manter - 1;
    while (i >= 0 && c.cifra[i] == '9') --i;
    if (i < 0) { // all nines: a one and as many zeros
        c.cifra[0] = '1';
        c.quantas = 1;
        c.zeros = manter;
    } else {
        ++c.cifra[i];
        c.quantas = i + 1; // the nines after it became zeros
        c.zeros = manter - c.quantas;
    }
    return c;
}

namespace {

// Digits of the rounded value, as an integer N where value = N x 10^-casas.
std::string digitosArredondados(double absoluto, int casas)
{
    const CifrasArredondadas c = cifrasArredondadas(absoluto, casas);
    if (c.quantas == 0) return "0";
    std::string n(c.cifra, size_t(c.quantas));
    n.append(size_t(c.zeros), '0');
    return n;
}

// The digits N read as N x 10^-casas with the value's sign; all zeros give 0, never -0.
double comoDecimal(std::string digitos, bool negativo, int casas)
{
    if (digitos.find_first_not_of('0') == std::string::npos) return 0;
    if (negativo) digitos.insert(digitos.begin(), '-');
    digitos += "e-" + std::to_string(casas);
    // from_chars reads whatever the process locale (strtod would follow pt_BR).
    double r = 0;
    std::from_chars(digitos.data(), digitos.data() + digitos.size(), r);
    return r;
}

} // namespace

bool DecimalArredondado::zero() const
{
    for (QChar c : inteira)
        if (c != QLatin1Char('0')) return false;
    for (QChar c : fracao)
        if (c != QLatin1Char('0')) return false;
    return true;
}

DecimalArredondado decompor(double valor, int casas)
{
    casas = casas < 0 ? 0 : (casas > kMaxCasas ? kMaxCasas : casas);
    std::string n = digitosArredondados(std::fabs(valor), casas);
    if (static_cast<int>(n.size()) < casas + 1) n.insert(0, casas + 1 - n.size(), '0');
    DecimalArredondado p;
    p.inteira = QString::fromStdString(n.substr(0, n.size() - casas));
    p.fracao = QString::fromStdString(n.substr(n.size() - casas));
    int zeros = 0;
    while (zeros < p.inteira.size() - 1 && p.inteira[zeros] == QLatin1Char('0')) ++zeros;
    p.inteira.remove(0, zeros);
    p.negativo = valor < 0 && !p.zero();
    return p;
}

double arredondar(double valor, int casas)
{
    if (!std::isfinite(valor)) return valor;
    casas = casas < 0 ? 0 : (casas > kMaxCasas ? kMaxCasas : casas);
    // The rounded digits N read back as N x 10^-casas: the same decimal value as its written form.
    return comoDecimal(digitosArredondados(std::fabs(valor), casas), valor < 0, casas);
}

double truncar(double valor, int casas)
{
    if (!std::isfinite(valor)) return valor;
    casas = casas < 0 ? 0 : (casas > kMaxCasas ? kMaxCasas : casas);
    // The value's decimal form at the most decimals, cut: 0.29 stays 0.29 although it is 0.28999... in binary.
    std::string t = digitosArredondados(std::fabs(valor), kMaxCasas);
    t.resize(t.size() > static_cast<size_t>(kMaxCasas - casas) ? t.size() - (kMaxCasas - casas) : 0);
    return comoDecimal(std::move(t), valor < 0, casas);
}

} // namespace numeros

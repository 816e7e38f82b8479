#include "platform/numeros/decimal.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace numeros {

namespace {

constexpr int kDigitosSignificativos = 15;
constexpr int kMaxCasas = 30;

// Digits of the rounded value, as an integer N where value = N x 10^-casas.
std::string digitosArredondados(double absoluto, int casas)
{
    if (absoluto == 0) return "0";
    // d.dddddddddddddde[+-]xx, as printf's %.14e writes it (to_chars is many times faster).
    char buf[40];
    const auto fim = std::to_chars(buf, buf + sizeof buf - 1, absoluto, std::chars_format::scientific,
                                   kDigitosSignificativos - 1);
    *fim.ptr = '\0';
    std::string d;
    d.reserve(kDigitosSignificativos);
    d.push_back(buf[0]);
    for (int i = 2; i <= kDigitosSignificativos; ++i) d.push_back(buf[i]);
    const int expoente = std::atoi(std::strchr(buf, 'e') + 1);

    const int manter = expoente + 1 + casas; // significant digits that stay
    if (manter >= kDigitosSignificativos) return d + std::string(manter - kDigitosSignificativos, '0');
    if (manter < 0) return "0";

    std::string n = d.substr(0, manter);
    if (d[manter] >= '5') {
        int i = static_cast<int>(n.size()) - 1;
        while (i >= 0 && n[i] == '9') n[i--] = '0';
        if (i < 0)
            n.insert(n.begin(), '1');
        else
            ++n[i];
    }
    return n.empty() ? "0" : n;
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
    std::string t = digitosArredondados(std::fabs(valor), casas);
    if (t.find_first_not_of('0') == std::string::npos) return 0;
    if (valor < 0) t.insert(t.begin(), '-');
    t += "e-" + std::to_string(casas);
    // from_chars reads whatever the process locale (strtod would follow pt_BR).
    double r = 0;
    std::from_chars(t.data(), t.data() + t.size(), r);
    return r;
}

} // namespace numeros

#include "docprint/numeros.h"

#include "platform/numeros/decimal.h"

namespace lumidoc {

namespace {

struct Mascara {
    QString prefixo, sufixo;
    bool milhar = false;
    int inteirosMinimos = 0;
    int casasMinimas = 0;
    int casasMaximas = 0;
};

Mascara analisar(const QString& m)
{
    Mascara r;
    qsizetype primeiro = -1, ultimo = -1;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.')) {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
        }
    }
    bool depoisDoPonto = false;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == QLatin1Char(',')) {
            r.milhar = true;
        } else if (primeiro < 0 || i < primeiro) {
            r.prefixo += c;
        } else if (i > ultimo) {
            r.sufixo += c;
        } else if (c == QLatin1Char('.')) {
            depoisDoPonto = true;
        } else if (depoisDoPonto) {
            ++r.casasMaximas;
            if (c == QLatin1Char('0'))
                r.casasMinimas = r.casasMaximas;
        } else if (c == QLatin1Char('0')) {
            ++r.inteirosMinimos;
        }
    }
    return r;
}

QString agrupar(const QString& digitos)
{
    QString r;
    const qsizetype n = digitos.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += digitos.at(i);
    }
    return r;
}

QString montar(bool negativo, QString inteira, QString fracao, const Mascara& m)
{
    if (inteira == QLatin1String("0") && m.inteirosMinimos == 0)
        inteira.clear();
    if (inteira.size() < m.inteirosMinimos)
        inteira.prepend(QString(m.inteirosMinimos - inteira.size(), QLatin1Char('0')));
    while (fracao.size() > m.casasMinimas && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    QString r = m.prefixo + (m.milhar ? agrupar(inteira) : inteira);
    if (!fracao.isEmpty())
        r += QLatin1Char(',') + fracao;
    if (r == m.prefixo)
        r += QLatin1Char('0');
    bool zero = true;
    for (QChar c : inteira + fracao)
        if (c != QLatin1Char('0'))
            zero = false;
    return (negativo && !zero ? QStringLiteral("-") : QString()) + r + m.sufixo;
}

// Digits of |valor| / 10^4 rounded to casas (0..4) places, half away from zero.
void decomporMoeda(Moeda valor, int casas, QString& inteira, QString& fracao)
{
    quint64 v = valor < 0 ? quint64(0) - quint64(valor) : quint64(valor);
    quint64 passo = 1;
    for (int i = casas; i < 4; ++i)
        passo *= 10;
    v = (v + passo / 2) / passo; // now in 10^-casas
    quint64 escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    inteira = QString::number(v / escala);
    fracao = casas > 0 ? QStringLiteral("%1").arg(v % escala, casas, 10, QLatin1Char('0')) : QString();
}

} // namespace

std::optional<Moeda> lerMoeda(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        negativo = t.at(i++) == QLatin1Char('-');
    quint64 inteira = 0;
    int digitosInteiros = 0;
    for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i) {
        if (digitosInteiros == 14) // far beyond any NF-e amount; keeps the sum in range
            return std::nullopt;
        inteira = inteira * 10 + quint64(t.at(i).unicode() - '0');
        ++digitosInteiros;
    }
    quint64 fracao = 0;
    int casas = 0;
    bool arredondaCima = false;
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        for (++i; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i) {
            const int d = t.at(i).unicode() - '0';
            if (casas < 4)
                fracao = fracao * 10 + quint64(d);
            else if (casas == 4)
                arredondaCima = d >= 5;
            ++casas;
        }
    }
    if (i != t.size() || (digitosInteiros == 0 && casas == 0))
        return std::nullopt;
    for (int k = casas; k < 4; ++k)
        fracao *= 10;
    quint64 total = inteira * quint64(kUmaMoeda) + fracao + (arredondaCima ? 1 : 0);
    return negativo ? -Moeda(total) : Moeda(total);
}

std::optional<double> lerReal(const QString& texto)
{
    if (!lerMoeda(texto).has_value())
        return std::nullopt;
    // QString::toDouble reads the C form whatever the locale.
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString formatarMoeda(Moeda valor, const QString& mascara)
{
    const Mascara m = analisar(mascara);
    QString inteira, fracao;
    decomporMoeda(valor, std::min(m.casasMaximas, 4), inteira, fracao);
    return montar(valor < 0, inteira, fracao, m);
}

QString formatarReal(double valor, const QString& mascara)
{
    const Mascara m = analisar(mascara);
    const numeros::DecimalArredondado d = numeros::decompor(valor, m.casasMaximas);
    return montar(d.negativo, d.inteira, d.fracao, m);
}

QString formatarInteiro(qint64 valor, const QString& mascara)
{
    return formatarMoeda(valor * kUmaMoeda, mascara);
}

QString moedaSimples(Moeda valor)
{
    QString inteira, fracao;
    decomporMoeda(valor, 4, inteira, fracao);
    Mascara m;
    m.inteirosMinimos = 1;
    return montar(valor < 0, inteira, fracao, m);
}

} // namespace lumidoc

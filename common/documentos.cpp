/*
 * Checks CPF, CNPJ and state registration numbers by computing their check digits again and
 * comparing. A registration is reduced to digits and the letter P; its state's rule, found in a
 * table, then rebuilds the number from the non-check positions, and the result must equal the
 * input. The rules combine a weighted digit sum with a small function that turns the sum into one
 * digit. A wrong length or prefix makes a rule return an empty text, which counts as invalid.
 */
#include "common/documentos.h"

#include "common/formatacao.h"

#include <functional>
#include <initializer_list>
#include <map>

namespace {

int digito(const QString& s, int posicao) // posicao from 1; a non-digit counts as 0
{
    if (posicao < 1 || posicao > s.size()) return 0;
    const QChar c = s[posicao - 1];
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}

// Sum of the digits from position `inicio` times the weights, in order.
int soma(const QString& s, int inicio, std::initializer_list<int> pesos)
{
    int total = 0, pos = inicio;
    for (int p : pesos) total += digito(s, pos++) * p;
    return total;
}

// Remainders 0 and 1 give 0, since 11 - r would need two digits; a sum of 25 leaves 3 and gives 8.
int r11(int s)
{
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}
// Gives the same digit as r11, because 10 times s is -s modulo 11: 25 gives 250 % 11 = 8.
int r11Dez(int s)
{
    const int x = (10 * s) % 11;
    return x == 10 ? 0 : x;
}
// Differs from r11 at remainder 0 alone, where 11 % 10 gives 1.
int r11Volta(int s) { return (11 - s % 11) % 10; }
// The remainder itself is the digit; 10 becomes 0.
int r11Ultimo(int s) { return (s % 11) % 10; }
int r10(int s)
{
    const int m = s % 10;
    return m == 0 ? 0 : 10 - m;
}

QChar c(int d) { return QChar(QLatin1Char(char('0' + d))); }

bool soDigitos(const QString& s)
{
    for (const QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return !s.isEmpty();
}

// Each state's rule rebuilds the registration from its non-check positions;
// an empty text means a failed condition.
using Regra = std::function<QString(const QString&)>;

// Length 9, one check digit over positions 1-8 with weights 9..2.
QString nove(const QString& k, int (*regra)(int))
{
    if (k.size() != 9) return {};
    return k.left(8) + c(regra(soma(k, 1, {9, 8, 7, 6, 5, 4, 3, 2})));
}

QString comPrefixo(const QString& k, const QString& prefixo, const std::function<QString(const QString&)>& resto)
{
    if (!k.startsWith(prefixo)) return {};
    return resto(k);
}

// The last digit is computed first, from the six base digits, and then enters the seventh with
// weight 2. A first digit of 6, 7 or 9 selects modulo 11, the others modulo 10. For 123456 the sum
// 77 gives d8 = 3, then 98 + 6 = 104 gives d7 = 6: 12345663.
QString ba(const QString& k)
{
    if (k.size() != 8) return {};
    const bool modulo10 = QStringLiteral("0123458").contains(k[0]);
    auto dv = [&](int s) { return modulo10 ? r10(s) : r11(s); };
    const int d8 = dv(soma(k, 1, {7, 6, 5, 4, 3, 2}));
    const int d7 = dv(soma(k, 1, {8, 7, 6, 5, 4, 3}) + d8 * 2);
    return k.left(6) + c(d7) + c(d8);
}

QString am(const QString& k)
{
    if (k.size() != 9) return {};
    const int s = soma(k, 1, {9, 8, 7, 6, 5, 4, 3, 2});
    // Differs from plain r11 for a sum of 0 alone, which gives 1 here.
    return k.left(8) + c(s < 11 ? (11 - s) % 10 : r11(s));
}

QString ap(const QString& k)
{
    if (k.size() != 9 || !k.startsWith(QLatin1String("03"))) return {};
    const long n = k.left(8).toLong();
    // The number's range picks p, added to the sum, and d, the digit used when the remainder is 0.
    // For 03012345, p = 5 makes 74 + 5 = 79, remainder 2, digit 9.
    int p = 0, d = 0;
    if (n >= 3000001 && n <= 3017000) {
        p = 5;
        d = 0;
    } else if (n >= 3017001 && n <= 3019022) {
        p = 9;
        d = 1;
    }
    const int s = p + soma(k, 1, {9, 8, 7, 6, 5, 4, 3, 2});
    int x = 11 - s % 11;
    if (x == 10)
        x = 0;
    else if (x == 11)
        x = d;
    return k.left(8) + c(x);
}

QString df(const QString& k)
{
    if (k.size() != 13 || !k.startsWith(QLatin1String("073"))) return {};
    // The first check digit takes part in the second sum: 07300001001 sums to 34 and gives 0, then
    // 46 gives 9.
    QString e = k.left(11) + c(r11(soma(k, 1, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
    return e + c(r11(soma(e, 1, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

QString go(const QString& k)
{
    if (k.size() != 9) return {};
    if (!k.startsWith(QLatin1String("10")) && !k.startsWith(QLatin1String("11")) && !k.startsWith(QLatin1String("15")))
        return {};
    const int r = soma(k, 1, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    const long n = k.left(8).toLong();
    int d;
    // Remainder 1 would give 10, so it becomes 1 inside the range below and 0 outside it.
    if (r == 0)
        d = 0;
    else if (r == 1)
        d = (n >= 10103105 && n <= 10119997) ? 1 : 0;
    else
        d = 11 - r;
    return k.left(8) + c(d);
}

QString mg(const QString& k)
{
    if (k.size() != 13) return {};
    // The first check digit is computed with a zero inserted after the third position; weights
    // alternate 1 and 2, and a product above 9 counts as the sum of its digits. 06230790400
    // becomes 062030790400, sums to 32 and gives 8. The second digit leaves the inserted zero out.
    const QString doze = k.left(3) + QLatin1Char('0') + k.mid(3, 8);
    int s = 0;
    for (int i = 0; i < 12; ++i) {
        const int p = digito(doze, i + 1) * (i % 2 == 0 ? 1 : 2);
        s += p > 9 ? p / 10 + p % 10 : p;
    }
    const int d12 = (10 - s % 10) % 10;
    const QString e = k.left(11) + c(d12);
    return e + c(r11(soma(e, 1, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

QString pr(const QString& k)
{
    if (k.size() != 10) return {};
    const QString e = k.left(8) + c(r11(soma(k, 1, {3, 2, 7, 6, 5, 4, 3, 2})));
    return e + c(r11(soma(e, 1, {4, 3, 2, 7, 6, 5, 4, 3, 2})));
}

QString rs(const QString& k)
{
    if (k.size() != 10) return {};
    const int municipio = k.left(3).toInt();
    if (municipio < 1 || municipio > 467) return {};
    return k.left(9) + c(r11(soma(k, 1, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

QString sp(const QString& k)
{
    if (k.startsWith(QLatin1Char('P'))) {
        // Rural producer: P, eight digits, the check digit, three digits.
        if (k.size() != 13 || !soDigitos(k.mid(1))) return {};
        // The sum starts at position 2 because P holds position 1; the last three digits are
        // copied from k.
        return k.left(9) + c(r11Ultimo(soma(k, 2, {1, 3, 4, 5, 6, 7, 8, 10}))) + k.mid(10, 3);
    }
    if (k.size() != 12 || !soDigitos(k)) return {};
    // Position 9 is a check digit in the middle; positions 10 and 11 are copied and enter the
    // second sum. 11004249 sums to 164 and gives 0, then 11004249011 sums to 125 and gives 4.
    const QString e = k.left(8) + c(r11Ultimo(soma(k, 1, {1, 3, 4, 5, 6, 7, 8, 10}))) + k.mid(9, 2);
    return e + c(r11Ultimo(soma(e, 1, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})));
}

QString to(const QString& k)
{
    if (k.size() != 11) return {};
    const QString tipo = k.mid(2, 2);
    if (tipo != QLatin1String("01") && tipo != QLatin1String("02") && tipo != QLatin1String("03") && tipo != QLatin1String("99"))
        return {};
    // Positions 3 and 4 hold the type tested above and stay out of the sum.
    const int s = soma(k, 1, {9, 8}) + soma(k, 5, {7, 6, 5, 4, 3, 2});
    return k.left(10) + c(r11(s));
}

// Built once, on first use. Keys match exactly, so the state's letters must be in upper case.
const std::map<QString, Regra>& regras()
{
    static const std::map<QString, Regra> tabela = {
        {QStringLiteral("AC"), [](const QString& k) -> QString {
             if (!k.startsWith(QLatin1String("01")) || k.mid(2, 2) == QLatin1String("00")) return {};
             return nove(k, r11);
         }},
        {QStringLiteral("AL"), [](const QString& k) { return comPrefixo(k, QStringLiteral("24"), [](const QString& x) { return nove(x, r11Dez); }); }},
        {QStringLiteral("AM"), am},
        {QStringLiteral("AP"), ap},
        {QStringLiteral("BA"), ba},
        {QStringLiteral("CE"), [](const QString& k) { return nove(k, r11); }},
        {QStringLiteral("DF"), df},
        {QStringLiteral("ES"), [](const QString& k) { return nove(k, r11); }},
        {QStringLiteral("GO"), go},
        {QStringLiteral("MA"), [](const QString& k) { return comPrefixo(k, QStringLiteral("12"), [](const QString& x) { return nove(x, r11); }); }},
        {QStringLiteral("MT"), [](const QString& k) -> QString {
             if (k.size() != 11) return {};
             return k.left(10) + c(r11(soma(k, 1, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
         }},
        {QStringLiteral("MS"), [](const QString& k) { return comPrefixo(k, QStringLiteral("28"), [](const QString& x) { return nove(x, r11); }); }},
        {QStringLiteral("MG"), mg},
        {QStringLiteral("PA"), [](const QString& k) { return comPrefixo(k, QStringLiteral("15"), [](const QString& x) { return nove(x, r11); }); }},
        {QStringLiteral("PB"), [](const QString& k) { return nove(k, r11); }},
        {QStringLiteral("PE"), [](const QString& k) -> QString {
             if (k.size() != 14) return {};
             return k.left(13) + c(r11Volta(soma(k, 1, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})));
         }},
        {QStringLiteral("PI"), [](const QString& k) { return nove(k, r11); }},
        {QStringLiteral("PR"), pr},
        {QStringLiteral("RJ"), [](const QString& k) -> QString {
             if (k.size() != 8) return {};
             return k.left(7) + c(r11(soma(k, 1, {2, 7, 6, 5, 4, 3, 2})));
         }},
        {QStringLiteral("RN"), [](const QString& k) { return comPrefixo(k, QStringLiteral("20"), [](const QString& x) { return nove(x, r11Dez); }); }},
        {QStringLiteral("RO"), [](const QString& k) -> QString {
             if (k.size() != 9) return {};
             // The sum starts at position 4; the first three digits do not affect the check digit.
             return k.left(8) + c(r11Volta(soma(k, 4, {6, 5, 4, 3, 2})));
         }},
        {QStringLiteral("RR"), [](const QString& k) -> QString {
             if (k.size() != 9 || !k.startsWith(QLatin1String("24"))) return {};
             return k.left(8) + c(soma(k, 1, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
         }},
        {QStringLiteral("RS"), rs},
        {QStringLiteral("SC"), [](const QString& k) { return nove(k, r11); }},
        {QStringLiteral("SE"), [](const QString& k) { return nove(k, r11); }},
        {QStringLiteral("SP"), sp},
        {QStringLiteral("TO"), to},
    };
    return tabela;
}

} // namespace

bool gfValidarCpfCnpj(const QString& psNumero)
{
    const QString& n = psNumero;
    if (n.size() == 11) {
        const int d10 = r11(soma(n, 1, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
        // The computed first digit, not the one supplied, enters the second sum with weight 2.
        // 123456789 sums to 210 and gives 0, then 255 + 0 gives 9.
        const int d11 = r11(soma(n, 1, {11, 10, 9, 8, 7, 6, 5, 4, 3}) + d10 * 2);
        return n[9] == c(d10) && n[10] == c(d11);
    }
    if (n.size() == 14) {
        const int d13 = r11(soma(n, 1, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
        const int d14 = r11(soma(n, 1, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}) + d13 * 2);
        return n[12] == c(d13) && n[13] == c(d14);
    }
    return false;
}

bool gfValidarInscricaoEstadual(const QString& psUF, const QString& psInscricao)
{
    if (psUF.isEmpty()) return false;
    const QString ie = gfAparar(psInscricao);
    if (ie == QLatin1String("ISENTO")) return true;

    QString k;
    // A P is kept wherever it stands, so a misplaced one fails a digits test later instead of
    // being dropped.
    for (const QChar ch : ie)
        if ((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('P') || ch == QLatin1Char('p'))
            k += ch;

    const auto regra = regras().find(psUF);
    if (regra == regras().end()) return false;
    // Only São Paulo's rural form carries a letter; everywhere else K is digits.
    if (!(psUF == QLatin1String("SP") && k.startsWith(QLatin1Char('P'))) && !soDigitos(k)) return false;
    const QString esperado = regra->second(k);
    return !esperado.isEmpty() && esperado == k;
}

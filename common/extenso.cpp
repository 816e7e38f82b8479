/*
 * Writes amounts and dates in Portuguese words. An amount is taken with two decimals and cut into
 * groups of three digits, from billions to units, plus the cents; groups that are not zero are put
 * into words one by one, with their scale word. Separators and the place of the currency word
 * depend on which groups are present.
 */
#include "common/extenso.h"

#include "common/formatacao.h"

namespace {

QString centena(int n)
{
    QString t;
    gfEscreverCentenaExtenso(n, t);
    return t;
}

} // namespace

void gfEscreverCentenaExtenso(int plNumero, QString& psTexto)
{
    static const char* const centenas[] = {"", "cento", "duzentos", "trezentos",
                                           "quatrocentos", "quinhentos", "seiscentos", "setecentos",
                                           "oitocentos", "novecentos"};
    static const char* const dezenas[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta",
                                          "sessenta", "setenta", "oitenta", "noventa"};
    static const char* const dez[] = {"dez", "onze", "doze", "treze", "quatorze",
                                      "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const char* const unidades[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};

    psTexto.clear();
    // Zero gives an empty text too; a scale word added to it would stand alone.
    if (plNumero <= 0 || plNumero > 999) return;
    // Exactly 100 is "cem"; 101 becomes "cento e um".
    if (plNumero == 100) {
        psTexto = QStringLiteral("cem");
        return;
    }
    const int h = plNumero / 100, t = (plNumero / 10) % 10, u = plNumero % 10;
    if (h >= 1) {
        psTexto += QString::fromUtf8(centenas[h]);
        if (t != 0 || u != 0) psTexto += QStringLiteral(" e ");
    }
    if (t >= 2) {
        psTexto += QString::fromUtf8(dezenas[t]);
        if (u != 0) psTexto += QStringLiteral(" e ");
    }
    // 10 to 19 are single words that already include the unit: 115 gives "cento e quinze".
    if (t == 1)
        psTexto += QString::fromUtf8(dez[u]);
    else if (u >= 1)
        psTexto += QString::fromUtf8(unidades[u]);
}

QString gfEscreverValorExtenso(double pdValor)
{
    // Twelve integer digits and two decimals: 000000000000.00
    const QString numero = gfTextoDecimal(pdValor, 2);
    const int ponto = numero.indexOf(QLatin1Char('.'));
    const QString inteira = numero.left(ponto).rightJustified(12, QLatin1Char('0'));
    // 1234567.89 splits into B 0, M 1, T 234, U 567 and C 89, and reads "um milhão, duzentos e
    // trinta e quatro mil e quinhentos e sessenta e sete reais e oitenta e nove centavos".
    const int B = inteira.mid(0, 3).toInt(), M = inteira.mid(3, 3).toInt(), T = inteira.mid(6, 3).toInt(),
              U = inteira.mid(9, 3).toInt(), C = numero.mid(ponto + 1, 2).toInt();
    const double V = gfArredondar(pdValor, 2);

    // passo marks the highest group present, 3 for billions down to 7 for cents alone; a block
    // below is skipped when passo is above its own number.
    int passo;
    if (V > 999999999.99)
        passo = 3;
    else if (V > 999999.99)
        passo = 4;
    else if (V > 999.99)
        passo = 5;
    else if (V > 0.99)
        passo = 6;
    else
        passo = 7;

    QString r;
    if (passo <= 3) {
        r = centena(B) + (B > 1 ? QStringLiteral(" bilhões") : QStringLiteral(" bilhão"));
        if (M == 0 && T == 0 && U == 0) {
            r += QStringLiteral(" de reais");
            if (C == 0) return r;
        }
    }
    if (passo <= 4 && M != 0) {
        if (!r.isEmpty()) r += QStringLiteral(", ");
        r += centena(M) + (M > 1 ? QStringLiteral(" milhões") : QStringLiteral(" milhão"));
        // With no thousands or units left, the currency must be written here: 2000000.50 gives
        // "dois milhões de reais e cinquenta centavos".
        if (T == 0 && U == 0) {
            r += QStringLiteral(" de reais");
            if (C == 0) return r;
        }
    }
    if (passo <= 5 && T != 0) {
        if (!r.isEmpty()) r += QStringLiteral(", ");
        r += centena(T) + QStringLiteral(" mil");
        if (U == 0) {
            r += QStringLiteral(" reais");
            if (C == 0) return r;
        }
    }
    if (passo <= 6 && U != 0) {
        if (!r.isEmpty()) r += QStringLiteral(" e ");
        // The whole amount decides the singular: 1.50 gives "um real", 1001 gives "um mil e um
        // reais".
        r += centena(U) + (V >= 1 && V < 2 ? QStringLiteral(" real") : QStringLiteral(" reais"));
    }
    if (C != 0) {
        if (!r.isEmpty()) r += QStringLiteral(" e ");
        r += centena(C) + (C == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    return r;
}

// An invalid date gives an empty text. Day 1 is written "1º", other days with two digits, as in
// "05 de março".
QString gfEscreverDataExtenso(const QDate& pdtData)
{
    static const char* const meses[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                        "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    if (!pdtData.isValid()) return {};
    const QString dia = pdtData.day() == 1 ? QString::fromUtf8("1º de ")
                                           : pdtData.toString(QStringLiteral("dd")) + QStringLiteral(" de ");
    return dia + QString::fromUtf8(meses[pdtData.month() - 1]) + QStringLiteral(" de ") + pdtData.toString(QStringLiteral("yyyy"));
}

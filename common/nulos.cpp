/*
 * Turns database variants into texts, doubles and 32-bit integers, and Brazilian texts into
 * numbers. The conversions from a variant settle Null first, so the steps behind that test meet
 * real values. The double path takes a text whole or throws, while the integer path writes the
 * value as text and keeps its leading number. The db::Valor overloads unwrap their variant and
 * pass it on.
 */
#include "common/nulos.h"

#include "common/formatacao.h"

#include <QDateTime>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {

bool nuloOuInvalido(const QVariant& v) { return v.isNull() || !v.isValid(); }

bool ehDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The leading number of a text written with a point; 0 when it begins with none.
double numeroInicial(const QString& s)
{
    int i = 0;
    const int n = s.size();
    while (i < n && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t'))) ++i;
    const int ini = i;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) ++i;
    // Digits on both sides of the point are counted together, so ".5" is a number while "-" or "."
    // alone gives 0.
    int digitos = 0;
    while (i < n && ehDigito(s[i])) {
        ++i;
        ++digitos;
    }
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && ehDigito(s[i])) {
            ++i;
            ++digitos;
        }
    }
    if (digitos == 0) return 0;
    int fim = i;
    // The exponent belongs to the number only when a digit follows: "2e3" reads as 2000, while
    // "2e" or "2e+" stops at 2.
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+'))) ++j;
        if (j < n && ehDigito(s[j])) {
            while (j < n && ehDigito(s[j])) ++j;
            fim = j;
        }
    }
    return s.mid(ini, fim - ini).toDouble();
}

} // namespace

bool gfLerNumeroBrasil(const QString& psTexto, double* pdValor)
{
    const QString s = gfAparar(psTexto);
    QString normal;
    int i = 0;
    const int n = s.size();
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) normal += s[i++];
    int digitos = 0;
    // Points are dropped wherever they stand before the comma, without counting groups: "1.234,56"
    // becomes "1234.56" in normal, and "1.5" becomes "15".
    while (i < n && (ehDigito(s[i]) || s[i] == QLatin1Char('.'))) {
        if (s[i] != QLatin1Char('.')) {
            normal += s[i];
            ++digitos;
        }
        ++i;
    }
    if (i < n && s[i] == QLatin1Char(',')) {
        normal += QLatin1Char('.');
        ++i;
        while (i < n && ehDigito(s[i])) {
            normal += s[i++];
            ++digitos;
        }
    }
    // Anything left over, such as a letter or a second comma, rejects the whole text.
    if (i != n || digitos == 0) return false;
    bool ok = false;
    const double d = normal.toDouble(&ok);
    if (!ok) return false;
    if (pdValor) *pdValor = d;
    return true;
}

QString gfTextoValor(const QVariant& pvValor)
{
    if (nuloOuInvalido(pvValor)) return {};
    switch (pvValor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        char buf[40];
        // Fifteen digits hide binary noise: 0.1 + 0.2 is written 0,3. The longest results, such as
        // -1.23456789012345E-308, have 22 characters and fit buf.
        std::snprintf(buf, sizeof buf, "%.15G", pvValor.toDouble());
        return QString::fromLatin1(buf).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::Bool:
        return pvValor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return pvValor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = pvValor.toDateTime();
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return pvValor.toString();
    }
}

QVariant gfTratarNuloTexto(const QVariant& pvValor) { return nuloOuInvalido(pvValor) ? QVariant(QString()) : pvValor; }

QVariant gfTratarNuloTexto(const db::Valor& pvValor) { return gfTratarNuloTexto(pvValor.variant()); }

double gfTratarNuloNumero(const QVariant& pvValor)
{
    if (nuloOuInvalido(pvValor)) return 0;
    if (gfValorNumerico(pvValor)) return pvValor.toDouble();
    // True counts as -1 here, not 1.
    if (pvValor.typeId() == QMetaType::Bool) return pvValor.toBool() ? -1 : 0;
    double d = 0;
    if (!gfLerNumeroBrasil(pvValor.toString(), &d)) throw std::invalid_argument("Tipos incompatíveis");
    return d;
}

double gfTratarNuloNumero(const db::Valor& pvValor) { return gfTratarNuloNumero(pvValor.variant()); }

int gfTratarNuloInteiro(const QVariant& pvValor)
{
    if (nuloOuInvalido(pvValor)) return 0;
    // A double 12.7 becomes the text "12,7", whose comma ends the number at 12; the text "12.7"
    // reaches the rounding as 12.7.
    const double d = gfArredondar(numeroInicial(gfTextoValor(pvValor)), 0);
    // The negated form also catches NaN, which fails both comparisons; the cast below is undefined
    // outside the int range.
    if (!(d >= std::numeric_limits<qint32>::min() && d <= std::numeric_limits<qint32>::max()))
        throw std::out_of_range("Estouro de capacidade");
    return static_cast<int>(d);
}

int gfTratarNuloInteiro(const db::Valor& pvValor) { return gfTratarNuloInteiro(pvValor.variant()); }

// Looks at the type alone, so a Null typed as Int still counts. Bool is left out, which is why
// gfTratarNuloNumero has a branch for it.
bool gfValorNumerico(const QVariant& pvValor)
{
    switch (pvValor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

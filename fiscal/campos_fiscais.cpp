#include "fiscal/campos_fiscais.h"

#include "common/opcoes.h"

#include "common/formatacao.h"
#include "platform/numeros/decimal.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace fiscal {

QString campoNumerico(const QString& psTexto, int piLargura)
{
    if (piLargura < 0) return gfExtrairNumeros(psTexto);
    // The digits taken from the right until the field is full, without the digits-only copy.
    QString r(piLargura, QLatin1Char('0'));
    QChar* c = r.data() + piLargura;
    for (qsizetype i = psTexto.size(); i > 0 && c > r.data();) {
        const QChar d = psTexto[--i];
        if (d >= QLatin1Char('0') && d <= QLatin1Char('9')) *--c = d;
    }
    return r;
}

QString campoNumerico(qint64 plNumero, int piLargura)
{
    if (piLargura < 0) return QString::number(plNumero < 0 ? 0 : plNumero);
    QString r(piLargura, QLatin1Char('0'));
    QChar* c = r.data() + piLargura;
    for (quint64 n = quint64(plNumero < 0 ? 0 : plNumero); n > 0 && c > r.data(); n /= 10)
        *--c = QLatin1Char(char('0' + n % 10));
    return r;
}

void escreverValor(QChar* pDestino, double pdValor, int piLargura, int piCasas)
{
    std::fill(pDestino, pDestino + piLargura, QLatin1Char('0'));
    if (!(pdValor > 0) || !std::isfinite(pdValor)) return;
    QChar* c = pDestino + piLargura;
    const auto escrever = [&](unsigned long long n) {
        for (; n > 0 && c > pDestino; n /= 10) *--c = QLatin1Char(char('0' + n % 10));
    };
    // Away from a half the rounding is plain: the value's 15 significant digits, which decide
    // it, differ from the value by less than 0.005 of the last place kept below 10^12.
    static constexpr double kPotencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const int casas = std::max(piCasas, 0);
    if (casas < int(std::size(kPotencias))) {
        const double escalado = pdValor * kPotencias[casas];
        if (escalado < 1e12 && std::fabs(escalado - std::floor(escalado) - 0.5) > 0.01) {
            escrever((unsigned long long)(escalado + 0.5));
            return;
        }
    }
    // The rounded value's digits, from the right: one too long for the field keeps its last digits.
    const numeros::DecimalArredondado d = numeros::decompor(pdValor, piCasas);
    for (const QString* parte : {&d.fracao, &d.inteira})
        for (qsizetype i = parte->size(); i > 0 && c > pDestino;) *--c = (*parte)[--i];
}

QString campoValor(double pdValor, int piLargura, int piCasas)
{
    QString r(piLargura, QLatin1Char('0'));
    escreverValor(r.data(), pdValor, piLargura, piCasas);
    return r;
}

QString campoTexto(const QString& psTexto, int piLargura)
{
    return psTexto.left(piLargura).leftJustified(piLargura, QLatin1Char(' '));
}

QString semAcentos(const QString& psTexto)
{
    const QString decomposto = psTexto.normalized(QString::NormalizationForm_KD);
    QString r;
    r.reserve(decomposto.size());
    for (const QChar c : decomposto) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        r += c.unicode() < 128 ? c : QLatin1Char(' ');
    }
    return r;
}

QString valorVirgula(double pdValor, int piCasas)
{
    QString t = gfTextoDecimal(gfArredondar(pdValor, piCasas), piCasas);
    if (t.startsWith(QLatin1Char('-')) && gfExtrairNumeros(t).toLongLong() == 0) t.remove(0, 1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString numeroNoFormatoNota(long plNumero)
{
    const QString mascara = gfPegarFormatacaoNumeroNota();
    return QString::number(plNumero).rightJustified(int(mascara.count(QLatin1Char('0'))), QLatin1Char('0'));
}

} // namespace fiscal

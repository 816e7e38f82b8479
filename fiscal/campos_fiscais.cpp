#include "fiscal/campos_fiscais.h"

#include "common/opcoes.h"

#include "common/formatacao.h"
#include "platform/numeros/decimal.h"

#include <cmath>

namespace fiscal {

QString campoNumerico(const QString& psTexto, int piLargura)
{
    const QString digitos = gfExtrairNumeros(psTexto);
    if (digitos.size() >= piLargura) return digitos.right(piLargura);
    return digitos.rightJustified(piLargura, QLatin1Char('0'));
}

QString campoNumerico(qint64 plNumero, int piLargura)
{
    return campoNumerico(QString::number(plNumero < 0 ? 0 : plNumero), piLargura);
}

QString campoValor(double pdValor, int piLargura, int piCasas)
{
    QString r(piLargura, QLatin1Char('0'));
    if (!(pdValor > 0) || !std::isfinite(pdValor)) return r;
    // The rounded value's digits, written from the right: a value that rounds to zero leaves
    // the zeros, and one too long for the field keeps its last digits.
    const numeros::DecimalArredondado d = numeros::decompor(pdValor, piCasas);
    QChar* c = r.data() + piLargura;
    for (const QString* parte : {&d.fracao, &d.inteira})
        for (qsizetype i = parte->size(); i > 0 && c > r.data();) *--c = (*parte)[--i];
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

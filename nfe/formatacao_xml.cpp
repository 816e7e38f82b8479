#include "nfe/formatacao_xml.h"

#include "common/formatacao.h"
#include "common/nulos.h"

QString mfFormatarDecimalXML(double pdValor, int piCasas)
{
    if (piCasas == 2 || piCasas == 3 || piCasas == 4 || piCasas == 10) return gfTextoDecimal(pdValor, piCasas);
    return QString::number(pdValor, 'g', 15);
}

QString mfFormatarDecimalXML(const db::Valor& pvValor, int piCasas)
{
    return mfFormatarDecimalXML(gfTratarNuloNumero(pvValor), piCasas);
}

QString mfCompletarEsquerda(int piTamanho, const QString& psTexto, QChar pcCaractere)
{
    if (psTexto.size() < piTamanho) return QString(piTamanho - psTexto.size(), pcCaractere) + psTexto;
    return psTexto.right(piTamanho);
}

QString mfRetirarPontoTraco(const QString& psTexto)
{
    QString r = psTexto;
    r.remove(QLatin1Char('.'));
    r.remove(QLatin1Char('-'));
    return r;
}

QString gfCompletarZeros(qint64 plNumero, int piDigitos)
{
    const QString t = QString::number(qAbs(plNumero));
    return (plNumero < 0 ? QStringLiteral("-") : QString()) + t.rightJustified(piDigitos, QLatin1Char('0'));
}

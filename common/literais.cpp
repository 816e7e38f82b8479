#include "common/literais.h"

#include "common/casasdecimais.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"

#include <QRegularExpression>
#include <cmath>

namespace {

bool nulo(const QVariant& v) { return v.isNull() || !v.isValid(); }

bool ehTexto(const QVariant& v) { return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray; }

bool ehInteiro(const QVariant& v)
{
    return gfValorNumerico(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

QString semAspas(const QString& texto)
{
    QString s = gfAparar(texto);
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    s.replace(QChar(0), QLatin1Char(' '));
    return gfAparar(s);
}

// A double written in plain decimals (no exponent), up to 15 significant digits.
QString numeroComPonto(double d)
{
    if (!std::isfinite(d)) return kLiteralInvalido;
    if (d == 0) return QStringLiteral("0");
    int casas = 14 - static_cast<int>(std::floor(std::log10(std::fabs(d))));
    casas = std::clamp(casas, 0, 30);
    QString t = gfTextoDecimal(d, casas);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    return t;
}

int casasConfiguradas(const QString& coluna)
{
    const casas::Leitura l = casas::ler(coluna);
    if (!l.temLinha) return 2;
    // An unset unit-value setting keeps the cents: prices are money, never whole numbers by omission.
    if (!l.valor) return coluna == casas::kValorUnitario ? 2 : 0;
    const double v = *l.valor;
    if (v >= 0 && v <= 10) return static_cast<int>(gfArredondar(v, 0));
    return 2;
}

} // namespace

QString gfTratarAspas(const QString& psTexto) { return semAspas(psTexto); }

QString gfFormatarTextoSQL(const QVariant& pvValor)
{
    if (nulo(pvValor)) return QStringLiteral("Null");
    const QString texto = gfTextoValor(pvValor);
    if (gfAparar(texto).isEmpty()) return QStringLiteral("Null");
    return QLatin1Char('\'') + semAspas(texto) + QLatin1Char('\'');
}

QString gfFormatarValorSQL(const QVariant& pvValor)
{
    if (nulo(pvValor)) return QStringLiteral("Null");
    if (pvValor.typeId() == QMetaType::Bool) return pvValor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (ehInteiro(pvValor)) return pvValor.toString();
    if (gfValorNumerico(pvValor)) return numeroComPonto(pvValor.toDouble());
    if (!ehTexto(pvValor)) return kLiteralInvalido;

    const QString s = gfAparar(pvValor.toString());
    if (s.isEmpty()) return QStringLiteral("Null");
    static const QRegularExpression numero(QStringLiteral("^[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return numero.match(s).hasMatch() ? s : kLiteralInvalido;
}

QString gfFormatarMemoSQL(const QVariant& pvValor)
{
    if (nulo(pvValor)) return QStringLiteral("'.'");
    const QString texto = gfTextoValor(pvValor);
    if (gfAparar(texto).isEmpty()) return QStringLiteral("'.'");
    return QLatin1Char('\'') + semAspas(texto) + QLatin1Char('\'');
}

QString gfFormatarBooleanoSQL(const QVariant& pvValor)
{
    if (nulo(pvValor)) return QStringLiteral("0");
    bool verdadeiro = false;
    if (pvValor.typeId() == QMetaType::Bool) {
        verdadeiro = pvValor.toBool();
    } else if (gfValorNumerico(pvValor)) {
        verdadeiro = pvValor.toDouble() != 0;
    } else {
        const QString s = gfAparar(pvValor.toString());
        double d = 0;
        if (gfLerNumeroBrasil(s, &d))
            verdadeiro = d != 0;
        else
            verdadeiro = s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("verdadeiro"), Qt::CaseInsensitive) == 0;
    }
    return verdadeiro ? QStringLiteral("1") : QStringLiteral("0");
}

QString gfFormatarHoraSQL(const QString& psHora)
{
    if (psHora == QLatin1String("__:__")) return QStringLiteral("NULL");
    QString s = psHora;
    s.remove(QLatin1Char(':'));
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    s.replace(QChar(0), QLatin1Char(' '));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString gfFormatarNumeroCasasSQL(const QVariant& pvValor, int piCasas)
{
    piCasas = std::clamp(piCasas, 0, 10);
    double d = 0;
    if (nulo(pvValor)) {
        return QStringLiteral("0");
    } else if (pvValor.typeId() == QMetaType::Bool) {
        d = pvValor.toBool() ? -1 : 0;
    } else if (gfValorNumerico(pvValor)) {
        d = pvValor.toDouble();
    } else if (ehTexto(pvValor)) {
        const QString s = gfAparar(pvValor.toString());
        if (s.isEmpty()) return QStringLiteral("0");
        if (!gfLerNumeroBrasil(s, &d)) return kLiteralInvalido;
    } else {
        return kLiteralInvalido;
    }
    if (!std::isfinite(d)) return kLiteralInvalido;
    return gfTextoDecimal(d, piCasas);
}

QString gfFormatarNumeroSQL(const QVariant& pvValor, bool pbCincoCasas)
{
    return gfFormatarNumeroCasasSQL(pvValor, pbCincoCasas ? 5 : 2);
}

QString gfFormatarQuantidadeSQL(const QVariant& pvValor)
{
    return gfFormatarNumeroCasasSQL(pvValor, casasConfiguradas(casas::kQuantidade));
}

QString gfFormatarValorUnitarioSQL(const QVariant& pvValor)
{
    return gfFormatarNumeroCasasSQL(pvValor, casasConfiguradas(casas::kValorUnitario));
}

int gfCasasQuantidade() { return casasConfiguradas(casas::kQuantidade); }
int gfCasasValorUnitario() { return casasConfiguradas(casas::kValorUnitario); }

QString gfFormatarDataSQL(const QDateTime& pdtData)
{
    if (!pdtData.isValid()) return kLiteralInvalido;
    const QString& tipo = gsTipoAcesso;
    if (tipo == QLatin1String("ACCESS"))
        return QLatin1Char('#') + pdtData.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
    if (tipo == QLatin1String("SQL-SERVER") || tipo == QLatin1String("SQL-SERVER-TC") || tipo == QLatin1String("SQL-SERVER 2005") || tipo == QLatin1String("ODBC"))
        return QLatin1Char('\'') + pdtData.toString(QStringLiteral("yyyy/dd/MM HH:mm:ss")) + QLatin1Char('\'');
    if (tipo == QLatin1String("ORACLE"))
        return QStringLiteral(" TO_DATE('") + pdtData.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) + QStringLiteral("', 'mm/dd/yyyy hh24:mi:ss')");
    return {};
}

QString gfFormatarDataSQL(const QDate& pdtData)
{
    return gfFormatarDataSQL(pdtData.isValid() ? QDateTime(pdtData, QTime(0, 0)) : QDateTime());
}

QString gfPadraoPrefixo(const QString& psTexto)
{
    QString r;
    for (const QChar ch : psTexto) {
        if (ch == '\\' || ch == '%' || ch == '_' || ch == '[')
            r += '\\';
        r += ch;
    }
    return r + '%';
}

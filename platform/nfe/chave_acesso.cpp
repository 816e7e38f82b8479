#include "platform/nfe/servico_nfe.h"

namespace nfeservice {

namespace {

bool soDigitos(const QString& s)
{
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return !s.isEmpty();
}

QString digitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c.isDigit()) r.append(c);
    return r;
}

// Zero-filled to the width, or the last width digits.
QString campo(qint64 valor, int largura)
{
    QString t = QString::number(valor);
    return t.size() >= largura ? t.right(largura) : t.rightJustified(largura, QLatin1Char('0'));
}

} // namespace

int digitoVerificadorChave(const QString& digitos43)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos43.size() - 1; i >= 0; --i) {
        soma += digitos43[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

QString NfeService::GeraChaveAcesso(const QString& cUF, const QString& dhEmi, const QString& cnpj, int mod,
                                    int serie, long nNF, int tpEmis, long codigo)
{
    const QString uf = cUF.trimmed();
    const QString documento = digitos(cnpj);
    // dhEmi is yyyy-mm-ddThh:mm:ss±hh:mm: the key takes yymm.
    const QString data = dhEmi.trimmed();
    if (uf.size() != 2 || !soDigitos(uf) || documento.isEmpty() || documento.size() > 14 || data.size() < 7
        || !soDigitos(data.mid(0, 4)) || !soDigitos(data.mid(5, 2)) || mod < 0 || mod > 99 || serie < 0
        || serie > 999 || nNF < 0 || nNF > 999999999 || tpEmis < 0 || tpEmis > 9 || codigo < 0)
        return {};
    const QString base = uf + data.mid(2, 2) + data.mid(5, 2) + documento.rightJustified(14, QLatin1Char('0'))
                         + campo(mod, 2) + campo(serie, 3) + campo(nNF, 9) + QString::number(tpEmis)
                         + campo(codigo, 8);
    return base + QString::number(digitoVerificadorChave(base));
}

} // namespace nfeservice

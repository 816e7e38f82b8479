#pragma once
// One 400-character CNAB record and the fields every bank's layout shares; the banks'
// own records are in bancos_cobranca.cpp.
#include "collection/cnab400.h"
#include "collection/codigos_boleto.h"

#include <QDate>
#include <QString>

namespace cobranca {

// Fields are placed by their first and last positions (1-based).
class RegistroCnab {
public:
    explicit RegistroCnab(char tipo) : texto_(kTamanhoRegistroCnab, QLatin1Char(' ')) { texto_[0] = QLatin1Char(tipo); }
    // Right-aligned and zero-filled; the rightmost digits when longer.
    void numero(int ini, int fim, const QString& digitos)
    {
        const int n = fim - ini + 1;
        texto_.replace(ini - 1, n, digitos.right(n).rightJustified(n, QLatin1Char('0')));
    }
    void numero(int ini, int fim, qint64 valor) { numero(ini, fim, QString::number(valor)); }
    // Left-aligned and blank-filled, cut at the field's size.
    void texto(int ini, int fim, const QString& s)
    {
        const int n = fim - ini + 1;
        texto_.replace(ini - 1, n, gfTextoCnab(s).left(n).leftJustified(n, QLatin1Char(' ')));
    }
    void data(int ini, int fim, const QDate& d)
    {
        texto_.replace(ini - 1, fim - ini + 1,
                       d.toString(fim - ini + 1 == 8 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy")));
    }
    QString fechar(int sequencia)
    {
        numero(395, 400, sequencia);
        return texto_;
    }

private:
    QString texto_;
};

inline QString codigoInscricaoCnab(int tipoPessoa)
{
    return tipoPessoa == 1 ? QStringLiteral("01") : QStringLiteral("02");
}

inline qint64 taxaEmCentesimosCnab(double taxa) { return gfCentavos(taxa); }

// The header's fields that are the same in every bank's layout.
inline void cabecalhoComumCnab(const RemessaCnab& r, RegistroCnab& h)
{
    h.numero(2, 2, QStringLiteral("1"));
    h.texto(3, 9, QStringLiteral("REMESSA"));
    h.numero(10, 11, QStringLiteral("01"));
    h.texto(12, 26, QStringLiteral("COBRANCA"));
    h.texto(47, 76, r.conta.nomeEmpresa);
    h.data(95, 100, r.gravacao);
}

} // namespace cobranca

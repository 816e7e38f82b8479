#pragma once
// One 400-character CNAB record and the fields every bank's layout shares; the banks'
// own records are in bancos_cobranca.cpp.
#include "collection/cnab400.h"
#include "collection/codigos_boleto.h"

#include <QDate>
#include <QString>

namespace cobranca {

// Fields are placed by their first and last positions (1-based). A numeric field takes digits
// only and never more than it holds: the first value refused is kept in erro() and the record
// must not be written.
class RegistroCnab {
public:
    explicit RegistroCnab(char tipo) : texto_(kTamanhoRegistroCnab, QLatin1Char(' ')) { texto_[0] = QLatin1Char(tipo); }
    // Right-aligned and zero-filled; psCampo names the field in a refusal.
    void numero(int ini, int fim, const QString& digitos, const QString& psCampo = {})
    {
        const int n = fim - ini + 1;
        const QString campo = psCampo.isEmpty() ? QStringLiteral("das posições %1 a %2").arg(ini).arg(fim)
                                                : QStringLiteral("\"%1\"").arg(psCampo);
        if (digitos.isEmpty())
            recusar(QStringLiteral("o campo %1 não foi informado.").arg(campo));
        else if (!soDigitosCnab(digitos))
            recusar(QStringLiteral("o campo %1 aceita só dígitos, sem sinal: \"%2\".").arg(campo, digitos));
        else if (digitos.size() > n)
            recusar(QStringLiteral("o campo %1 não cabe no arquivo: \"%2\" tem mais de %3 dígitos.")
                        .arg(campo, digitos)
                        .arg(n));
        else
            texto_.replace(ini - 1, n, digitos.rightJustified(n, QLatin1Char('0')));
    }
    void numero(int ini, int fim, qint64 valor, const QString& psCampo = {})
    {
        numero(ini, fim, QString::number(valor), psCampo);
    }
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
    void recusar(const QString& motivo)
    {
        if (erro_.isEmpty()) erro_ = motivo;
    }
    const QString& erro() const { return erro_; }
    QString fechar(int sequencia)
    {
        numero(395, 400, sequencia, QStringLiteral("Sequência do Registro"));
        return texto_;
    }
    // Closes the record and hands its refusal, if any, to erro (the first one kept).
    QString fechar(int sequencia, QString& erro)
    {
        const QString t = fechar(sequencia);
        if (erro.isEmpty()) erro = erro_;
        return t;
    }

private:
    static bool soDigitosCnab(const QString& s)
    {
        for (QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        return true;
    }
    QString texto_;
    QString erro_;
};

inline QString codigoInscricaoCnab(int tipoPessoa)
{
    return tipoPessoa == 1 ? QStringLiteral("01") : QStringLiteral("02");
}

inline qint64 taxaEmCentesimosCnab(double taxa) { return gfCentavos(taxa); }

inline QString enderecoCnab(const TituloCnab& t, int largura, bool comBairro, RegistroCnab& r)
{
    QString erro;
    const QString s = gfEnderecoCnab(t, largura, comBairro, &erro);
    if (!erro.isEmpty()) r.recusar(erro);
    return s;
}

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

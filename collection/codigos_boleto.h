#pragma once
// The arithmetic of a bank slip: the nosso número's digit, the 44-digit barcode and the
// 47-digit typed line of the Febraban layout; each bank's own rules are its entry in
// bancos_cobranca. Nothing here reads a table; amounts come in whole cents.
#include <QDate>
#include <QString>
#include <QStringList>

namespace cobranca {

// Weights 2, 1, 2, ... from the rightmost digit, two-digit products summed digit by digit;
// 10 minus the sum modulo 10, and 10 gives 0.
int gfModulo10(const QString& psDigitos);
// Weights 2 to 9 from the rightmost digit; 11 minus the sum modulo 11, and 0, 1, 10 or 11 give 1.
int gfModulo11CodigoBarras(const QString& psDigitos);

// Days from 07/10/1997, restarted at 1000 after 9999 (22/02/2025 is 1000 again), in four
// digits; "0000" for a slip without a due date (01/01/1900). Empty for a date the layout
// cannot carry.
QString gfFatorVencimento(const QDate& pdVencimento);
// The amount in cents in ten digits; empty when negative or above 99.999.999,99.
QString gfCampoValor(qint64 plCentavos);
// An amount in reais as whole cents, rounded half away from zero.
qint64 gfCentavos(double pdValor);

// The nosso número's check digit by the bank's rule ("P" possible for bank 237), empty for a
// bank and portfolio pair the system does not issue.
QString gfDigitoNossoNumero(const QString& psBanco, const QString& psCarteira, const QString& psAgencia,
                            const QString& psConta, const QString& psNossoNumero);
// Portfolio, "/", nosso número, "-", digit.
QString gfTextoNossoNumero(const QString& psCarteira, const QString& psNossoNumero, const QString& psDigito);

// The beneficiary's agency and code as the bank prints them (341 "agência/conta-digito",
// 237 "agência-digito / conta-digito"); empty for a bank the system does not serve.
QString gfAgenciaCedente(const QString& psBanco, const QString& psAgencia, const QString& psDigitoAgencia,
                         const QString& psConta, const QString& psDigitoConta);

struct DadosCodigoBoleto {
    QString banco;    // "341", "237"
    QString carteira; // "175", "109" / "09"
    QString agencia;  // up to 4 digits
    QString digitoAgencia;
    QString conta; // up to 5 digits (341) or 7 (237)
    QString digitoConta;
    QString nossoNumero; // up to 8 digits (341) or 11 (237)
    qint64 centavos = 0;
    QDate vencimento;
};

struct CodigosBoleto {
    QString erro; // why no code was composed; empty when composed
    QString digitoNossoNumero;
    QString textoNossoNumero;
    QString campoLivre;     // 25 digits
    QString codigoBarras;   // 44 digits
    QStringList grupos;     // fields 1 to 3 as six groups (5/5, 5/6, 5/6)
    QString digitoGeral;    // field 4
    QString campo5;         // due factor and value, 14 digits
    QString linhaDigitavel; // "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE"
    bool ok() const { return erro.isEmpty(); }
};

// Agency, account and nosso número shorter than the layout are zero-filled; longer ones,
// other characters, a 341 account digit that does not check, an amount or a due date
// the layout cannot carry are refused with the reason in `erro`.
CodigosBoleto gfMontarCodigoBarras(const DadosCodigoBoleto& pDados);

// The 44 barcode digits back from a typed line (its digits only), as the reader of a slip does.
QString gfCodigoBarrasDaLinha(const QString& psLinhaDigitavel);

} // namespace cobranca

/*
 * Turns a slip's bank data, due date and amount into the barcode and the typed line.
 * gfMontarCodigoBarras pads and checks the inputs in turn, stopping at the first that fails, and
 * only then composes the codes; the bank's entry supplies the account and nosso número widths, the
 * nosso número digit and the free field. The modulo functions expect digits only, which the
 * padding step ensures for agency, account and nosso número. gfCodigoBarrasDaLinha goes the other
 * way and rebuilds the barcode from the typed line.
 */
#include "collection/codigos_boleto.h"

#include "collection/bancos_cobranca.h"
#include "common/formatacao.h"

#include <QRegularExpression>
#include <cmath>

namespace cobranca {

namespace {

const QDate kDataBaseFator(1997, 10, 7);
const QDate kSemVencimento(1900, 1, 1);

bool soDigitosBoleto(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
    return re.match(s).hasMatch();
}

// Zero-filled on the left to the layout's width; empty when it does not fit.
QString ajustarLargura(const QString& valor, int largura)
{
    const QString t = valor.trimmed();
    if (t.isEmpty() || t.size() > largura || !soDigitosBoleto(t)) return {};
    return t.rightJustified(largura, QLatin1Char('0'));
}

// Gives -1 for a character that is not a digit, which would silently distort a check sum, so
// callers must filter first.
int digitoEm(const QString& s, qsizetype i) { return s.at(i).digitValue(); }

QString dv10(const QString& s) { return QString::number(gfModulo10(s)); }

// The bank, when it issues that portfolio.
const BancoCobranca* bancoDaCarteira(const QString& banco, const QString& carteira)
{
    const BancoCobranca* b = gfBancoCobranca(banco);
    return b && b->carteiras.contains(carteira) ? b : nullptr;
}

} // namespace

// For "18" the sum is 8*2=16, counted as 1+6=7, plus 1*1, so 8, and the digit is 2. For "123" the
// sum is 6+2+2=10 and the digit is 0.
int gfModulo10(const QString& psDigitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = psDigitos.size() - 1; i >= 0; --i) {
        int p = digitoEm(psDigitos, i) * peso;
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int d = 10 - soma % 10;
    return d == 10 ? 0 : d;
}

// After weight 9 the cycle returns to 2. For "12" the sum is 2*2+1*3=7 and the digit is 11-7=4.
int gfModulo11CodigoBarras(const QString& psDigitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = psDigitos.size() - 1; i >= 0; --i) {
        soma += digitoEm(psDigitos, i) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    return (d == 0 || d == 1 || d == 10 || d == 11) ? 1 : d;
}

QString gfFatorVencimento(const QDate& pdVencimento)
{
    // This test has to come first: 1900 lies before the base date, so the next line would refuse a
    // slip without a due date.
    if (pdVencimento == kSemVencimento) return QStringLiteral("0000");
    if (!pdVencimento.isValid() || pdVencimento < kDataBaseFator) return {};
    qint64 dias = kDataBaseFator.daysTo(pdVencimento);
    // The four digits ran out on 21/02/2025 (9999); the count goes on from 1000.
    if (dias >= 1000) dias = 1000 + (dias - 1000) % 9000;
    return QString::number(dias).rightJustified(4, QLatin1Char('0'));
}

QString gfCampoValor(qint64 plCentavos)
{
    if (plCentavos < 0 || plCentavos > 9999999999LL) return {};
    return QString::number(plCentavos).rightJustified(10, QLatin1Char('0'));
}

// Multiplying by 100 can land just under the whole number (0.29 gives 28.999...), so llround is
// needed; a plain cast would lose a cent.
qint64 gfCentavos(double pdValor) { return qint64(std::llround(gfArredondar(pdValor, 2) * 100.0)); }

QString gfDigitoNossoNumero(const QString& psBanco, const QString& psCarteira, const QString& psAgencia,
                            const QString& psConta, const QString& psNossoNumero)
{
    const BancoCobranca* b = bancoDaCarteira(psBanco, psCarteira);
    return b ? b->digitoNossoNumero(psCarteira, psAgencia, psConta, psNossoNumero) : QString();
}

QString gfTextoNossoNumero(const QString& psCarteira, const QString& psNossoNumero, const QString& psDigito)
{
    return psCarteira + QLatin1Char('/') + psNossoNumero + QLatin1Char('-') + psDigito;
}

QString gfAgenciaCedente(const QString& psBanco, const QString& psAgencia, const QString& psDigitoAgencia,
                         const QString& psConta, const QString& psDigitoConta)
{
    const BancoCobranca* b = gfBancoCobranca(psBanco);
    if (!b) return {};
    return b->agenciaCedente(psAgencia.trimmed(), psDigitoAgencia.trimmed(), psConta.trimmed(),
                             psDigitoConta.trimmed());
}

CodigosBoleto gfMontarCodigoBarras(const DadosCodigoBoleto& d)
{
    CodigosBoleto r;
    const QString carteira = d.carteira.trimmed();
    const BancoCobranca* banco = bancoDaCarteira(d.banco, carteira);
    if (!banco) {
        r.erro = QStringLiteral("Carteira de Cobrança não encontrada.");
        return r;
    }
    // An empty result stands for a blank, non-numeric or too long field alike, so the single
    // isEmpty test below covers the three cases.
    const QString agencia = ajustarLargura(d.agencia, 4);
    const QString conta = ajustarLargura(d.conta, banco->larguraConta);
    const QString nn = ajustarLargura(d.nossoNumero, banco->larguraNossoNumero);
    if (agencia.isEmpty()) {
        r.erro = QStringLiteral("A agência da conta deve ter até 4 dígitos.");
        return r;
    }
    if (conta.isEmpty()) {
        r.erro = QStringLiteral("O número da conta deve ter até %1 dígitos.").arg(banco->larguraConta);
        return r;
    }
    if (nn.isEmpty()) {
        r.erro = QStringLiteral("O Nosso Número deve ter até %1 dígitos.").arg(banco->larguraNossoNumero);
        return r;
    }
    const QString digitoConta = d.digitoConta.trimmed();
    // A bank that prints the account digit inside the code refuses a slip whose digit does not check.
    if (banco->digitoContaNoCodigo && digitoConta != dv10(agencia + conta)) {
        r.erro = QStringLiteral("O dígito da conta %1/%2 não confere (esperado %3).")
                     .arg(agencia, conta, dv10(agencia + conta));
        return r;
    }
    const QString fator = gfFatorVencimento(d.vencimento);
    if (fator.isEmpty()) {
        r.erro = QStringLiteral("Data de vencimento inválida para o boleto.");
        return r;
    }
    const QString valor = gfCampoValor(d.centavos);
    if (valor.isEmpty()) {
        r.erro = QStringLiteral("O valor do boleto deve estar entre 0,00 e 99.999.999,99.");
        return r;
    }
    r.campo5 = fator + valor;
    r.digitoNossoNumero = banco->digitoNossoNumero(carteira, agencia, conta, nn);
    r.textoNossoNumero = gfTextoNossoNumero(carteira, nn, r.digitoNossoNumero);
    r.campoLivre = banco->campoLivre({carteira, agencia, conta, digitoConta, nn, r.digitoNossoNumero});
    const QString inicio = d.banco + QLatin1Char('9');
    // The general digit is computed over the 43 digits that exclude it (3+1+14+25) and then
    // inserted as the fifth digit of the barcode.
    const QString semDigito = inicio + r.campo5 + r.campoLivre;
    r.digitoGeral = QString::number(gfModulo11CodigoBarras(semDigito));
    r.codigoBarras = inicio + r.digitoGeral + r.campo5 + r.campoLivre;

    // Field 1 has 4+5 digits and fields 2 and 3 have 10 each; with their modulo 10 digits they
    // become 10, 11 and 11 long, hence the 5/5, 5/6, 5/6 split.
    const QString c1 = inicio + r.campoLivre.left(5);
    const QString c2 = r.campoLivre.mid(5, 10);
    const QString c3 = r.campoLivre.mid(15, 10);
    const QString f1 = c1 + dv10(c1), f2 = c2 + dv10(c2), f3 = c3 + dv10(c3);
    r.grupos = {f1.left(5), f1.mid(5), f2.left(5), f2.mid(5), f3.left(5), f3.mid(5)};
    r.linhaDigitavel = r.grupos[0] + QLatin1Char('.') + r.grupos[1] + QLatin1Char(' ') + r.grupos[2] + QLatin1Char('.')
                       + r.grupos[3] + QLatin1Char(' ') + r.grupos[4] + QLatin1Char('.') + r.grupos[5]
                       + QLatin1Char(' ') + r.digitoGeral + QLatin1Char(' ') + r.campo5;
    return r;
}

QString gfCodigoBarrasDaLinha(const QString& psLinhaDigitavel)
{
    QString l;
    for (QChar c : psLinhaDigitavel)
        if (c.isDigit()) l += c;
    if (l.size() != 47) return {};
    // The typed line holds the same data in another order: the general digit sits at index 32,
    // factor and value at 33 to 46, and the free field is spread over 4-8, 10-19 and 21-30. The
    // check digits at 9, 20 and 31 are left out because the barcode has no place for them.
    return l.left(4) + l.at(32) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10);
}

} // namespace cobranca

// The slip codes of banks 341 and 237: a table of slips worked out by hand from the Febraban
// layout and the banks' rules, each cross-checked here with a plain weighted sum.
#include "collection/codigos_boleto.h"

#include "collection/bancos_cobranca.h"
#include "collection/carteiras.h"
#include "collection/cnab400.h"

#include <gtest/gtest.h>

namespace cobranca {
namespace {

// A weighted sum with the weights cycling from the rightmost digit, as the rules state it.
int somaPonderada(const QString& digitos, const std::vector<int>& pesos, bool somarAlgarismos)
{
    // Worked example with weights 2 and 1 and digit adding, for 005712345: from the right 5*2 = 10
    // gives 1, then 4, 6, 2, 2, 7, and 5*2 gives 1 again, a sum of 23.
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        // The index counts from the right end, so zeros added on the left leave the sum unchanged.
        // With somarAlgarismos a two-digit product counts as the sum of its digits, 18 as 9.
        const int p = digitos.at(digitos.size() - 1 - i).digitValue() * pesos[size_t(i) % pesos.size()];
        soma += somarAlgarismos ? p / 10 + p % 10 : p;
    }
    return soma;
}
// The outer remainder turns 10 into 0 when the sum is a multiple of 10; a sum of 23 gives 10 - 3 =
// 7.
int dvDezConferido(const QString& s) { return (10 - somaPonderada(s, {2, 1}, true) % 10) % 10; }
int dvOnzeConferido(const QString& s)
{
    // Remainders 0 and 1 give 11 and 10, which do not fit one digit and become 1; remainders 2 to
    // 10 give 9 down to 1.
    const int d = 11 - somaPonderada(s, {2, 3, 4, 5, 6, 7, 8, 9}, false) % 11;
    return d > 9 ? 1 : d;
}

// The independent check: 44 and 47 digits, the barcode's digit over the other 43, each field's
// digit, the typed line read back into the barcode.
void conferirCodigos(const CodigosBoleto& c)
{
    EXPECT_EQ(c.codigoBarras.size(), 44);
    // The typed line is grouped with dots and spaces for reading. Without them it is three fields
    // of 10, 11 and 11 digits, the barcode's own digit, and 14 digits of factor and amount: 47.
    QString linha = c.linhaDigitavel;
    linha.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    EXPECT_EQ(linha.size(), 47);
    // Position 4 holds the check digit itself, so it is cut out and the sum runs over the 43
    // digits around it.
    EXPECT_EQ(c.codigoBarras.at(4).digitValue(), dvOnzeConferido(c.codigoBarras.left(4) + c.codigoBarras.mid(5)));
    // Each pair is a field's start and its length without the check digit, which follows directly:
    // the digits sit at positions 9, 20 and 31. The first field has 9 digits and the other two
    // have 10.
    for (auto [inicio, tamanho] : {std::pair{0, 9}, std::pair{10, 10}, std::pair{21, 10}})
        EXPECT_EQ(linha.at(inicio + tamanho).digitValue(), dvDezConferido(linha.mid(inicio, tamanho))) << inicio;
    EXPECT_EQ(gfCodigoBarrasDaLinha(c.linhaDigitavel), c.codigoBarras);
    // After the bank, the currency digit and the check digit come 4 digits of due date factor and
    // 10 of amount, then the 25 digits of the free field: 5 + 14 + 25 = 44.
    EXPECT_EQ(c.codigoBarras.mid(5, 14), c.campo5);
    EXPECT_EQ(c.codigoBarras.mid(19), c.campoLivre);
    EXPECT_EQ(c.campoLivre.size(), 25);
}

struct Vetor {
    const char* caso;
    // Filled by position: bank, portfolio, agency and its digit, account and its digit, nosso
    // número, amount in cents, due date. Two neighbouring strings swapped by mistake still
    // compile.
    DadosCodigoBoleto dados;
    const char* digitoNN;
    const char* textoNN;
    const char* barras;
    const char* linha;
};

// The free field differs by bank. For 341 it is portfolio, number, its digit, agency, account,
// account digit and 000, so the first vector ends in 175 00000001 7 0057 12345 7 000. For 237 it
// is agency, portfolio, number, account and a 0, as in 3381 09 00000000001 0007827 0. The due
// dates sit on both sides of the points where the factor changes range.
const Vetor kVetores[] = {
    {"341/175, vencido depois do recomeço do fator (15/01/2026 dá 1327)",
     {"341", "175", "0057", "", "12345", "7", "00000001", 123456, QDate(2026, 1, 15)},
     "7",
     "175/00000001-7",
     "34196132700001234561750000000170057123457000",
     "34191.75009 00000.170050 71234.570001 6 13270000123456"},
    {"341/109, último dia do fator antigo (21/02/2025 dá 9999), R$ 0,50",
     {"341", "109", "1565", "", "02234", "8", "00012345", 50, QDate(2025, 2, 21)},
     "9",
     "109/00012345-9",
     "34192999900000000501090001234591565022348000",
     "34191.09008 01234.591566 50223.480000 2 99990000000050"},
    {"237/09, primeiro dia do recomeço (22/02/2025 dá 1000), valor máximo",
     {"237", "09", "3381", "1", "0007827", "5", "00000000001", 9999999999LL, QDate(2025, 2, 22)},
     "1",
     "09/00000000001-1",
     "23796100099999999993381090000000000100078270",
     "23793.38102 90000.000001 01000.782704 6 10009999999999"},
    {"237/09, primeiro dia do fator de quatro dígitos (03/07/2000 dá 1000), R$ 1.000,00",
     {"237", "09", "1234", "0", "0054321", "0", "00000001234", 100000, QDate(2000, 7, 3)},
     "6",
     "09/00000001234-6",
     "23793100000001000001234090000000123400543210",
     "23791.23405 90000.000126 34005.432108 3 10000000100000"},
};

TEST(CodigosBoleto, VetoresDosDoisBancos)
{
    for (const Vetor& v : kVetores) {
        SCOPED_TRACE(v.caso);
        const CodigosBoleto c = gfMontarCodigoBarras(v.dados);
        // A failed composition ends the test here, as comparing its codes would only add noise;
        // the trace names the vector.
        ASSERT_TRUE(c.ok()) << c.erro.toStdString();
        EXPECT_EQ(c.digitoNossoNumero, QString::fromLatin1(v.digitoNN));
        EXPECT_EQ(c.textoNossoNumero, QString::fromLatin1(v.textoNN));
        EXPECT_EQ(c.codigoBarras, QString::fromLatin1(v.barras));
        EXPECT_EQ(c.linhaDigitavel, QString::fromLatin1(v.linha));
        conferirCodigos(c);
    }
}

// Every bank of the table composes a slip that reads back, and has a vector above worked out by
// hand; a bank outside the table is refused with the message of a portfolio it does not issue.
TEST(CodigosBoleto, CadaBancoDaTabelaComPortfoliosVetorERemessa)
{
    for (const BancoCobranca* b : gfBancosCobranca()) {
        SCOPED_TRACE(b->numero.toStdString());
        EXPECT_EQ(gfBancoCobranca(b->numero), b);
        EXPECT_EQ(b->numero.size(), 3);
        EXPECT_EQ(b->digito.size(), 1);
        // Fatal, because first() is called on this list further down.
        ASSERT_FALSE(b->carteiras.isEmpty());
        EXPECT_TRUE(std::any_of(std::begin(kVetores), std::end(kVetores),
                                [b](const Vetor& v) { return v.dados.banco == b->numero; }));
        if (b->temRemessa()) {
            EXPECT_TRUE(gfBancoComRemessa(b->numero));
            EXPECT_EQ(gfCarteirasRemessa(b->numero), b->carteiras);
            EXPECT_TRUE(gfNumerosBancosComRemessa().contains(b->numero));
        }
        for (const QString& carteira : b->carteiras) {
            const QString agencia = QStringLiteral("3381"), conta = QStringLiteral("7");
            // Bank 341 refuses an account digit that does not match modulo 10 over agency and
            // account, so the digit is computed at the bank's account width. With width 5 the
            // digits 338100007 sum to 22 and give 8.
            const QString digitoConta =
                QString::number(gfModulo10(agencia + QString(b->larguraConta - 1, '0') + conta));
            const DadosCodigoBoleto d{b->numero, carteira, agencia,          "1", conta, digitoConta,
                                      "12",      98765,    QDate(2026, 3, 2)};
            const CodigosBoleto c = gfMontarCodigoBarras(d);
            ASSERT_TRUE(c.ok()) << carteira.toStdString() << ": " << c.erro.toStdString();
            conferirCodigos(c);
            EXPECT_TRUE(c.codigoBarras.startsWith(b->numero + QLatin1Char('9')));
            // The number goes in as "12" and must come out filled with zeros to the bank's width:
            // 175/00000012 for 341, where the width is 8.
            EXPECT_EQ(c.textoNossoNumero, carteira + QLatin1Char('/') + QString(b->larguraNossoNumero - 2, '0')
                                              + QStringLiteral("12-") + c.digitoNossoNumero);
            EXPECT_FALSE(gfAgenciaCedente(b->numero, agencia, "1", conta, digitoConta).isEmpty());
        }
        // One digit too many in the nosso número is refused with the bank's width.
        const DadosCodigoBoleto
            longo{b->numero, b->carteiras.first(), "3381", "1", "7", "0", QString(b->larguraNossoNumero + 1, '1'),
                  100,       QDate(2026, 3, 2)};
        // The account digit 0 is wrong for 341 here, where 8 would match, yet the expected message
        // is about the number's width. The width check therefore has to come before the account
        // digit check.
        EXPECT_EQ(gfMontarCodigoBarras(longo).erro,
                  QStringLiteral("O Nosso Número deve ter até %1 dígitos.").arg(b->larguraNossoNumero));
    }
    EXPECT_EQ(gfBancoCobranca(QStringLiteral("001")), nullptr);
    EXPECT_FALSE(gfBancoComRemessa(QStringLiteral("001")));
    // The text joins the numbers for use in a sentence, so another bank with a remittance changes
    // it.
    EXPECT_EQ(gfNumerosBancosComRemessa(), QStringLiteral("341 e 237"));
    for (const BancoCobranca* b : gfBancosCobranca())
        for (const QString& carteira : b->carteiras) {
            // Each portfolio tried is valid at its own bank, so the refusal comes from pairing it
            // with bank 001.
            const DadosCodigoBoleto d{"001", carteira, "1234", "5", "12345", "6", "1", 100, QDate(2026, 3, 2)};
            EXPECT_EQ(gfMontarCodigoBarras(d).erro, kCarteiraNaoEncontrada) << carteira.toStdString();
        }
}

// A bank's account facts are the account register's entry of its number, so the register and
// the slips read one width; an account one digit wider than it is refused on the slip.
TEST(CodigosBoleto, CadaBancoComAContaDoCadastroDeContas)
{
    for (const BancoCobranca* b : gfBancosCobranca()) {
        SCOPED_TRACE(b->numero.toStdString());
        const tesouraria::BancoConta* conta = tesouraria::gfBancoConta(b->numero);
        // Fatal, since the entry is dereferenced in the comparisons that follow.
        ASSERT_NE(conta, nullptr);
        EXPECT_EQ(b->larguraConta, conta->larguraConta);
        EXPECT_EQ(b->contaDeLarguraFixa, conta->contaDeLarguraFixa);
        EXPECT_EQ(b->remessaExigeCodigoEmpresa, conta->remessaExigeCodigoEmpresa);
        const DadosCodigoBoleto
            d{b->numero, b->carteiras.first(), "3381", "1", QString(b->larguraConta + 1, '7'), "0", "1",
              100,       QDate(2026, 3, 2)};
        // The account is built from the slip table's width and the message is expected with the
        // register's, so a difference between the two shows here as well.
        EXPECT_EQ(gfMontarCodigoBarras(d).erro,
                  QStringLiteral("O número da conta deve ter até %1 dígitos.").arg(conta->larguraConta));
    }
}

TEST(CodigosBoleto, FatorDeVencimentoRecomecaEm1000)
{
    // The factor counts days from 07/10/1997, reaches 9999 on 21/02/2025 and starts again at 1000
    // the next day; 15/01/2026 is 327 days later, hence 1327. Both 03/07/2000 and 22/02/2025 give
    // 1000, so a factor alone does not identify a date. The first day of 1900 is accepted as 0000,
    // while the day before the base date gives an empty text.
    const struct {
        QDate data;
        const char* fator;
    } casos[] = {
        {QDate(1997, 10, 7), "0000"}, {QDate(1997, 10, 8), "0001"}, {QDate(2000, 7, 2), "0999"},
        {QDate(2000, 7, 3), "1000"},  {QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"},
        {QDate(2026, 1, 15), "1327"}, {QDate(1900, 1, 1), "0000"},  {QDate(1997, 10, 6), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(gfFatorVencimento(c.data), QString::fromLatin1(c.fator)) << c.data.toString().toStdString();
}

TEST(CodigosBoleto, CamposDeValorEmCentavos)
{
    // The field has exactly ten digits. An amount that needs eleven, or a negative one, gives an
    // empty text instead of a cut number.
    EXPECT_EQ(gfCampoValor(50), "0000000050");
    EXPECT_EQ(gfCampoValor(123456), "0000123456");
    EXPECT_EQ(gfCampoValor(9999999999LL), "9999999999");
    EXPECT_EQ(gfCampoValor(10000000000LL), "");
    EXPECT_EQ(gfCampoValor(-1), "");
    // 0.1 + 0.2 and 2.675 are not what they print as: the cents come from the rounded amount.
    EXPECT_EQ(gfCentavos(0.1 + 0.2), 30);
    EXPECT_EQ(gfCentavos(2.675), 268);
    // The largest amount of the field is past the 32-bit range, so cents need a 64-bit integer.
    EXPECT_EQ(gfCentavos(99999999.99), 9999999999LL);
}

TEST(CodigosBoleto, DigitosDeModulo)
{
    // A sum that is a multiple of 10 gives 0; modulo 11 never gives 0.
    EXPECT_EQ(gfModulo10("0000000000"), 0);
    EXPECT_EQ(gfModulo10("19"), 0); // 1*1 + (9*2 = 18 -> 9) = 10
    // Agency 0057 followed by account 12345, whose digit 7 is the one the 341 slips in this file
    // carry.
    EXPECT_EQ(gfModulo10("005712345"), 7);
    // A sum of 0 leaves remainder 0, and 11 - 0 = 11 is replaced by 1.
    EXPECT_EQ(gfModulo11CodigoBarras(QString(43, QLatin1Char('0'))), 1);
    // Bradesco's nosso número: remainder 1 gives P, 0 gives 0, 10 gives 1.
    EXPECT_EQ(gfDigitoNossoNumero("237", "09", "", "", "00000000002"), "P");
    // The portfolio's 9 weighs 7 and the last digit weighs 2. A final 7 gives 63 + 14 = 77,
    // remainder 0; a final 2 gives 67, remainder 1; a final 1 gives 65, remainder 10, and 11 - 10
    // = 1.
    EXPECT_EQ(gfDigitoNossoNumero("237", "09", "", "", "00000000007"), "0");
    EXPECT_EQ(gfDigitoNossoNumero("237", "09", "", "", "00000000001"), "1");
    // A portfolio the bank does not issue has no digit: the result is empty, for 341 with 09 as
    // for 237 with 175.
    EXPECT_EQ(gfDigitoNossoNumero("341", "09", "0057", "12345", "00000001"), "");
    EXPECT_EQ(gfDigitoNossoNumero("237", "175", "", "", "00000000001"), "");
}

// Portfolio 109 weighs from the right like 175: an odd-length start would shift the weights.
TEST(CodigosBoleto, Carteira109PesaDaDireita)
{
    for (const char* carteira : {"175", "109"}) {
        const QString base = QStringLiteral("1565") + QStringLiteral("02234") + QString::fromLatin1(carteira)
                             + QStringLiteral("00012345");
        // The digit covers agency, account without its digit, portfolio and number, in that order.
        // For 109 the sum is 51, which gives 10 - 1 = 9, the digit of the second vector.
        EXPECT_EQ(gfDigitoNossoNumero("341", carteira, "1565", "02234", "00012345"),
                  QString::number(dvDezConferido(base)))
            << carteira;
    }
}

TEST(CodigosBoleto, LargurasCompletadasComZerosOuRecusadas)
{
    // Bradesco's account of 4 digits becomes 0007827; the agency 381 becomes 0381.
    DadosCodigoBoleto d{"237", "09", "381", "1", "7827", "5", "1", 100000, QDate(2025, 3, 10)};
    CodigosBoleto c = gfMontarCodigoBarras(d);
    ASSERT_TRUE(c.ok()) << c.erro.toStdString();
    EXPECT_EQ(c.campoLivre, "0381"
                            "09"
                            "00000000001"
                            "0007827"
                            "0");
    EXPECT_EQ(c.textoNossoNumero, "09/00000000001-1");

    // Each case spoils one value of a slip that would otherwise be composed. The account 1234X has
    // the permitted length but gets the width message too, so that message also stands for
    // characters that are not digits. The refused amount is one cent above the largest accepted
    // one.
    struct {
        const char* caso;
        DadosCodigoBoleto dados;
        const char* erro;
    } recusas[] = {
        {"agência de 5 dígitos",
         {"237", "09", "33810", "1", "0007827", "5", "1", 100, QDate(2025, 3, 10)},
         "A agência da conta deve ter até 4 dígitos."},
        {"conta 237 de 8 dígitos",
         {"237", "09", "3381", "1", "00078270", "5", "1", 100, QDate(2025, 3, 10)},
         "O número da conta deve ter até 7 dígitos."},
        {"conta com letras",
         {"341", "175", "0057", "", "1234X", "7", "1", 100, QDate(2025, 3, 10)},
         "O número da conta deve ter até 5 dígitos."},
        {"nosso número longo",
         {"341", "175", "0057", "", "12345", "7", "123456789", 100, QDate(2025, 3, 10)},
         "O Nosso Número deve ter até 8 dígitos."},
        {"dígito da conta 341 que não confere",
         {"341", "175", "0057", "", "12345", "3", "1", 100, QDate(2025, 3, 10)},
         "O dígito da conta 0057/12345 não confere (esperado 7)."},
        {"valor acima do campo",
         {"341", "175", "0057", "", "12345", "7", "1", 10000000000LL, QDate(2025, 3, 10)},
         "O valor do boleto deve estar entre 0,00 e 99.999.999,99."},
        {"vencimento antes da data-base",
         {"341", "175", "0057", "", "12345", "7", "1", 100, QDate(1997, 1, 1)},
         "Data de vencimento inválida para o boleto."},
        {"carteira de outro banco",
         {"341", "09", "0057", "", "12345", "7", "1", 100, QDate(2025, 3, 10)},
         "Carteira de Cobrança não encontrada."},
    };
    for (const auto& r : recusas) {
        c = gfMontarCodigoBarras(r.dados);
        EXPECT_EQ(c.erro, QString::fromUtf8(r.erro)) << r.caso;
        // A refusal leaves no barcode behind, so a caller cannot print a half-made slip.
        EXPECT_TRUE(c.codigoBarras.isEmpty()) << r.caso;
    }
}

TEST(CodigosBoleto, AgenciaECodigoDoCedente)
{
    EXPECT_EQ(gfAgenciaCedente("341", "0057", "", "12345", "7"), "0057/12345-7");
    // Spaces around the stored agency and account are dropped. Bank 237 shows the agency digit and
    // spaces around the slash, 341 neither.
    EXPECT_EQ(gfAgenciaCedente("237", " 3381", "1", "0007827 ", "5"), "3381-1 / 0007827-5");
    EXPECT_EQ(gfAgenciaCedente("001", "1234", "5", "12345", "6"), "");
}

} // namespace
} // namespace cobranca

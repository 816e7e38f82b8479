/*
 * Checks the CPF/CNPJ and state registration validators against fixed tables of numbers. One table
 * of valid registrations drives most of the work: its entries are tried as typed, stripped to
 * their digits and padded with spaces, then damaged in a check digit or in length to see them
 * refused. Separate tests hold the numbers that fail for their prefix or range alone, and the
 * rules for ISENTO, unknown states and the P form. Another test makes sure that the table leaves
 * out no state.
 */
#include "common/documentos.h"
#include "common/formatacao.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The numbers are expected bare: the punctuated forms of valid numbers are refused. From the valid
// 11144477735, one case alters the last check digit (36) and another the first (25), so both
// digits have to be compared. The 14-digit numbers do the same with 81, 82 and 91, and 12 or 13
// digits fit neither length.
TEST(CpfCnpj, DigitosVerificadores)
{
    const struct {
        const char* numero;
        bool valido;
    } casos[] = {
        {"11144477735", true},
        {"11144477736", false},
        {"11144477725", false},
        {"111.444.777-35", false},
        {"11222333000181", true},
        {"11222333000182", false},
        {"11222333000191", false},
        {"11.222.333/0001-81", false},
        {"00000000000", true}, // no other rule applies
        {"52998224725", true},
        {"112223330001", false},
        {"1122233300018", false},
        {"", false},
        {"1114447773x", false},
    };
    for (const auto& c : casos) EXPECT_EQ(gfValidarCpfCnpj(QString::fromUtf8(c.numero)), c.valido) << c.numero;
}

struct Inscricao {
    const char* uf;
    const char* numero;             // as typed, separators allowed
    // Positions count from 1. In the SP entries that begin with P, the P takes position 1, so in
    // P011004243002 position 10 is the digit 3.
    std::vector<int> verificadores; // positions of the check digits in the digits alone
};

// Check digits computed by hand from each state's published rules.
const Inscricao kValidas[] = {
    {"AC", "01.014.823-0", {9}},
    {"AC", "011234563", {9}},
    {"AC", "019900015", {9}},
    {"AL", "240000048", {9}},
    {"AL", "243123450", {9}},
    {"AL", "248999990", {9}},
    {"AM", "04.145.871-0", {9}},
    {"AM", "000000108", {9}},
    {"AM", "999999990", {9}},
    {"AM", "000000001", {9}},
    {"AP", "030123459", {9}},
    {"AP", "030180009", {9}},
    {"AP", "030500001", {9}},
    {"AP", "030000012", {9}},
    {"AP", "030190225", {9}},
    {"AP", "030170071", {9}},
    {"AP", "030000020", {9}},
    {"BA", "123456-63", {7, 8}},
    {"BA", "61234557", {7, 8}},
    {"BA", "91234518", {7, 8}},
    {"BA", "81234534", {7, 8}},
    {"BA", "70000104", {7, 8}},
    {"BA", "00000000", {7, 8}},
    {"CE", "06000001-5", {9}},
    {"CE", "123456789", {9}},
    {"DF", "07300001001-09", {12, 13}},
    {"DF", "0731234567842", {12, 13}},
    {"ES", "081234562", {9}},
    {"ES", "999999990", {9}},
    {"GO", "10.987.654-7", {9}},
    {"GO", "110123450", {9}},
    {"GO", "150000014", {9}},
    {"GO", "101031051", {9}},
    {"GO", "110000030", {9}},
    {"MA", "120000385", {9}},
    {"MA", "129999997", {9}},
    {"MT", "0013000001-9", {11}},
    {"MT", "12345678900", {11}},
    {"MS", "283115947", {9}},
    {"MS", "280000006", {9}},
    {"MG", "062.307.904/0081", {12, 13}},
    {"MG", "3121234567857", {12, 13}},
    {"MG", "9999999999912", {12, 13}},
    {"PA", "15-999999-5", {9}},
    {"PA", "150123450", {9}},
    {"PB", "06000001-5", {9}},
    {"PB", "161234569", {9}},
    {"PE", "18.1.001.0000004-9", {14}},
    {"PE", "12345678901234", {14}},
    {"PI", "012345679", {9}},
    {"PI", "198765436", {9}},
    {"PR", "123.45678-50", {9, 10}},
    {"PR", "9012345663", {9, 10}},
    {"RJ", "99.999.99-3", {8}},
    {"RJ", "78123451", {8}},
    {"RN", "20.040.040-1", {9}},
    {"RN", "201234564", {9}},
    {"RO", "101.62521-3", {9}},
    {"RO", "001123455", {9}},
    {"RR", "24006628-1", {9}},
    {"RR", "241234568", {9}},
    {"RS", "224/3658792", {10}},
    {"RS", "4670000011", {10}},
    {"RS", "0012345679", {10}},
    {"SC", "251.040.852", {9}},
    {"SC", "251234568", {9}},
    {"SE", "27123456-3", {9}},
    {"SE", "270000011", {9}},
    {"SP", "110.042.490.114", {9, 12}},
    {"SP", "123456785120", {9, 12}},
    {"SP", "000000010005", {9, 12}},
    {"SP", "P-01100424.3/002", {10}},
    {"SP", "P123456785901", {10}},
    {"TO", "29010227836", {11}},
    {"TO", "29021234569", {11}},
    {"TO", "29030000017", {11}},
    {"TO", "29991234569", {11}},
};

// Reduces a typed number to the form that verificadores indexes. The P has to stay, because
// dropping it would shift the positions of the SP entries that have one and turn them into plain
// digit strings.
QString semSeparadores(const char* numero)
{
    QString k;
    for (const QChar c : QString::fromUtf8(numero))
        if (c.isDigit() || c == QLatin1Char('P')) k += c;
    return k;
}

TEST(InscricaoEstadual, NumerosValidosDeCadaEstado)
{
    for (const auto& i : kValidas) {
        const QString uf = QString::fromUtf8(i.uf);
        const QString k = semSeparadores(i.numero);
        EXPECT_TRUE(gfValidarInscricaoEstadual(uf, QString::fromUtf8(i.numero))) << i.uf << " " << i.numero;
        EXPECT_TRUE(gfValidarInscricaoEstadual(uf, k)) << i.uf << " " << i.numero;
        // Spaces around the number must not matter, here two before and one after.
        EXPECT_TRUE(gfValidarInscricaoEstadual(uf, QStringLiteral("  ") + k + QStringLiteral(" ")));

        for (int pos : i.verificadores) {
            // The steps 1, 5 and 9 taken modulo 10 can't give the same digit back, so the altered
            // number is wrong in just this one position. For AC 010148230 the final 0 becomes 1, 5
            // and 9 in turn.
            for (int delta = 1; delta <= 9; delta += 4) {
                QString errado = k;
                const int d = errado[pos - 1].digitValue();
                errado[pos - 1] = QChar('0' + (d + delta) % 10);
                EXPECT_FALSE(gfValidarInscricaoEstadual(uf, errado)) << i.uf << " " << errado.toStdString();
            }
        }
        // A number one digit too long or too short must fail even though the remaining digits come
        // from a valid entry. A new entry in kValidas has to hold under both changes as well.
        EXPECT_FALSE(gfValidarInscricaoEstadual(uf, k + QLatin1Char('0'))) << i.uf << " " << i.numero << " +1";
        EXPECT_FALSE(gfValidarInscricaoEstadual(uf, k.left(k.size() - 1))) << i.uf << " " << i.numero << " -1";
    }
}

// The test above loops over whatever kValidas holds, so a state missing from the table would go
// unnoticed there. This list of 27 codes is what makes the gap show.
TEST(InscricaoEstadual, TodosOsEstadosTemCasos)
{
    const char* estados[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                             "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    for (const char* uf : estados) {
        bool tem = false;
        // qstrcmp compares the text and gives 0 on a match; comparing the two pointers with ==
        // would not compare the codes.
        for (const auto& i : kValidas) tem = tem || qstrcmp(i.uf, uf) == 0;
        EXPECT_TRUE(tem) << uf;
    }
}

// The refused numbers lie close to accepted ones in kValidas, which pins the edge of each
// condition. RS passes with 467 and 001 there but fails here with 468 and 000, and TO passes with
// 2903 but fails with 2904.
TEST(InscricaoEstadual, CondicoesDePrefixoEFaixa)
{
    // Each number has the right check digit under the state's weights; only the condition fails.
    const struct {
        const char* uf;
        const char* numero;
    } casos[] = {
        {"AC", "010012346"},
        {"AC", "021234566"},
        {"AL", "250000040"},
        {"AP", "040123456"},
        {"DF", "0741234567823"},
        {"GO", "123456789"},
        {"MA", "130000388"},
        {"MS", "293115940"},
        {"PA", "169999998"},
        {"RN", "210400404"},
        {"RR", "250066283"},
        {"RS", "4680000014"},
        {"RS", "0001234560"},
        {"TO", "29041234569"},
    };
    for (const auto& c : casos)
        EXPECT_FALSE(gfValidarInscricaoEstadual(QString::fromUtf8(c.uf), QString::fromUtf8(c.numero))) << c.uf << " " << c.numero;
}

// ISENTO is accepted for the unknown state XX but not for an empty state, so the state must be
// tested for emptiness before the word is accepted. 110042490114 is valid for SP, which leaves the
// state as the only reason for its two refusals.
TEST(InscricaoEstadual, CasosEspeciais)
{
    EXPECT_TRUE(gfValidarInscricaoEstadual(QStringLiteral("SP"), QStringLiteral("ISENTO")));
    EXPECT_TRUE(gfValidarInscricaoEstadual(QStringLiteral("RJ"), QStringLiteral("  ISENTO  ")));
    EXPECT_TRUE(gfValidarInscricaoEstadual(QStringLiteral("XX"), QStringLiteral("ISENTO")));
    EXPECT_FALSE(gfValidarInscricaoEstadual(QString(), QStringLiteral("ISENTO")));
    EXPECT_FALSE(gfValidarInscricaoEstadual(QString(), QStringLiteral("110042490114")));
    EXPECT_FALSE(gfValidarInscricaoEstadual(QStringLiteral("XX"), QStringLiteral("110042490114")));
    EXPECT_FALSE(gfValidarInscricaoEstadual(QStringLiteral("SP"), QString()));
    // DF: a wrong 12th digit fails although the 13th matches the digits as given.
    EXPECT_FALSE(gfValidarInscricaoEstadual(QStringLiteral("DF"), QStringLiteral("0730000100117")));
    // Only an upper-case P opens the rural form; a P anywhere else spoils the number.
    EXPECT_FALSE(gfValidarInscricaoEstadual(QStringLiteral("SP"), QStringLiteral("p011004243002")));
    // Without the P this is the valid RJ number 99999993.
    EXPECT_FALSE(gfValidarInscricaoEstadual(QStringLiteral("RJ"), QStringLiteral("P99999993")));
    // One digit shorter than the accepted P011004243002.
    EXPECT_FALSE(gfValidarInscricaoEstadual(QStringLiteral("SP"), QStringLiteral("P01100424300")));
}

} // namespace

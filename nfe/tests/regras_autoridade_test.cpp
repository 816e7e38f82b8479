// The test-side table of the authority's rules: every golden document meets it,
// and each rule refuses a document that breaks it with its own code.
#include "nfe/tests/regras_autoridade.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using nfe::teste::violacoesRegrasAutoridade;

QByteArray gabarito(const QString& nome)
{
    // The macro must be a string literal, as it is joined to the slash at compile time. A file
    // that cannot be opened gives empty bytes, which the callers' checks then report as a failure.
    QFile f(QStringLiteral(TV_GABARITOS_NFE "/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The codes of the rules the document breaks.
QStringList codigos(const QByteArray& xml)
{
    QStringList r;
    // Keeps the text before the first separator, so NT 2015.003 survives whole. Order and repeats
    // are kept, since the cases compare them.
    for (const QString& v : violacoesRegrasAutoridade(xml)) r << v.section(QStringLiteral(" - "), 0, 0);
    return r;
}

TEST(RegrasAutoridade, TodosOsGabaritosCumpremAsRegras)
{
    const QStringList nomes = QDir(QStringLiteral(TV_GABARITOS_NFE)).entryList({QStringLiteral("*.xml")});
    // The fixed count stops an empty or wrong directory from passing without checking anything; it
    // has to change when a golden document is added.
    ASSERT_EQ(nomes.size(), 7);
    for (const QString& nome : nomes) EXPECT_TRUE(nfe::teste::cumpreRegrasAutoridade(gabarito(nome))) << nome.toStdString();
}

TEST(RegrasAutoridade, CadaRegraRecusaODocumentoQueAQuebra)
{
    struct Caso {
        const char* arquivo;
        const char* de;
        const char* para;
        // The complete list in the order the checks report it, with one entry per offending item
        // or total.
        QStringList esperados;
    };
    // Split by field: 35, 2403, 12345678000195, 55, 001, 000000123, 1, 40312345 and the check
    // digit 3.
    const QByteArray chave = "35240312345678000195550010000001231403123453";
    // Changes the check digit alone. The key then differs from cDV, still 3, and fails modulo 11,
    // hence both 502 and 236.
    const QByteArray outroDV = chave.left(43) + "4";
    // The cases hold pointers into the two byte arrays above, which must outlive them. Some
    // changes break two rules: the issuer's CNPJ is also part of the key, and vST also enters the
    // vNF formula. Search texts that run on into the next element single out the one in ICMSTot,
    // so they depend on the files' line endings and indentation.
    const Caso casos[] = {
        {"venda_interna_icms00.xml", "<cNF>40312345</cNF>", "<cNF>40312346</cNF>", {"502"}},
        {"venda_interna_icms00.xml", chave.constData(), outroDV.constData(), {"502", "236"}},
        {"venda_interna_icms00.xml", "T10:20:30-03:00</dhEmi>", "T10:20:30+01:00</dhEmi>", {"703"}},
        {"venda_interna_icms00.xml", "<cMunFG>3550308</cMunFG>", "<cMunFG>5208707</cMunFG>", {"271"}},
        {"venda_interna_icms00.xml", "<CNPJ>12345678000195</CNPJ>", "<CNPJ>12345678000196</CNPJ>", {"502", "207"}},
        {"venda_interna_icms00.xml", "<CNPJ>98765432000198</CNPJ>", "<CNPJ>98765432000199</CNPJ>", {"208"}},
        {"interestadual_difal.xml", "<CPF>12345678909</CPF>", "<CPF>12345678900</CPF>", {"237"}},
        {"venda_interna_icms00.xml", "<tpNF>1</tpNF>", "<tpNF>0</tpNF>", {"519", "519"}},
        {"venda_interna_icms00.xml", "<CFOP>5102</CFOP>", "<CFOP>1102</CFOP>", {"518", "518"}},
        {"venda_interna_icms00.xml", "<idDest>1</idDest>", "<idDest>2</idDest>", {"521", "521"}},
        {"interestadual_difal.xml", "<CFOP>6108</CFOP>", "<CFOP>5108</CFOP>", {"521"}},
        {"venda_interna_icms00.xml", "<CFOP>5102</CFOP>", "<CFOP>6102</CFOP>", {"523", "523"}},
        {"venda_interna_icms00.xml", "<CRT>3</CRT>", "<CRT>1</CRT>", {"590", "590"}},
        {"simples_nacional.xml", "<CRT>1</CRT>", "<CRT>2</CRT>", {"591", "591", "591", "591"}},
        {"venda_interna_icms00.xml", "<vICMS>900.00</vICMS>", "<vICMS>900.02</vICMS>", {"528", "532"}},
        {"venda_interna_icms00.xml", "<vProd>1.00</vProd>", "<vProd>1.02</vProd>", {"629", "564"}},
        {"venda_interna_icms00.xml", "<vNF>", "<vNF>1", {"610"}},
        {"substituicao_tributaria.xml", "<vICMSDeson>6.00</vICMSDeson>\r\n              <vFCPUFDest>", "<vICMSDeson>6.50</vICMSDeson>\r\n              <vFCPUFDest>", {"795", "610"}},
        {"substituicao_tributaria.xml", "<vST>", "<vST>1", {"534", "610"}},
        {"venda_interna_icms00.xml", "<cEAN>7891234567895</cEAN>", "<cEAN>7891234567896</cEAN>", {"611"}},
        {"venda_interna_icms00.xml", "<cEANTrib>7891234567895</cEANTrib>", "<cEANTrib>7891234567896</cEANTrib>", {"612"}},
        {"interestadual_difal.xml", "<indIEDest>9</indIEDest>", "<indIEDest>1</indIEDest>", {"695"}},
        {"interestadual_difal.xml", "<indFinal>1</indFinal>", "<indFinal>0</indFinal>", {"695", "696"}},
        {"interestadual_difal.xml", "<vICMSUFDest>100.00</vICMSUFDest>\r\n              <vICMSUFRemet>", "<vICMSUFDest>90.00</vICMSUFDest>\r\n              <vICMSUFRemet>", {"NT 2015.003"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo) + ": " + c.de + " -> " + c.para);
        QByteArray xml = gabarito(QLatin1String(c.arquivo));
        // Without this, a golden file that no longer holds the text would be left unchanged and
        // the case would test nothing.
        ASSERT_TRUE(xml.contains(c.de));
        // Replaces every occurrence, which is why a CFOP shared by two items yields its code
        // twice.
        xml.replace(c.de, c.para);
        EXPECT_EQ(codigos(xml), c.esperados) << violacoesRegrasAutoridade(xml).join(QLatin1Char('\n')).toStdString();
    }

    // An interstate sale to a consumer without its destination-state groups.
    const QString texto = QString::fromUtf8(gabarito(QStringLiteral("interestadual_difal.xml")))
                              .remove(QRegularExpression(QStringLiteral("<ICMSUFDest>.*</ICMSUFDest>\\s*"),
                                                         QRegularExpression::DotMatchesEverythingOption));
    // Looks for the one code instead of the exact list, because the totals of the removed groups
    // remain and break NT 2015.003 as well.
    EXPECT_TRUE(codigos(texto.toUtf8()).contains(QStringLiteral("694")));
}

TEST(RegrasAutoridade, DigitosVerificadores)
{
    struct Caso {
        bool (*regra)(const QString&);
        const char* valor;
        bool valido;
    };
    // Beside plain right and wrong digits, these cover a CNPJ one digit short, a CPF of repeated
    // digits that only the explicit test refuses, and GTINs of 8, 12, 13 and 14 digits. For
    // 7891234 the weighted sum is 78, so 2 is right and 5 is wrong.
    const Caso casos[] = {
        {nfe::teste::cnpjValido, "11222333000181", true},  {nfe::teste::cnpjValido, "11222333000180", false},
        {nfe::teste::cnpjValido, "1122233300018", false},  {nfe::teste::cpfValido, "12345678909", true},
        {nfe::teste::cpfValido, "12345678900", false},     {nfe::teste::cpfValido, "11111111111", false},
        {nfe::teste::gtinValido, "7891234567895", true},   {nfe::teste::gtinValido, "7891234567896", false},
        {nfe::teste::gtinValido, "78912342", true},        {nfe::teste::gtinValido, "78912345", false},
        {nfe::teste::gtinValido, "789123456788", true},    {nfe::teste::gtinValido, "17891234567892", true},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.regra(QLatin1String(c.valor)), c.valido) << c.valor;
}

} // namespace

// The selection rules of the writers: the ICMS group of each situation code, the
// PIS and COFINS variants, the groups written only with a value, the "0.00"
// omissions, the bar-code lengths and the cuts that never split a reference.
#include "nfe/gravacao_xml.h"
#include "nfe/texto_xml.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

using nfe::EscritorXml;
using nfe::ItemNFe;

// An item as the gatherer fills one with nothing set: every amount "0.00".
ItemNFe itemZerado()
{
    ItemNFe i;
    const QString z = QStringLiteral("0.00");
    i.orig = QStringLiteral("0");
    i.CST = QStringLiteral("00");
    i.modBC = QStringLiteral("3");
    i.icmsVBC = i.pICMS = i.vICMS = i.pMVAST = i.vBCST = i.pICMSST = i.vICMSST = i.pCredSN = i.vCredICMSSN = z;
    i.pRedBC = i.pRedBCST = z;
    i.modBCST = QStringLiteral("4");
    i.ipiCST = QStringLiteral("53");
    i.clEnq = QStringLiteral("NDA");
    i.CNPJProd = QStringLiteral("00000000000000");
    i.cSelo = i.qSelo = QStringLiteral("0");
    i.cEnq = QStringLiteral("999");
    i.ipiVBC = i.pIPI = i.vIPI = i.iiVBC = i.vDespAdu = i.vII = i.vIOF = z;
    i.pisCST = i.cofinsCST = QStringLiteral("07");
    i.pisVBC = i.pPIS = i.vPIS = i.pisVAliqProd = i.cofinsVBC = i.pCOFINS = i.vCOFINS = i.cofinsVAliqProd = z;
    i.vBCUFDest = i.pFCPUFDest = i.pICMSUFDest = i.pICMSInter = i.pICMSInterPart = i.vFCPUFDest = i.vICMSUFDest =
        i.vICMSUFRemet = z;
    i.vTotTrib = z;
    i.qCom = QStringLiteral("3.0000");
    return i;
}

// The element names written, in order, without blanks: "ICMS>ICMS00>orig>CST...".
QStringList tags(const QByteArray& xml)
{
    QStringList r;
    static const QRegularExpression abertura(QStringLiteral("^\\s*<([A-Za-z0-9]+)[ >]"));
    for (const QByteArray& linha : xml.split('\n')) {
        const auto m = abertura.match(QString::fromUtf8(linha));
        if (m.hasMatch()) r << m.captured(1);
    }
    return r;
}

QByteArray imposto(const ItemNFe& i)
{
    EscritorXml x;
    nfe::msGerarImposto(x, i);
    return x.bytes();
}

// The elements inside the first element named grupo.
QStringList dentro(const QByteArray& xml, const QString& grupo)
{
    const QString texto = QString::fromUtf8(xml);
    const qsizetype inicio = texto.indexOf(QLatin1Char('<') + grupo + QLatin1Char('>'));
    if (inicio < 0) return {};
    const qsizetype fim = texto.indexOf(QStringLiteral("</") + grupo + QLatin1Char('>'), inicio);
    return tags(texto.mid(inicio, fim - inicio).toUtf8()).mid(1);
}

QString valor(const QByteArray& xml, const QString& tag)
{
    const QString t = QString::fromUtf8(xml);
    const QString a = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype i = t.indexOf(a);
    if (i < 0) return QStringLiteral("<ausente>");
    return t.mid(i + a.size(), t.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), i) - i - a.size());
}

TEST(EscritaImposto, GrupoDoIcmsPeloCodigo)
{
    struct Caso {
        const char* codigo;
        const char* grupo;
        const char* csosn; // the CSOSN written, for Simples groups
    };
    const Caso casos[] = {
        {"00", "ICMS00", ""},
        {"10", "ICMS10", ""},
        {"20", "ICMS20", ""},
        {"30", "ICMS30", ""},
        {"40", "ICMS40", ""},
        {"41", "ICMS40", ""},
        {"50", "ICMS40", ""},
        {"51", "ICMS51", ""},
        {"60", "ICMS60", ""},
        {"70", "ICMS70", ""},
        {"90", "ICMS90", ""},
        {"101", "ICMSSN101", "101"},
        {"102", "ICMSSN102", "102"},
        {"103", "ICMSSN102", "103"},
        {"300", "ICMSSN102", "300"},
        {"400", "ICMSSN102", "400"},
        {"201", "ICMSSN201", "201"},
        {"202", "ICMSSN202", "202"},
        {"203", "ICMSSN202", "203"},
        {"500", "ICMSSN500", "500"},
        {"900", "ICMSSN900", "900"},
        {"45", "", ""},
        {"00 ", "", ""},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ItemNFe i = itemZerado();
        i.CST = QLatin1String(c.codigo);
        const QByteArray xml = imposto(i);
        const QStringList t = tags(xml);
        const qsizetype icms = t.indexOf(QStringLiteral("ICMS"));
        ASSERT_GE(icms, 0);
        if (*c.grupo) {
            EXPECT_EQ(t.value(icms + 1), QLatin1String(c.grupo));
            if (*c.csosn) {
                EXPECT_EQ(valor(xml, QStringLiteral("CSOSN")), QLatin1String(c.csosn));
            }
        } else {
            EXPECT_TRUE(xml.contains("<ICMS>\r\n              </ICMS>")) << xml.toStdString();
        }
        // The rest of imposto follows as usual.
        EXPECT_TRUE(t.contains(QStringLiteral("PIS")));
        EXPECT_TRUE(t.contains(QStringLiteral("COFINS")));
    }
}

TEST(EscritaImposto, ElementosDeCadaGrupoEOsZerosOmitidos)
{
    struct Caso {
        const char* nome;
        const char* codigo;
        std::function<void(ItemNFe&)> preparar;
        const char* grupo;
        const char* elementos;
    };
    const Caso casos[] = {
        {"ICMS10 sem margem", "10", [](ItemNFe&) {}, "ICMS10",
         "orig CST modBC vBC pICMS vICMS modBCST vBCST pICMSST vICMSST"},
        {"ICMS10 com margem", "10", [](ItemNFe& i) { i.pMVAST = QStringLiteral("40.00"); }, "ICMS10",
         "orig CST modBC vBC pICMS vICMS modBCST pMVAST vBCST pICMSST vICMSST"},
        {"ICMS20 sem desoneração", "20", [](ItemNFe&) {}, "ICMS20", "orig CST modBC pRedBC vBC pICMS vICMS"},
        {"ICMS20 com desoneração", "20",
         [](ItemNFe& i) {
             i.motDesICMS = QStringLiteral("9");
             i.vICMSDeson = QStringLiteral("1234.50");
         },
         "ICMS20", "orig CST modBC pRedBC vBC pICMS vICMS vICMSDeson motDesICMS"},
        {"ICMS30", "30", [](ItemNFe&) {}, "ICMS30", "orig CST modBCST vBCST pICMSST vICMSST"},
        {"ICMS40", "41", [](ItemNFe&) {}, "ICMS40", "orig CST"},
        {"ICMS51 sem ICMS", "51",
         [](ItemNFe& i) {
             i.vICMSOp = i.vICMSDif = QStringLiteral("0.00");
             i.pDif = QStringLiteral("0.0000");
         },
         "ICMS51", "orig CST modBC vBC pICMS vICMSOp pDif vICMSDif"},
        {"ICMS51 com ICMS", "51",
         [](ItemNFe& i) {
             i.vICMS = QStringLiteral("10.00");
             i.vICMSOp = i.vICMSDif = QStringLiteral("5.00");
             i.pDif = QStringLiteral("50.0000");
         },
         "ICMS51", "orig CST modBC vBC pICMS vICMSOp pDif vICMSDif vICMS"},
        {"ICMS60", "60", [](ItemNFe&) {}, "ICMS60", "orig CST vBCSTRet vICMSSTRet"},
        {"ICMS70", "70", [](ItemNFe&) {}, "ICMS70",
         "orig CST modBC pRedBC vBC pICMS vICMS modBCST vBCST pICMSST vICMSST"},
        {"ICMS90 sem margem, base ST positiva", "90", [](ItemNFe& i) { i.vBCST = QStringLiteral("100.00"); }, "ICMS90",
         "orig CST modBC vBC pICMS vICMS"},
        {"ICMS90 com margem", "90", [](ItemNFe& i) { i.pMVAST = QStringLiteral("30.00"); }, "ICMS90",
         "orig CST modBC vBC pICMS vICMS modBCST pMVAST vBCST pICMSST vICMSST"},
        {"SN101", "101", [](ItemNFe&) {}, "ICMSSN101", "orig CSOSN pCredSN vCredICMSSN"},
        {"SN201", "201", [](ItemNFe&) {}, "ICMSSN201", "orig CSOSN modBCST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
        {"SN202", "202", [](ItemNFe&) {}, "ICMSSN202", "orig CSOSN modBCST vBCST pICMSST vICMSST"},
        {"SN500", "500", [](ItemNFe&) {}, "ICMSSN500", "orig CSOSN vBCSTRet vICMSSTRet"},
        {"SN900 sem ST, crédito zero", "900", [](ItemNFe&) {}, "ICMSSN900",
         "orig CSOSN modBC vBC pICMS vICMS pCredSN vCredICMSSN"},
        {"SN900 com ST", "900",
         [](ItemNFe& i) {
             i.vBCST = QStringLiteral("100.00");
             i.pMVAST = QStringLiteral("35.00");
         },
         "ICMSSN900", "orig CSOSN modBC vBC pICMS vICMS modBCST pMVAST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
        {"SN900 sem crédito", "900", [](ItemNFe& i) { i.pCredSN.clear(); }, "ICMSSN900",
         "orig CSOSN modBC vBC pICMS vICMS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemNFe i = itemZerado();
        i.CST = QLatin1String(c.codigo);
        c.preparar(i);
        EXPECT_EQ(dentro(imposto(i), QLatin1String(c.grupo)).join(QLatin1Char(' ')), QLatin1String(c.elementos));
    }
}

TEST(EscritaImposto, VariantesDePisECofins)
{
    struct Caso {
        const char* cst;
        bool semAliquota;
        const char* pis;
        const char* cofins;
    };
    const Caso casos[] = {
        {"01", false, "PISAliq CST vBC pPIS vPIS", "COFINSAliq CST vBC pCOFINS vCOFINS"},
        {"02", false, "PISAliq CST vBC pPIS vPIS", "COFINSAliq CST vBC pCOFINS vCOFINS"},
        {"03", false, "PISQtde CST qBCProd vAliqProd vPIS", "COFINSQtde CST qBCProd vAliqProd vCOFINS"},
        {"05", false, "PISNT CST", "COFINSNT CST"},
        {"07", false, "PISNT CST", "COFINSNT CST"},
        {"49", false, "PISOutr CST vBC pPIS vPIS", "COFINSOutr CST vBC pCOFINS vCOFINS"},
        {"99", false, "PISOutr CST vBC pPIS vPIS", "COFINSOutr CST vBC pCOFINS vCOFINS"},
        {"01", true, "PISOutr CST", "COFINSNT CST"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cst);
        ItemNFe i = itemZerado();
        i.pisCST = i.cofinsCST = QLatin1String(c.cst);
        if (c.semAliquota) i.pPIS = i.pCOFINS = QString();
        const QByteArray xml = imposto(i);
        EXPECT_EQ(dentro(xml, QStringLiteral("PIS")).join(QLatin1Char(' ')), QLatin1String(c.pis));
        EXPECT_EQ(dentro(xml, QStringLiteral("COFINS")).join(QLatin1Char(' ')), QLatin1String(c.cofins));
        if (QLatin1String(c.cst) == QLatin1String("03")) {
            EXPECT_EQ(valor(xml, QStringLiteral("qBCProd")), QStringLiteral("3.0000"));
        }
    }
}

TEST(EscritaImposto, GruposQueSoVaoComValor)
{
    ItemNFe i = itemZerado();
    QStringList t = tags(imposto(i));
    for (const char* ausente : {"PISST", "COFINSST", "ICMSUFDest", "impostoDevol", "IPITrib"})
        EXPECT_FALSE(t.contains(QLatin1String(ausente))) << ausente;
    EXPECT_TRUE(t.contains(QStringLiteral("IPINT")));
    EXPECT_TRUE(t.contains(QStringLiteral("II"))); // "0.00" is written for every item

    i.ipiCST = QStringLiteral("50");
    i.pisstVBC = i.pisstPPIS = i.pisstVPIS = QStringLiteral("1.00");
    i.cofinsstVBC = i.cofinsstPCOFINS = i.cofinsstVCOFINS = QStringLiteral("2.00");
    i.pICMSInterPart = QStringLiteral("40.00");
    i.pDevol = QStringLiteral("100.00");
    i.vIPIDevol = QStringLiteral("12.50");
    const QByteArray xml = imposto(i);
    t = tags(xml);
    EXPECT_EQ(dentro(xml, QStringLiteral("IPITrib")).join(QLatin1Char(' ')), QStringLiteral("CST vBC pIPI vIPI"));
    EXPECT_EQ(dentro(xml, QStringLiteral("PISST")).join(QLatin1Char(' ')), QStringLiteral("vBC pPIS vPIS"));
    EXPECT_EQ(dentro(xml, QStringLiteral("COFINSST")).join(QLatin1Char(' ')), QStringLiteral("vBC pCOFINS vCOFINS"));
    EXPECT_EQ(dentro(xml, QStringLiteral("ICMSUFDest")).size(), 8);
    // impostoDevol after imposto, its IPI holding the returned value.
    EXPECT_EQ(t.mid(t.indexOf(QStringLiteral("impostoDevol"))).join(QLatin1Char(' ')),
              QStringLiteral("impostoDevol pDevol IPI vIPIDevol"));

    i.ipiCST.clear();
    i.pisstVPIS = QStringLiteral("0.00");
    i.cofinsstVCOFINS.clear();
    i.pICMSInterPart = QStringLiteral("0.00");
    t = tags(imposto(i));
    for (const char* ausente : {"IPI", "PISST", "COFINSST", "ICMSUFDest"})
        EXPECT_EQ(t.count(QLatin1String(ausente)), QLatin1String(ausente) == QLatin1String("IPI") ? 1 : 0) << ausente;
}

TEST(EscritaProduto, CodigoDeBarrasValoresZeradosECortes)
{
    struct Caso {
        const char* ean;
        const char* escrito;
    };
    // A length of a GTIN is not enough: a wrong check digit is refused by the authority.
    const Caso casos[] = {{"96385074", "96385074"},
                          {"036000291452", "036000291452"},
                          {"7891000315507", "7891000315507"},
                          {"17891234567892", "17891234567892"},
                          {"12345678", ""},
                          {"7891000315508", ""},
                          {"1789123456789X", ""},
                          {"1234567", ""},
                          {"123456789", ""},
                          {"", ""},
                          {"036000291452 ", "036000291452"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ean);
        ItemNFe i = itemZerado();
        i.cEAN = i.cEANTrib = QLatin1String(c.ean);
        EscritorXml x;
        nfe::msGerarDet(x, {i});
        EXPECT_EQ(valor(x.bytes(), QStringLiteral("cEAN")), QLatin1String(c.escrito));
        EXPECT_EQ(valor(x.bytes(), QStringLiteral("cEANTrib")), QLatin1String(c.escrito));
    }

    ItemNFe i = itemZerado();
    i.vFrete = QStringLiteral("0.00");
    i.vSeg = QStringLiteral("0.01");
    i.vOutro = QString();
    i.xProd = gfTratarTextoXML(QString(119, QLatin1Char('a')) + QStringLiteral("&b"));
    i.NCM = QString(70, QLatin1Char('1'));
    EscritorXml x;
    nfe::msGerarDet(x, {i, i});
    const QStringList t = tags(x.bytes());
    EXPECT_FALSE(t.contains(QStringLiteral("vFrete")));
    EXPECT_TRUE(t.contains(QStringLiteral("vSeg")));
    EXPECT_FALSE(t.contains(QStringLiteral("vOutro")));
    EXPECT_EQ(valor(x.bytes(), QStringLiteral("xProd")), QString(119, QLatin1Char('a')) + QStringLiteral("&amp;"));
    EXPECT_EQ(valor(x.bytes(), QStringLiteral("NCM")).size(), 60);
    EXPECT_TRUE(x.bytes().contains("<det nItem=\"2\">"));
}

TEST(EscritaTotais, CortesDeTextosLongosSemPartirReferencia)
{
    nfe::RegistroInfAdic info;
    info.infAdFisco =
        QString(1999, QLatin1Char('f')) + gfTratarDadoXML(QStringLiteral("&resto")) + QString(500, QLatin1Char('x'));
    info.infCpl = QString(4999, QLatin1Char('c')) + gfTratarDadoXML(QStringLiteral("<mais"));
    EscritorXml x;
    nfe::msGerarInfAdic(x, info);
    EXPECT_EQ(valor(x.bytes(), QStringLiteral("infAdFisco")), QString(1999, QLatin1Char('f')) + QStringLiteral("&amp;"));
    EXPECT_EQ(valor(x.bytes(), QStringLiteral("infCpl")), QString(4999, QLatin1Char('c')) + QStringLiteral("&lt;"));
    EXPECT_FALSE(tags(x.bytes()).contains(QStringLiteral("exporta")));

    nfe::RegistroTransp t;
    t.modFrete = QStringLiteral("9");
    t.documento = QStringLiteral("12345678909");
    t.xNome = QString(59, QLatin1Char('n')) + gfTratarDadoXML(QStringLiteral("'s"));
    t.esp = QString(61, QLatin1Char('e'));
    t.pesoL = t.pesoB = QStringLiteral("0.000");
    EscritorXml y;
    nfe::msGerarTransp(y, t);
    EXPECT_EQ(valor(y.bytes(), QStringLiteral("CPF")), QStringLiteral("12345678909"));
    EXPECT_EQ(valor(y.bytes(), QStringLiteral("xNome")), QString(59, QLatin1Char('n')) + QStringLiteral("&#39;"));
    EXPECT_EQ(valor(y.bytes(), QStringLiteral("esp")).size(), 60);
    EXPECT_FALSE(tags(y.bytes()).contains(QStringLiteral("veicTransp")));
}

} // namespace

/*
 * Checks how the printable fields of a DANFE are derived from an NF-e. Each test gets its XML from
 * a string built here or from a fixture, sometimes edited, has it read into a NotaDanfe, runs the
 * derivation for an item or for the header, and compares the resulting texts. Derivation writes
 * its calc fields into the note it is given, so reading, deriving and checking must come in that
 * order. The header derivation also returns the boxes of the form as a QuadrosDanfe, and several
 * tests check both results.
 */
#include "apoio_lumidoc.h"
#include "docprint/derivacoes.h"
#include "docprint/erro.h"
#include "docprint/formatacao.h"
#include "docprint/leitura.h"

#include <gtest/gtest.h>

using namespace lumidoc;
using namespace lumidoc::teste;

namespace {

// An NF-e of one item whose product and tax groups are given.
ItemDanfe item(const QString& prod, const QString& imposto)
{
    // Only what the caller passes varies. An empty imposto still leaves an empty tax group in
    // place, so the item keeps its usual shape when a test is about the product alone.
    const QByteArray xml =
        (QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe1\">"
                        "<det nItem=\"1\"><prod>")
         + prod + QStringLiteral("</prod><imposto>") + imposto + QStringLiteral("</imposto></det></infNFe></NFe>"))
            .toUtf8();
    NotaDanfe n = lerNotaDanfeDeTexto(xml, {});
    // The derivation changes the item inside the note; the copy returned afterwards carries the
    // calc fields and outlives the local note. An exception from reading or deriving passes
    // straight to the caller, which the test of unreadable values relies on.
    derivarItem(n.itens[0]);
    return n.itens[0];
}

// The value of 200.00 is the base of the discount checks below, and the unit price has ten decimal
// places to show that derivation does not round it to the four of a Moeda.
const QString kProduto = QStringLiteral("<vProd>200.00</vProd><qCom>3.5000</qCom><vUnCom>1.2345678901</vUnCom>");

} // namespace

TEST(DerivacoesItem, SituacaoTributariaEValoresDoIcms)
{
    // One row per tax group: the XML inside ICMS, then the texts expected for the situation code,
    // the rate and amount of ICMS, its base, and the amount and base of ICMS-ST.
    struct Caso {
        const char* nome;
        const char* icms;
        const char* cst;
        const char* pICMS;
        const char* vICMS;
        const char* bc;
        const char* vST;
        const char* bcST;
    };
    // The expected code is the origin followed by CST or CSOSN, so origin 2 with CST 30 gives
    // "230" and origin 0 with CSOSN 102 gives "0102". It comes from the elements, not the group's
    // name: ICMS40 holding CST 41 gives "041". Absent amounts print as zero, not as blanks. ICMS60
    // takes its ST figures from the Ret elements. In the row with two groups ICMS00 wins although
    // ICMS10 stands first in the XML. A group that is not recognised, as in the last row, leaves
    // the code empty.
    const Caso casos[] = {
        {"00", "<ICMS00><orig>0</orig><CST>00</CST><vBC>200.00</vBC><pICMS>18.00</pICMS><vICMS>36.00</vICMS></ICMS00>",
         "000", "18%", "36,00", "200,00", "0,00", "0,00"},
        // a malformed packet with two groups: the first in the order decides
        {"00 e 10",
         "<ICMS10><orig>1</orig><CST>10</CST><vBC>1.00</vBC><vICMSST>5.00</vICMSST></ICMS10>"
         "<ICMS00><orig>0</orig><CST>00</CST><vBC>200.00</vBC><pICMS>12.00</pICMS><vICMS>24.00</vICMS></ICMS00>",
         "000", "12%", "24,00", "200,00", "0,00", "0,00"},
        {"10",
         "<ICMS10><orig>0</orig><CST>10</CST><vBC>200.00</vBC><pICMS>12.00</pICMS><vICMS>24.00</vICMS>"
         "<vBCST>280.00</vBCST><pICMSST>17.00</pICMSST><vICMSST>23.60</vICMSST></ICMS10>",
         "010", "12%", "24,00", "200,00", "23,60", "280,00"},
        {"30", "<ICMS30><orig>2</orig><CST>30</CST><vBCST>50.00</vBCST><vICMSST>9.00</vICMSST></ICMS30>", "230", "0%",
         "0,00", "0,00", "9,00", "50,00"},
        {"40", "<ICMS40><orig>0</orig><CST>41</CST></ICMS40>", "041", "0%", "0,00", "0,00", "0,00", "0,00"},
        {"60", "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>140.00</vBCSTRet><vICMSSTRet>8.40</vICMSSTRet></ICMS60>",
         "060", "0%", "0,00", "0,00", "8,40", "140,00"},
        {"70",
         "<ICMS70><orig>0</orig><CST>70</CST><pRedBC>10.00</pRedBC><vBC>180.00</vBC><pICMS>12.50</pICMS>"
         "<vICMS>22.50</vICMS><vBCST>250.00</vBCST><vICMSST>20.00</vICMSST></ICMS70>",
         "070", "12,5%", "22,50", "180,00", "20,00", "250,00"},
        {"SN102", "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>", "0102", "0%", "0,00", "0,00", "0,00",
         "0,00"},
        {"SN201", "<ICMSSN201><orig>0</orig><CSOSN>201</CSOSN><vBCST>90.00</vBCST><vICMSST>7.00</vICMSST></ICMSSN201>",
         "0201", "0%", "0,00", "0,00", "7,00", "0,00"},
        {"SN900",
         "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><vBC>50.00</vBC><pICMS>18.00</pICMS><vICMS>9.00</vICMS>"
         "<vBCST>70.00</vBCST><vICMSST>3.60</vICMSST></ICMSSN900>",
         "0900", "18%", "9,00", "50,00", "0,00", "0,00"},
        {"sem grupo", "<ICMSST><orig>0</orig><CST>41</CST></ICMSST>", "", "0%", "0,00", "0,00", "0,00", "0,00"},
    };
    for (const Caso& c : casos) {
        const ItemDanfe i =
            item(kProduto, QStringLiteral("<ICMS>") + QString::fromLatin1(c.icms) + QStringLiteral("</ICMS>"));
        const Registro& r = i.campos;
        // The checks do not stop at the first failure, so the row's name is what tells which group
        // a message belongs to.
        EXPECT_EQ(t(r, "calcCST"), QString::fromLatin1(c.cst)) << c.nome;
        EXPECT_EQ(t(r, "calcpICMS"), QString::fromLatin1(c.pICMS)) << c.nome;
        EXPECT_EQ(t(r, "calcvICMS"), QString::fromLatin1(c.vICMS)) << c.nome;
        EXPECT_EQ(t(r, "calcBCalc"), QString::fromLatin1(c.bc)) << c.nome;
        EXPECT_EQ(t(r, "calcVIcmsST"), QString::fromLatin1(c.vST)) << c.nome;
        EXPECT_EQ(t(r, "calcBsCalcIcmsST"), QString::fromLatin1(c.bcST)) << c.nome;
    }
}

TEST(DerivacoesItem, ValoresDescontoPisCofinsETributos)
{
    const ItemDanfe semDesconto = item(kProduto, {});
    // With no vDesc in the XML the percentage is still filled in, as zero.
    EXPECT_EQ(t(semDesconto.campos, "calcPDesc"), QStringLiteral("0%"));
    EXPECT_EQ(t(semDesconto.campos, "calcqCom"), QStringLiteral("3,5"));
    // all ten places are kept; the mask decides what shows
    EXPECT_DOUBLE_EQ(semDesconto.campos.real(QStringLiteral("calcvUnCom")), 1.2345678901);
    EXPECT_EQ(t(semDesconto.campos, "calcvUnCom"), QStringLiteral("1,23"));

    // The discount is 15.00 / 200.00 = 7.5% and leaves 200.00 - 15.00 = 185. PIS and COFINS are
    // found inside different kinds of group, PISQtde and COFINSOutr. The formats differ by field:
    // the discounted value and COFINS drop trailing zeros ("185", "5,1"), while the others keep
    // two places ("2,50").
    const ItemDanfe i =
        item(kProduto + QStringLiteral("<vDesc>15.00</vDesc><vOutro>2.50</vOutro>"),
             QStringLiteral("<vTotTrib>40.10</vTotTrib>"
                            "<PIS><PISQtde><CST>03</CST><vPIS>1.11</vPIS></PISQtde></PIS>"
                            "<COFINS><COFINSOutr><CST>99</CST><vCOFINS>5.10</vCOFINS></COFINSOutr></COFINS>"));
    EXPECT_EQ(t(i.campos, "calcPDesc"), QStringLiteral("7,5%"));
    EXPECT_EQ(t(i.campos, "calcVProdComDesconto"), QStringLiteral("185"));
    EXPECT_EQ(t(i.campos, "calcVODC"), QStringLiteral("2,50"));
    EXPECT_EQ(t(i.campos, "calcPis"), QStringLiteral("1,11"));
    EXPECT_EQ(t(i.campos, "calcCofins"), QStringLiteral("5,1"));
    EXPECT_EQ(t(i.campos, "calcVTotTrib"), QStringLiteral("40,10"));

    // A discount over a product value of 0 shows no percentage.
    const ItemDanfe zero = item(QStringLiteral("<vProd>0.00</vProd><vDesc>1.00</vDesc>"), {});
    EXPECT_EQ(t(zero.campos, "calcPDesc"), QStringLiteral("0%"));
}

// An amount that cannot be read must stop the DANFE rather than print as zero or as part of the
// number. The first value has letters O in place of zeros, and the last a decimal comma, which XML
// amounts do not use. In the second call the product is valid, so only the tax total can cause the
// error.
TEST(DerivacoesItem, ValorIlegivelParaAChamada)
{
    EXPECT_THROW(item(QStringLiteral("<vProd>2OO.00</vProd>"), {}), ErroLumidoc);
    EXPECT_THROW(item(kProduto, QStringLiteral("<vTotTrib>quarenta</vTotTrib>")), ErroLumidoc);
    EXPECT_THROW(item(QStringLiteral("<vUnCom>1,5</vUnCom>"), {}), ErroLumidoc);
}

namespace {

// Reads a fixture after replacing pieces of its text, pair by pair, so a later pair sees the
// result of the earlier ones. The header is not derived here; the caller does that.
NotaDanfe cabecalho(const QList<QPair<QString, QString>>& trocas = {},
                    const QString& arquivo = QStringLiteral("venda_um_item.xml"))
{
    QString xml = QString::fromUtf8(lerNota(arquivo));
    for (const auto& [de, para] : trocas) {
        // Without this check a change in the fixture would turn the replacement into a no-op and
        // the test would examine the unedited note. It is an EXPECT because an ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(xml.contains(de)) << de.toStdString();
        xml.replace(de, para);
    }
    return lerNotaDanfeDeTexto(xml.toUtf8(), {});
}

} // namespace

TEST(DerivacoesCabecalho, EnderecoDuplicatasEInformacoes)
{
    // A street number of 0 counts as no number, so the address goes from the street straight to
    // the complement.
    NotaDanfe n = cabecalho({{QStringLiteral("<nro>250</nro>"), QStringLiteral("<nro>0</nro>")}});
    QuadrosDanfe q = derivarCabecalho(n);
    EXPECT_EQ(t(n.cabecalho, "calcEndNumComp"), QStringLiteral("Rua das Acácias - Galpão 3"));
    EXPECT_EQ(t(n.cabecalho, "calcInfCpl"), QStringLiteral("\n Pedido do cliente 778\nEntregar no período da manhã"));
    // Every entry ends with the separator, the last one too, so counting separators further down
    // counts the duplicates.
    EXPECT_EQ(t(n.cabecalho, "calcDuplicatas"),
              QStringLiteral("1234/1 R$ 630,00 09/04/2016 | 1234/2 R$ 630,00 09/05/2016 | "));
    // Must stop the test on failure, since the next line indexes the second duplicate.
    ASSERT_EQ(q.duplicatas.size(), 2);
    EXPECT_EQ(q.duplicatas[1].vencimento, QStringLiteral("09/05/2016"));
    EXPECT_EQ(q.especie, QStringLiteral("SACOS"));
    EXPECT_EQ(q.pesoBruto, QStringLiteral("505,500"));
    EXPECT_EQ(q.quantidade, QStringLiteral("10"));
    EXPECT_EQ(t(n.cabecalho, "dhSaiEnt"), QStringLiteral("14:30:00"));
    EXPECT_EQ(t(n.cabecalho, "calcemit_CNPJ"), QStringLiteral("12.345.678/0001-95"));
    EXPECT_EQ(t(n.cabecalho, "calcEnderDestFone"), QStringLiteral("(11) 98765-4321"));
    EXPECT_FALSE(q.formularioSeguranca);
    EXPECT_EQ(t(n.cabecalho, "calcBarraFSDA"), QString());

    // Thirteen duplicates: twelve slots, all thirteen in the list.
    NotaDanfe muitas = cabecalho({}, QStringLiteral("venda_60_itens.xml"));
    q = derivarCabecalho(muitas);
    EXPECT_EQ(q.duplicatas.size(), 12);
    EXPECT_EQ(t(muitas.cabecalho, "calcDuplicatas").count(QStringLiteral(" | ")), 13);
    // With several volumes the box only refers to the complementary information, whose text then
    // begins with one line per volume, leaving out the parts a volume lacks.
    EXPECT_EQ(q.especie, kVerInfComp);
    EXPECT_TRUE(t(muitas.cabecalho, "calcInfCpl")
                    .startsWith(QStringLiteral(
                        "Especie: CAIXA Marca: SL Numero: 1-2\nEspecie: FARDO\nEspecie: PALETE Marca: SL\n")));
    // the last volume has no quantity
    EXPECT_EQ(q.quantidade, QStringLiteral("-") + QString(18, QLatin1Char(' ')));
    EXPECT_EQ(t(muitas.cabecalho, "calcQVol"), QStringLiteral("5"));

    // Without duplicates the form of payment fills the invoice block.
    NotaDanfe avista = cabecalho({}, QStringLiteral("venda_st_difal.xml"));
    q = derivarCabecalho(avista);
    EXPECT_TRUE(q.semDuplicatas);
    EXPECT_EQ(q.formaPagamento, QStringLiteral("PAGAMENTO A VISTA"));
    // The field named for the CNPJ also carries a CPF, with the CPF's own punctuation.
    EXPECT_EQ(t(avista.cabecalho, "calcdest_CNPJ"), QStringLiteral("123.456.789-09"));
}

TEST(DerivacoesCabecalho, CnpjComDigitoErradoFicaComoEsta)
{
    // The right check digits for 112223330001 are 81, so 82 does not match and the number is
    // printed without punctuation. The dest tag is part of the searched text because the
    // replacement touches every match, and only the recipient may change.
    NotaDanfe n = cabecalho(
        {{QStringLiteral("<dest><CNPJ>11222333000181</CNPJ>"), QStringLiteral("<dest><CNPJ>11222333000182</CNPJ>")}});
    derivarCabecalho(n);
    EXPECT_EQ(t(n.cabecalho, "calcdest_CNPJ"), QStringLiteral("11222333000182"));
}

TEST(DerivacoesCabecalho, CompradorEstrangeiroPelaSuaIdentificacao)
{
    NotaDanfe n = cabecalho({{QStringLiteral("<dest><CNPJ>11222333000181</CNPJ>"),
                              QStringLiteral("<dest><idEstrangeiro>AR30712345674</idEstrangeiro>")}});
    derivarCabecalho(n);
    EXPECT_EQ(t(n.cabecalho, "dest_idEstrangeiro"), QStringLiteral("AR30712345674"));
    // A foreign buyer's identification takes the place of the CNPJ and is printed as it was
    // written, with no mask.
    EXPECT_EQ(t(n.cabecalho, "calcdest_CNPJ"), QStringLiteral("AR30712345674"));
}

TEST(DerivacoesCabecalho, LocaisDeEntregaERetirada)
{
    NotaDanfe n = lerNotaDanfe(nota(QStringLiteral("homologacao.xml")), {});
    derivarCabecalho(n);
    // Comparing the whole text fixes the order, delivery before pickup, and the line break that
    // ends each address.
    EXPECT_EQ(
        t(n.cabecalho, "calcInfCpl"),
        QStringLiteral(
            "ENTREGA: AVENIDA DAS AMOREIRAS, 900 LOJA 2 - JARDIM PROENÇA - CAMPINAS/SP - CNPJ: 11.222.333/0001-81\n"
            "RETIRADA: RUA DO DEPÓSITO, 10 - DISTRITO INDUSTRIAL - CAMPINAS/SP - CNPJ: 12.345.678/0001-95\n"));
}

// The security-form data code follows the public DANFE layout: the
// recipient's state and document, the amount, whether ICMS and ICMS-ST are
// charged, the day of emission (not of printing) and its check digit.
TEST(DerivacoesCabecalho, CodigoDoFormularioDeSeguranca)
{
    NotaDanfe n = lerNotaDanfe(nota(QStringLiteral("contingencia_fsda.xml")), {});
    const QuadrosDanfe q = derivarCabecalho(n);
    EXPECT_TRUE(q.formularioSeguranca);
    const QString codigo = t(n.cabecalho, "calcBarraFSDA");
    // The CPF of 11 digits is padded with zeros to 14, and the amount of 100.00 is written in
    // cents, also over 14 digits. The pieces have 2 + 1 + 14 + 14 + 1 + 1 + 2 = 35 digits, and the
    // check digit makes 36.
    const QString base = QStringLiteral("52") + QStringLiteral("5") + QStringLiteral("00012345678909")
                         + QStringLiteral("00000000010000") + QStringLiteral("1") + QStringLiteral("2")
                         + QStringLiteral("08");
    // The expected digit comes from the library's own function, so this proves what the digit
    // covers; its arithmetic is tested with the formatting functions.
    EXPECT_EQ(codigo, base + AppendMod11Digit(base));
    EXPECT_EQ(codigo.size(), 36);
}

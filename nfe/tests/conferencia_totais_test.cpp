// The check of the header totals against the sums of the items, on a small document
// laid out as the builder writes it.
#include "nfe/conferencia_totais.h"

#include <gtest/gtest.h>

namespace {

// Two items of São Paulo to Goiânia at 7 %, one with ST, and the totals they add to.
QByteArray documento(const QByteArray& totais)
{
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">\r\n"
               "  <infNFe versao=\"3.10\" Id=\"NFe1\">\r\n"
               "    <det nItem=\"1\">\r\n"
               "      <prod><xProd>Pe&#231;a &amp; cia</xProd><vProd>100.00</vProd><vDesc>1.50</vDesc></prod>\r\n"
               "      <imposto><vTotTrib>9.99</vTotTrib>\r\n"
               "        <ICMS><ICMS10><vBC>100.00</vBC><vICMS>7.00</vICMS><vBCST>140.00</vBCST>"
               "<vICMSST>16.80</vICMSST></ICMS10></ICMS>\r\n"
               "        <IPI><IPITrib><vBC>100.00</vBC><vIPI>5.00</vIPI></IPITrib></IPI>\r\n"
               "        <PIS><PISAliq><vBC>100.00</vBC><vPIS>1.65</vPIS></PISAliq></PIS>\r\n"
               "        <COFINS><COFINSAliq><vCOFINS>7.60</vCOFINS></COFINSAliq></COFINS>\r\n"
               "      </imposto>\r\n"
               "    </det>\r\n"
               "    <det nItem=\"2\">\r\n"
               "      <prod><vProd>50.00</vProd><vFrete>2.00</vFrete></prod>\r\n"
               "      <imposto><ICMS><ICMS40><vICMSDeson>3.50</vICMSDeson></ICMS40></ICMS></imposto>\r\n"
               "    </det>\r\n"
               "    <total><ICMSTot>")
           + totais
           + QByteArrayLiteral("</ICMSTot></total>\r\n"
                               "  </infNFe>\r\n"
                               "</NFe>\r\n");
}

TEST(ConferenciaTotais, TotaisContraASomaDosItens)
{
    // vNF = 150.00 - 1.50 - 3.50 + 16.80 + 2.00 + 5.00
    const QByteArray certos = "<vBC>100.00</vBC><vICMS>7.00</vICMS><vICMSDeson>3.50</vICMSDeson><vBCST>140.00</vBCST>"
                              "<vST>16.80</vST><vProd>150.00</vProd><vFrete>2.00</vFrete><vDesc>1.50</vDesc>"
                              "<vIPI>5.00</vIPI><vPIS>1.65</vPIS><vCOFINS>7.60</vCOFINS><vNF>168.80</vNF>";
    struct Caso {
        const char* de;
        const char* para;
        const char* motivo; // empty when the totals hold
    };
    const Caso casos[] = {
        {"", "", ""},
        {"<vBC>100.00</vBC>", "<vBC>110.00</vBC>", "vBC 110,00 (soma dos itens 100,00)"},
        {"<vST>16.80</vST>", "<vST>0.00</vST>", "vST 0,00 (soma dos itens 16,80)"},
        {"<vPIS>1.65</vPIS>", "<vPIS>1.66</vPIS>", "vPIS 1,66 (soma dos itens 1,65)"},
        {"<vNF>168.80</vNF>", "<vNF>168.81</vNF>",
         "vNF 168,81 (produtos - desconto - ICMS desonerado + ST + frete + seguro + outras + II + IPI = 168,80)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.para);
        QByteArray totais = certos;
        if (*c.de) totais.replace(c.de, c.para);
        const QString motivo = nfe::mfConferirTotaisNFe(documento(totais));
        if (!*c.motivo) {
            EXPECT_EQ(motivo, QString());
        } else {
            EXPECT_TRUE(motivo.startsWith(QStringLiteral("Os totais da transação não conferem com os seus itens")));
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
        }
    }
    EXPECT_TRUE(nfe::mfConferirTotaisNFe(documento(certos).chopped(12))
                    .startsWith(QStringLiteral("O XML da NF-e não pôde ser lido para conferir os totais: ")));
}

} // namespace

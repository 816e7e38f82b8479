#include "apoio_lumidoc.h"
#include "docprint/derivacoes.h"
#include "docprint/erro.h"
#include "docprint/leitura.h"

#include <gtest/gtest.h>

using namespace lumidoc;
using namespace lumidoc::teste;

namespace {

NotaDanfe lerEDerivar(const QString& arquivo, OpcoesLeitura opcoes = {})
{
    NotaDanfe n = lerNotaDanfe(nota(arquivo), opcoes);
    derivarCabecalho(n);
    derivarItens(n);
    return n;
}

} // namespace

// Every field of the record sets, data and computed, of each fixture.
TEST(RegistrosDanfe, DespejosDasNotasDeExemplo)
{
    struct Caso {
        const char* arquivo;
        bool contingencia;
    };
    const Caso casos[] = {{"venda_um_item", false}, {"venda_60_itens", false}, {"venda_st_difal", false}, {"simples_nacional", false}, {"homologacao", false}, {"contingencia_fsda", true}, {"contingencia_dpec", true}};
    for (const Caso& c : casos) {
        OpcoesLeitura o;
        o.comProtocolo = !c.contingencia;
        if (!c.contingencia)
            o.mascaraValorUnitario = QStringLiteral(",0.0000");
        const QString nome = QString::fromLatin1(c.arquivo);
        compararComGolden(nome + QStringLiteral(".registros"), despejarNota(lerEDerivar(nome + QStringLiteral(".xml"), o)));
    }
}

TEST(RegistrosDanfe, CabecalhoProtocoloEConjuntosAninhados)
{
    const NotaDanfe n = lerEDerivar(QStringLiteral("venda_um_item.xml"));
    const Registro& c = n.cabecalho;
    EXPECT_EQ(t(c, "nProt"), QStringLiteral("135160000123456"));
    EXPECT_EQ(t(c, "dhRecbto"), QStringLiteral("2016-03-10T09:20:31-03:00"));
    EXPECT_EQ(t(c, "Id").size(), 47);
    EXPECT_EQ(t(c, "calcChaveNFe"), t(c, "Id").mid(3));
    EXPECT_EQ(t(c, "calcID").size(), 54);
    EXPECT_EQ(t(c, "calcID").split(QLatin1Char(' ')).size(), 11);
    EXPECT_EQ(t(c, "enderDest_xMun"), QStringLiteral("São Paulo"));
    EXPECT_EQ(t(c, "calcvNF"), QStringLiteral("1.260,00"));
    EXPECT_EQ(t(c, "calcNNF"), QStringLiteral("000001234"));
    ASSERT_EQ(n.itens.size(), 1);
    ASSERT_EQ(n.duplicatas.size(), 2);
    EXPECT_EQ(t(n.duplicatas[1], "dVenc"), QStringLiteral("2016-05-09"));
    ASSERT_EQ(n.observacoes.size(), 2);
    EXPECT_EQ(t(n.observacoes[0], "xCampo"), QStringLiteral("Vendedor"));
    EXPECT_EQ(t(n.observacoes[0], "xTexto"), QStringLiteral("Mário Sérgio"));
    EXPECT_TRUE(n.itens[0].medicamentos.isEmpty());

    const NotaDanfe st = lerEDerivar(QStringLiteral("venda_st_difal.xml"));
    ASSERT_EQ(st.itens[0].medicamentos.size(), 2);
    EXPECT_EQ(t(st.itens[0].medicamentos[1], "nLote"), QStringLiteral("L2016B"));
    const NotaDanfe h = lerEDerivar(QStringLiteral("homologacao.xml"));
    ASSERT_EQ(h.itens[1].armas.size(), 1);
    EXPECT_EQ(t(h.itens[0].campos, "chassi"), QStringLiteral("9BWZZZ377VT004251"));
    EXPECT_EQ(t(h.itens[0].campos, "CM3"), QString()); // a field of the older layout stays empty
}

TEST(RegistrosDanfe, ItensPorCfopEmOrdemDeTexto)
{
    OpcoesLeitura o;
    o.ordenarPorCfop = true;
    const NotaDanfe n = lerNotaDanfe(nota(QStringLiteral("venda_60_itens.xml")), o);
    QStringList ordem;
    for (const ItemDanfe& i : n.itens)
        ordem << t(i.campos, "CFOP") + QLatin1Char(':') + t(i.campos, "nItem");
    EXPECT_EQ(ordem.first(), QStringLiteral("5102:1"));
    EXPECT_EQ(ordem.at(1), QStringLiteral("5102:10"));
    EXPECT_LT(ordem.indexOf(QStringLiteral("5102:59")), ordem.indexOf(QStringLiteral("5405:12")));
    EXPECT_LT(ordem.indexOf(QStringLiteral("5405:21")), ordem.indexOf(QStringLiteral("5405:3")));
    const NotaDanfe naOrdem = lerNotaDanfe(nota(QStringLiteral("venda_60_itens.xml")), {});
    EXPECT_EQ(t(naOrdem.itens[2].campos, "nItem"), QStringLiteral("3"));
}

TEST(RegistrosDanfe, DocumentoSemNFeDistribuicaoSemProtocoloEXmlRecusado)
{
    const NotaDanfe evento = lerNotaDanfeDeTexto(
        "<?xml version=\"1.0\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>", {});
    EXPECT_TRUE(evento.vazia);

    QByteArray semProtocolo = lerNota(QStringLiteral("venda_um_item.xml"));
    const qsizetype i = semProtocolo.indexOf("<protNFe");
    semProtocolo = semProtocolo.left(i) + "</nfeProc>\n";
    const NotaDanfe n = lerNotaDanfeDeTexto(semProtocolo, {});
    ASSERT_FALSE(n.vazia);
    EXPECT_EQ(t(n.cabecalho, "nProt"), QString());
    EXPECT_EQ(t(n.cabecalho, "chNFe"), QString());

    EXPECT_THROW(lerNotaDanfeDeTexto("<NFe><infNFe>", {}), ErroLumidoc);
    // No document type, so no entity of the file's own reaches a field.
    EXPECT_THROW(lerNotaDanfeDeTexto("<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x \"São Paulo\">]>"
                                     "<NFe><infNFe Id=\"NFe1\"><ide><natOp>&x;</natOp></ide></infNFe></NFe>",
                                     {}),
                 ErroLumidoc);
}

TEST(RegistrosDanfe, TextoMaiorQueOCampoCalculadoECortado)
{
    QByteArray xml = lerNota(QStringLiteral("venda_um_item.xml"));
    xml.replace("Pedido do cliente 778;Entregar no período da manhã", QByteArray(6000, 'a'));
    NotaDanfe n = lerNotaDanfeDeTexto(xml, {});
    derivarCabecalho(n);
    const QString infCpl = t(n.cabecalho, "calcInfCpl");
    EXPECT_EQ(infCpl.size(), 5000);
    EXPECT_TRUE(infCpl.startsWith(QStringLiteral("\n aaa")));
}

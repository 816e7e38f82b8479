// One table of sales saved through the transaction form's routines: for each, the line
// values, the header totals, the installments and the NF-e items and totals the builder
// writes from them agree with each other and with the figures worked by hand.
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/venda_teste.h"
#include "transactions/transporte_venda.h"

#include "common/opcoes.h"
#include "nfe/coleta.h"
#include "nfe/gravacao_xml.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>
#include <map>
#include <vector>

namespace transacoes::teste {
namespace {

constexpr long kBA = 11, kAM = 15;
constexpr long kClienteBA = 103, kClienteAM = 104;
constexpr long kMaquina = 3, kPneu = 4, kFio = 5, kTecido = 6, kLinha = 7;

// The item values as the NF-e writes them, summed over the items, and the ICMSTot.
struct SomasNFe {
    std::map<QString, double> itens, total;
};

// Reads the det and total groups: each item's prod, ICMS, IPI and ICMSUFDest values.
SomasNFe lerNFe(const QByteArray& det, const QByteArray& total)
{
    SomasNFe s;
    auto ler = [](const QByteArray& xml, std::map<QString, double>& somas, bool itens) {
        QXmlStreamReader r(QByteArrayLiteral("<r>") + xml + QByteArrayLiteral("</r>"));
        QStringList pilha;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                pilha << r.name().toString();
            } else if (r.isEndElement()) {
                pilha.removeLast();
            } else if (r.isCharacters() && !r.isWhitespace() && !pilha.isEmpty()) {
                const QString campo = pilha.last();
                QString grupo;
                for (const char* g : {"prod", "ICMS", "IPI", "ICMSUFDest", "ICMSTot"})
                    if (pilha.contains(QLatin1String(g))) grupo = QLatin1String(g);
                if (grupo.isEmpty() || (itens && grupo == QLatin1String("ICMSTot"))) continue;
                somas[grupo + QLatin1Char('.') + campo] += r.text().toDouble();
            }
        }
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    };
    ler(det, s.itens, true);
    ler(total, s.total, false);
    return s;
}

struct LinhaVenda {
    long produto;
    double quantidade, unitario; // unitario < 0: the product's price
    const char* natureza;
    double aliquotaICMS; // as typed in the line's ICMS box
    double margem = 0;
    std::optional<double> icms{}; // typed by hand
};

// Worked by hand: products, discount, ICMS base, ICMS, ST, IPI, relief, DIFAL to the
// destination, grand total; each installment of the two.
struct ValoresEsperados {
    double produtos, desconto, baseICMS, icms, st, ipi, desoneracao, difal, total, parcela;
};

struct CasoVenda {
    const char* nome;
    long pessoa;
    long estado;
    QDate data;
    const char* natureza;
    std::vector<LinhaVenda> linhas;
    // Run after the lines were saved (an edit, the charges); may be empty.
    std::function<void(Venda&)> depois;
    bool descontoEspecial = false;
    bool simples = false;
    ValoresEsperados esperado;
};

class VendaNFe : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES (1, "
            "'Unidade', 'un', 7)");
        sql("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES "
            "(4, 'Salvador', ?, '71', 7), (5, 'Manaus', ?, '92', 7)",
            {qlonglong(kBA), qlonglong(kAM)});
        sql("INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (4, 4, 'Comércio', 7), "
            "(5, 5, 'Distrito Industrial', 7)");
        // From São Paulo: 7 % to Bahia and to Amazonas; Minas at 12 % (the fixture), 18 % inside, FCP 2 %.
        sql("UPDATE Estado SET PercentualICMS = 7, PercentualICMSInterno = 18 WHERE EstadoID IN (?, ?)",
            {qlonglong(kBA), qlonglong(kAM)});
        sql("UPDATE Estado SET PercentualICMSInterno = 18, PercentualFCP = 2 WHERE EstadoID = ?", {qlonglong(kMG)});
        dados->pessoa(kClienteBA, 2, "Distribuidora Baiana Ltda", "11444777000161", "12345663", {1}, 4);
        dados->pessoa(kClienteAM, 2, "Indústria de Manaus Ltda", "04252011000110", "041234561", {1}, 5);
        dados->produto(kMaquina, "M1", "Máquina de costura", 10000, 0, "010");
        dados->produto(kPneu, "M2", "Pneu de bicicleta", 200, 0, "060");
        dados->produto(kFio, "M3", "Fio de algodão", 10, 0, "041");
        dados->produto(kTecido, "M4", "Tecido de algodão", 4, 0, "040");
        dados->produto(kLinha, "M5", "Linha de costura", 8, 0, "102");
        sql("UPDATE Produto SET UnidadeMedidaID = 1");
        dados->natureza("6102", "Venda de mercadoria a outro estado", kSensoSaida, kNaturezaVendas);
        dados->natureza("7101", "Venda de produção para o exterior", kSensoSaida, kNaturezaVendas);
        dados->natureza("5405", "Venda de mercadoria com ST retida", kSensoSaida, kNaturezaVendas);
        naturezas = dados->naturezas;
    }

    void gravarLinha(Venda& v, const LinhaVenda& l)
    {
        linha(v, l.produto, l.quantidade, l.unitario);
        v.linha.naturezaId = naturezas[l.natureza];
        v.linha.aliquotaICMS = l.aliquotaICMS;
        v.linha.margem = l.margem;
        v.linha.valorICMS = l.icms;
        v.linha.valorIPI.reset();
        ASSERT_TRUE(completarImpostosLinha(v, {}));
        definirTributacaoLinha(v);
        ASSERT_TRUE(msInserirProduto(v).ok);
    }

    // The edit of the consumer's line: 5 units (20,00), then 10 (40,00), then 15 (60,00).
    void editarDuasVezes(Venda& v)
    {
        const long chave = numero("SELECT MAX(TransacaoProdutoID) FROM TransacaoProduto WHERE TransacaoID = ?",
                                  {qlonglong(v.cabecalho().transacaoId)});
        for (double q : {10.0, 15.0}) {
            msMontarProduto(v, chave);
            v.linha.quantidade = q;
            ASSERT_TRUE(completarImpostosLinha(v, {}));
            definirTributacaoLinha(v);
            ASSERT_TRUE(msAlterarProduto(v).ok);
        }
    }

    // Freight 80,00 and insurance 20,00 from the transport window, then the document brought
    // up to date as the form does when that window closes.
    void freteESeguro(Venda& v)
    {
        std::optional<ResumoTransacao> r = mfObterResumoTransacao(v.cabecalho().transacaoId);
        ASSERT_TRUE(r);
        r->frete = 80;
        r->seguro = 20;
        ASSERT_TRUE(msAlterarResumo(*r, 1).ok);
        ASSERT_TRUE(recalcularDocumento(v).ok);
    }

    std::vector<CasoVenda> casos()
    {
        const QDate d2024(2024, 3, 1), d2021(2021, 5, 3);
        return {
            // 30,00 + 5 % IPI and 45,00, 18 % inside São Paulo.
            {"dentro do estado",
             kCliente,
             kSP,
             d2024,
             "5102",
             {{kParafuso, 3, -1, "5102", 18}, {kPorca, 10, 4.5, "5102", 18}},
             {},
             false,
             false,
             {75, 0, 75, 13.5, 0, 1.5, 0, 0, 76.5, 38.25}},
            // 100,00 to Manaus at 7 %: the 7,00 of ICMS are relieved once.
            {"zona franca",
             kClienteAM,
             kAM,
             d2024,
             "6109",
             {{kTecido, 25, -1, "6109", 7}},
             {},
             false,
             false,
             {100, 0, 0, 0, 0, 0, 7, 0, 93, 46.5}},
            // 10 at 9,00 of a 10,00 list price: goods 100,00, discount 10,00, IPI 4,50 on 90,00.
            {"desconto especial",
             kCliente,
             kSP,
             d2024,
             "5102",
             {{kParafuso, 10, 9, "5102", 18}},
             {},
             true,
             false,
             {100, 10, 90, 16.2, 0, 4.5, 0, 0, 94.5, 47.25}},
            // A consumer in Minas: 60,00 at 12 %; DIFAL (18 - 12) % of 60,00 = 3,60 to Minas.
            {"interestadual a consumidor editada duas vezes",
             kClienteMG,
             kMG,
             d2024,
             "6108",
             {{kPorca, 5, -1, "6108", 12}},
             [this](Venda& v) { editarDuasVezes(v); },
             false,
             false,
             {60, 0, 60, 7.2, 0, 0, 0, 3.6, 60, 30}},
            // The ST withheld before (CST 60) is neither charged nor totalled again.
            {"revenda com ST retida",
             kCliente,
             kSP,
             d2024,
             "5405",
             {{kPneu, 1, -1, "5405", 18, 40}},
             {},
             false,
             false,
             {200, 0, 0, 0, 0, 0, 0, 0, 200, 100}},
            // Export, not taxed (CST 41): no ICMS base.
            {"exportação",
             kCliente,
             kSP,
             d2024,
             "7101",
             {{kFio, 5, -1, "7101", 0}},
             {},
             false,
             false,
             {50, 0, 0, 0, 0, 0, 0, 0, 50, 25}},
            // 10.000,00 + 80,00 + 20,00 to Bahia at 7 %, 18 % inside, margin 40: ICMS 707,00, ST 1.838,20.
            {"frete e seguro",
             kClienteBA,
             kBA,
             d2021,
             "6102",
             {{kMaquina, 1, -1, "6102", 7, 40}},
             [this](Venda& v) { freteESeguro(v); },
             false,
             false,
             {10000, 0, 10100, 707, 1838.2, 0, 0, 0, 11938.2, 5969.1}},
            // Simples Nacional (CSOSN 102): no ICMS of its own, 40,00 owed.
            {"Simples Nacional",
             kCliente,
             kSP,
             d2024,
             "5102",
             {{kLinha, 5, -1, "5102", 0}},
             {},
             false,
             true,
             {40, 0, 0, 0, 0, 0, 0, 0, 40, 20}},
        };
    }

    // The header against the hand figures and against its lines; two installments of the grand total.
    void conferirCabecalhoEParcelas(const ValoresEsperados& c, long transacaoId)
    {
        const QVariantList id{qlonglong(transacaoId)};
        auto cabecalho = [&](const char* coluna) {
            return real(QStringLiteral("SELECT %1 FROM Transacao WHERE TransacaoID = ?").arg(QLatin1String(coluna)), id);
        };
        EXPECT_NEAR(cabecalho("ValorTotalProdutos"), c.produtos, 1e-9);
        EXPECT_NEAR(cabecalho("ValorTotalDesconto"), c.desconto, 1e-9);
        EXPECT_NEAR(cabecalho("ValorBaseCalculoICMS"), c.baseICMS, 1e-9);
        EXPECT_NEAR(cabecalho("ValorTotalICMS"), c.icms, 1e-9);
        EXPECT_NEAR(cabecalho("TotalICMSSubst"), c.st, 1e-9);
        EXPECT_NEAR(cabecalho("ValorTotalIPI"), c.ipi, 1e-9);
        EXPECT_NEAR(cabecalho("TotalICMSDesoneracao"), c.desoneracao, 1e-9);
        EXPECT_NEAR(cabecalho("vICMSUFDest"), c.difal, 1e-9);
        EXPECT_NEAR(cabecalho("ValorTotalTransacao"), c.total, 1e-9);
        EXPECT_NEAR(real("SELECT SUM(ValorTotal) FROM TransacaoProduto WHERE TransacaoID = ?", id),
                    c.produtos - c.desconto - c.desoneracao, 1e-9);
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", id), 2);
        EXPECT_NEAR(real("SELECT MIN(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id), c.parcela, 1e-9);
        EXPECT_NEAR(real("SELECT MAX(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", id), c.parcela, 1e-9);
    }

    // The NF-e the builder writes: the items sum to ICMSTot, vNF by its formula and equal to
    // the grand total, as are the duplicates.
    void conferirNFe(const ValoresEsperados& c, long transacaoId)
    {
        nfe::DadosGeracao g;
        g.transacaoID = transacaoId;
        nfe::DocumentoNFe d;
        d.ide.nNF = QStringLiteral("123");
        const nfe::AvisoRecusa recusar = [](const QString& m, bool) { ADD_FAILURE() << m.toStdString(); };
        ASSERT_TRUE(nfe::mfObterDadosProdutos(g, d, recusar));
        ASSERT_TRUE(nfe::mfObterDadosTotais(g, d));
        ASSERT_TRUE(nfe::mfObterDadosCobranca(g, d));
        nfe::EscritorXml det, total;
        nfe::msGerarDet(det, d.detProd);
        nfe::msGerarTotal(total, d.total);
        SomasNFe s = lerNFe(det.bytes(), total.bytes());
        const std::pair<const char*, const char*> iguais[] = {{"prod.vProd", "vProd"},
                                                              {"prod.vDesc", "vDesc"},
                                                              {"prod.vFrete", "vFrete"},
                                                              {"prod.vSeg", "vSeg"},
                                                              {"prod.vOutro", "vOutro"},
                                                              {"ICMS.vBC", "vBC"},
                                                              {"ICMS.vICMS", "vICMS"},
                                                              {"ICMS.vBCST", "vBCST"},
                                                              {"ICMS.vICMSST", "vST"},
                                                              {"ICMS.vICMSDeson", "vICMSDeson"},
                                                              {"IPI.vIPI", "vIPI"},
                                                              {"ICMSUFDest.vICMSUFDest", "vICMSUFDest"},
                                                              {"ICMSUFDest.vFCPUFDest", "vFCPUFDest"}};
        for (const auto& [item, tot] : iguais)
            EXPECT_NEAR(s.itens[QLatin1String(item)], s.total[QStringLiteral("ICMSTot.") + QLatin1String(tot)], 0.001)
                << item;
        auto t = [&](const char* campo) { return s.total[QStringLiteral("ICMSTot.") + QLatin1String(campo)]; };
        const double vNF = t("vProd") - t("vDesc") - t("vICMSDeson") + t("vST") + t("vFrete") + t("vSeg") + t("vOutro")
                           + t("vII") + t("vIPI");
        EXPECT_NEAR(t("vNF"), vNF, 0.001);
        EXPECT_NEAR(t("vNF"), c.total, 0.001);
        double duplicatas = 0;
        for (const nfe::Parcela& p : d.cobr.dup) duplicatas += p.vDup.toDouble();
        EXPECT_NEAR(duplicatas, c.total, 0.001);
    }
};

TEST_F(VendaNFe, LinhasCabecalhoParcelasENFeConferem)
{
    for (const CasoVenda& c : casos()) {
        SCOPED_TRACE(c.nome);
        gbImprimirDescontoEspecial = c.descontoEspecial;
        sql("UPDATE Configuracao SET OptanteSimplesFederal = ?", {c.simples ? 1 : 3});
        Venda v = venda(1, c.pessoa);
        v.cabecalho().data = c.data;
        v.cabecalho().naturezaId = naturezas[c.natureza];
        ASSERT_EQ(v.cabecalho().endereco.estadoId, c.estado);
        ASSERT_TRUE(msInserir(v).ok);
        for (const LinhaVenda& l : c.linhas) gravarLinha(v, l);
        if (c.depois) c.depois(v);
        conferirCabecalhoEParcelas(c.esperado, v.cabecalho().transacaoId);
        // A fault in building the NF-e ends the test.
        ASSERT_NO_FATAL_FAILURE(conferirNFe(c.esperado, v.cabecalho().transacaoId));
    }
    gbImprimirDescontoEspecial = false;
}

// The ICMS situation follows the issuer's CRT from the product's register to the item's XML: a
// CSOSN under the Simples Nacional (1), a CST over the sublimit (2) and under the normal regime (3).
TEST_F(VendaNFe, SituacaoDoICMSSegueOCRTDoEmitente)
{
    const struct {
        int regime;
        long produto;
        const char* situacaoLinha; // TransacaoProduto.ICMSSituacaoTributaria
        const char* grupo;         // the ICMS group of the item
        const char* codigo;        // its CSOSN or CST
    } casos[] = {
        {1, kLinha, "0102", "ICMSSN102", "<CSOSN>102</CSOSN>"},
        {2, kTecido, "040", "ICMS40", "<CST>40</CST>"},
        {2, kMaquina, "010", "ICMS10", "<CST>10</CST>"},
        {3, kTecido, "040", "ICMS40", "<CST>40</CST>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.regime) + " " + c.situacaoLinha);
        sql("UPDATE Configuracao SET OptanteSimplesFederal = ?", {c.regime});
        EXPECT_EQ(gfSituacaoICMSPorCSOSN(), c.regime == 1);
        Venda v = venda(1, kCliente);
        v.cabecalho().data = QDate(2024, 3, 1);
        v.cabecalho().naturezaId = naturezas["5102"];
        ASSERT_TRUE(msInserir(v).ok);
        gravarLinha(v, {c.produto, 1, -1, "5102", 0});
        const long t = v.cabecalho().transacaoId;
        EXPECT_EQ(texto("SELECT ICMSSituacaoTributaria FROM TransacaoProduto WHERE TransacaoID = ?", {qlonglong(t)}),
                  QLatin1String(c.situacaoLinha));
        nfe::DadosGeracao g;
        g.transacaoID = t;
        nfe::DocumentoNFe d;
        d.ide.nNF = QStringLiteral("123");
        const nfe::AvisoRecusa recusar = [](const QString& m, bool) { ADD_FAILURE() << m.toStdString(); };
        ASSERT_TRUE(nfe::mfObterDadosProdutos(g, d, recusar));
        nfe::EscritorXml det;
        nfe::msGerarDet(det, d.detProd);
        const QString xml = QString::fromUtf8(det.bytes());
        EXPECT_TRUE(xml.contains(QStringLiteral("<%1>").arg(QLatin1String(c.grupo)))) << xml.toStdString();
        EXPECT_TRUE(xml.contains(QLatin1String(c.codigo))) << xml.toStdString();
    }
}

// A line of 3 x 10,00 at 18 % inside São Paulo (IPI 5 %) saved by the sale under each CRT: within
// the Simples (1) no ICMS of its own and a CSOSN; over the sublimit (2) the ICMS by the normal
// rules, base 30,00 and 5,40, while the IPI and the federal taxes stay in the Simples (its 4 % is
// 1,20); under the normal regime (3) the ICMS and the IPI of 1,50. The item's group and the
// ICMSTot the builder writes from what the sale stored.
TEST_F(VendaNFe, ICMSDaLinhaPeloRegimeDoEmitente)
{
    const struct {
        int regime;
        const char* situacaoProduto;
        double aliquota, baseICMS, icms, ipi, simples, total;
        const char* grupo;  // the item's ICMS group, whitespace between the elements dropped
        const char* totais; // the start of ICMSTot
    } casos[] = {
        {1, "102", 0, 0, 0, 0, 1.2, 30, "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>",
         "<ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS>"},
        {2, "000", 18, 30, 5.4, 0, 1.2, 30,
         "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>30.00</vBC><pICMS>18.00</pICMS>"
         "<vICMS>5.40</vICMS></ICMS00>",
         "<ICMSTot><vBC>30.00</vBC><vICMS>5.40</vICMS>"},
        {3, "000", 18, 30, 5.4, 1.5, 0, 31.5,
         "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>30.00</vBC><pICMS>18.00</pICMS>"
         "<vICMS>5.40</vICMS></ICMS00>",
         "<ICMSTot><vBC>30.00</vBC><vICMS>5.40</vICMS>"},
    };
    sql("UPDATE Natureza SET SNAliquotaTotal = 4 WHERE NaturezaID = ?", {qlonglong(naturezas["5102"])});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regime);
        sql("UPDATE Configuracao SET OptanteSimplesFederal = ?", {c.regime});
        sql("UPDATE Produto SET SituacaoTributaria = ? WHERE ProdutoID = ?",
            {QLatin1String(c.situacaoProduto), qlonglong(kParafuso)});
        Venda v = venda(1, kCliente);
        ASSERT_TRUE(msInserir(v).ok);
        // The rate as the product's choice reads it for the line, the taxes as the sale computes them.
        linha(v, kParafuso, 3, 10);
        EXPECT_EQ(v.linha.aliquotaICMS, c.aliquota);
        ASSERT_TRUE(msInserirProduto(v).ok);
        const QVariantList t{qlonglong(v.cabecalho().transacaoId)};
        const auto coluna = [&](const char* nome) {
            const QString consulta = QStringLiteral("SELECT %1 FROM TransacaoProduto WHERE TransacaoID = ?");
            return real(consulta.arg(QLatin1String(nome)), t);
        };
        EXPECT_NEAR(coluna("ValorAliquotaICMS"), c.aliquota, 1e-9);
        EXPECT_NEAR(coluna("ValorBaseCalculoICMS"), c.baseICMS, 1e-9);
        EXPECT_NEAR(coluna("ValorICMS"), c.icms, 1e-9);
        EXPECT_NEAR(coluna("ValorIPI"), c.ipi, 1e-9);
        EXPECT_NEAR(coluna("SimplesNacionalValor"), c.simples, 1e-9);
        EXPECT_NEAR(real("SELECT ValorTotalICMS FROM Transacao WHERE TransacaoID = ?", t), c.icms, 1e-9);
        EXPECT_NEAR(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", t), c.total, 1e-9);

        nfe::DadosGeracao g;
        g.transacaoID = v.cabecalho().transacaoId;
        nfe::DocumentoNFe d;
        d.ide.nNF = QStringLiteral("123");
        const nfe::AvisoRecusa recusar = [](const QString& m, bool) { ADD_FAILURE() << m.toStdString(); };
        ASSERT_TRUE(nfe::mfObterDadosProdutos(g, d, recusar));
        ASSERT_TRUE(nfe::mfObterDadosTotais(g, d));
        nfe::EscritorXml det, total;
        nfe::msGerarDet(det, d.detProd);
        nfe::msGerarTotal(total, d.total);
        static const QRegularExpression entreElementos(QStringLiteral(">\\s+<"));
        const QString itens = QString::fromUtf8(det.bytes()).replace(entreElementos, QStringLiteral("><"));
        const QString totais = QString::fromUtf8(total.bytes()).replace(entreElementos, QStringLiteral("><"));
        EXPECT_TRUE(itens.contains(QLatin1String(c.grupo))) << itens.toStdString();
        EXPECT_TRUE(totais.contains(QLatin1String(c.totais))) << totais.toStdString();
        ASSERT_NO_FATAL_FAILURE(
            conferirNFe({30, 0, c.baseICMS, c.icms, 0, c.ipi, 0, 0, c.total, c.total / 2}, v.cabecalho().transacaoId));
    }
}

} // namespace
} // namespace transacoes::teste

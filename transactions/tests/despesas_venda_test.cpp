// Freight, insurance and other charges of a sale spread over its lines by value, the
// remainder on the last, and inside each line's ICMS and ICMS-ST bases.
#include "transactions/cabecalho_venda.h"
#include "transactions/despesas_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/venda_teste.h"
#include "transactions/transporte_venda.h"

namespace transacoes::teste {
namespace {

TEST(RateioDespesas, PorValorComORestoNaUltima)
{
    const struct {
        double total;
        QList<double> pesos, partes;
    } casos[] = {{100, {1, 1, 1}, {33.33, 33.33, 33.34}},
                 {10, {100, 200}, {3.33, 6.67}},
                 {80, {10000}, {80}},
                 {5, {0, 0}, {0, 5}},
                 {0, {10, 20}, {0, 0}},
                 {7, {}, {}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(ratearPorValor(c.total, c.pesos), c.partes);
    }
}

class Despesas : public TesteVenda {
protected:
    static constexpr long kBA = 11, kClienteBA = 103, kMaquina = 3;

    void SetUp() override
    {
        TesteVenda::SetUp();
        // A firm in Salvador, 2021: SP to BA at 7 %, 18 % inside Bahia.
        sql("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES (4, "
            "'Salvador', ?, '71', 7)",
            {qlonglong(kBA)});
        sql("INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (4, 4, 'Comércio', 7)");
        sql("UPDATE Estado SET PercentualICMS = 7, PercentualICMSInterno = 18 WHERE EstadoID = ?", {qlonglong(kBA)});
        dados->pessoa(kClienteBA, 2, "Distribuidora Baiana Ltda", "11444777000161", "12345663", {1}, 4);
        dados->produto(kMaquina, "M1", "Máquina de costura", 10000, 0, "010");
        dados->natureza("6102", "Venda de mercadoria a outro estado", kSensoSaida, kNaturezaVendas);
        naturezas = dados->naturezas;
    }

    Venda vendaBahia()
    {
        Venda v = venda(1, kClienteBA);
        v.cabecalho().data = QDate(2021, 5, 3);
        v.cabecalho().naturezaId = naturezas["6102"];
        EXPECT_TRUE(msInserir(v).ok);
        return v;
    }
    void despesas(const Venda& v, double frete, double seguro)
    {
        std::optional<ResumoTransacao> r = mfObterResumoTransacao(v.cabecalho().transacaoId);
        ASSERT_TRUE(r);
        r->frete = frete;
        r->seguro = seguro;
        ASSERT_TRUE(msAlterarResumo(*r, 1).ok);
    }
    // The line at the interstate rate typed in its ICMS box, with its ST margin, its taxes
    // computed again as the check does.
    void linhaST(Venda& v, long produto, double quantidade, double margem)
    {
        linha(v, produto, quantidade);
        v.linha.naturezaId = naturezas["6102"];
        v.linha.aliquotaICMS = 7;
        v.linha.margem = margem;
        v.linha.valorICMS.reset();
        v.linha.valorIPI.reset();
        ASSERT_TRUE(completarImpostosLinha(v, {}));
        definirTributacaoLinha(v);
    }
    QVariantList id(const Venda& v) const { return {qlonglong(v.cabecalho().transacaoId)}; }
    QString linhas()
    {
        return texto("SELECT GROUP_CONCAT(ValorFrete || '/' || ValorSeguro || '/' || ValorBaseCalculoICMS || '/' || "
                     "ValorICMS || '/' || ValorBaseCalculoICMSSubst || '/' || ValorICMSSubst, ' | ') FROM "
                     "(SELECT * FROM TransacaoProduto ORDER BY TransacaoProdutoID)");
    }
};

TEST_F(Despesas, FreteESeguroEntramNasBasesDoICMSEDaST)
{
    Venda v = vendaBahia();
    despesas(v, 80, 20);
    linhaST(v, kMaquina, 1, 40);
    ASSERT_TRUE(msInserirProduto(v).ok);
    // 10.100,00 at 7 %: 707,00; ST base 14.140,00, ST 2.545,20 - 707,00 = 1.838,20.
    EXPECT_EQ(linhas(), "80.0/20.0/10100.0/707.0/14140.0/1838.2");
    EXPECT_EQ(
        texto("SELECT ValorFrete || '|' || ValorSeguro || '|' || ValorBaseCalculoICMS || '|' || ValorTotalICMS || "
              "'|' || TotalICMSSubst || '|' || ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?",
              id(v)),
        "80.0|20.0|10100.0|707.0|1838.2|11938.2");

    // A second line takes its share by value, the remainder on the last; the first line's
    // taxes follow its new share.
    linhaST(v, kPorca, 25, 0); // 100,00
    ASSERT_TRUE(msInserirProduto(v).ok);
    // Freight 80: 79,21 and 0,79; insurance 20: 19,80 and 0,20. The first line: base
    // 10.099,01, ICMS 706,93, ST base 14.138,61, ST 2.544,95 - 706,9307 = 1.838,02.
    EXPECT_EQ(linhas(), "79.21/19.8/10099.01/706.93/14138.61/1838.02 | 0.79/0.2/100.99/7.07/0.0/0.0");
    EXPECT_EQ(texto("SELECT ValorFrete || '|' || ValorSeguro || '|' || ValorTotalICMS || '|' || ValorTotalTransacao "
                    "FROM Transacao WHERE TransacaoID = ?",
                    id(v)),
              "80.0|20.0|714.0|12038.02");
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ValorOriginal, '|') FROM Lancamento WHERE TransacaoID = ?", id(v)),
              "6019.01|6019.01");
}

// With no charges left on the header, a line save takes the shares the lines still hold off
// them (their taxes follow); a document with none anywhere writes no line again.
TEST_F(Despesas, SemDespesasNoCabecalhoAsPartesDasLinhasSaem)
{
    Venda v = vendaBahia();
    despesas(v, 80, 20);
    linhaST(v, kMaquina, 1, 40);
    ASSERT_TRUE(msInserirProduto(v).ok);
    sql("UPDATE Transacao SET ValorFrete = 0, ValorSeguro = 0 WHERE TransacaoID = ?", id(v));
    linhaST(v, kPorca, 25, 0);
    ASSERT_TRUE(msInserirProduto(v).ok);
    // The new line never held a share: its charges stay empty.
    EXPECT_EQ(linhas(), "0.0/0.0/10000.0/700.0/14000.0/1820.0");
    EXPECT_EQ(texto("SELECT ValorFrete || '|' || ValorTotalICMS || '|' || ValorTotalTransacao FROM Transacao WHERE "
                    "TransacaoID = ?",
                    id(v)),
              "0.0|707.0|11920.0");

    linhaST(v, kPorca, 5, 0);
    auto& passos = gravarPassos().passos;
    ASSERT_TRUE(msInserirProduto(v).ok);
    EXPECT_EQ(passos.filter(QStringLiteral("UPDATE TransacaoProduto")), QStringList()) << passos.join(" | ").toStdString();
    EXPECT_EQ(texto("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", id(v)), "11940");
}

} // namespace
} // namespace transacoes::teste

// A sale dated in a closed month is refused by every save of the transaction form before it
// writes anything: the stock read from the closed month's snapshot stays right. With February 2025
// closed, the product holds 10 in the snapshot; a sale of 3 dated 15/02 would leave the stock at
// 10 (the whole history says 7), so it is refused, and the same sale dated 15/03 takes it to 7.
#include "calc/estoque.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/exclusao_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/tests/venda_teste.h"

#include <functional>

namespace transacoes::teste {
namespace {

inline constexpr long kCondicaoAVista = 4; // one installment at sight, into the cash box
const QString kFevereiroFechado =
    QStringLiteral("O mês de Fevereiro de 2025 está fechado: nada datado nele pode ser gravado, alterado ou excluído.");

class MesFechadoVenda : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        gdtDataTrabalho = QDate(2025, 3, 15);
        sql("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (5, 'Inventário', 7)");
        sql("INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, QuantidadeParcelas, "
            "Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, ContaCaixaID, UnidadeOperacionalID) "
            "VALUES (4, 1, 'À Vista', 1, 0, 0, 0, 0, 1, 7)");
        // Ten nuts came in on 10/01 and the closing of February counted them.
        sql("INSERT INTO AcertoEstoque (AcertoEstoqueID, UnidadeOperacionalID, CentroCustoID, MotivoAcertoID, "
            "ProdutoID, Quantidade, DataAcerto) VALUES (1, 7, 1, 5, ?, 10, '2025-01-10')",
            {qlonglong(kPorca)});
    }
    // As the closing leaves it: February the last closed month, the nuts' balance in its snapshot.
    void fecharFevereiro(double saldo = 10)
    {
        sql("UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2025-02-01' WHERE UnidadeOperacionalID = 7");
        sql("INSERT INTO SaldoProduto (SaldoProdutoID, MesFechamento, ProdutoID, Saldo, UnidadeOperacionalID, "
            "CentroCustoID) VALUES (1, '2025-02-01', ?, ?, 7, 1)",
            {qlonglong(kPorca), saldo});
    }
    Venda vendaDe(const QDate& dia, long condicao = kCondicao3060)
    {
        Venda v = venda(1);
        v.cabecalho().data = dia;
        v.cabecalho().condicaoPagamentoId = condicao;
        return v;
    }
    // Every row the sale saves could touch, as one text.
    QString gravado()
    {
        return texto("SELECT (SELECT COUNT(*) || '/' || COALESCE(GROUP_CONCAT(Data || ':' || ValorTotalTransacao), '') "
                     "FROM Transacao) || ' ' || (SELECT COUNT(*) || '/' || COALESCE(SUM(Quantidade), 0) FROM "
                     "TransacaoProduto) || ' ' || (SELECT COUNT(*) || '/' || COALESCE(GROUP_CONCAT(DataEmissao || ':' "
                     "|| ValorOriginal || ':' || SituacaoID), '') FROM Lancamento) || ' ' || (SELECT COUNT(*) FROM "
                     "LancamentoBaixas)");
    }
    static void recusada(const comum::Resultado& r)
    {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, kFevereiroFechado);
        EXPECT_EQ(r.caixa, comum::Caixa::Erro);
    }
};

TEST_F(MesFechadoVenda, VendaNovaNoMesFechadoNaoGravaEOEstoqueDoMesAbertoSegueOFechamento)
{
    fecharFevereiro();
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kPorca), 10);
    for (long condicao : {kCondicao3060, kCondicaoAVista}) {
        SCOPED_TRACE(condicao);
        const QString antes = gravado();
        Venda v = vendaDe(QDate(2025, 2, 15), condicao);
        const ResultadoComBaixa r = msInserir(v);
        recusada(r);
        EXPECT_EQ(r.campo, QStringLiteral("txtDataTransacao"));
        EXPECT_EQ(v.cabecalho().transacaoId, 0);
        EXPECT_EQ(gravado(), antes);
    }
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kPorca), 10);

    // The first day of the open month is open; the sale at sight is settled on it.
    Venda v = vendaDe(QDate(2025, 3, 1), kCondicaoAVista);
    ASSERT_TRUE(msInserir(v).ok);
    linha(v, kPorca, 3);
    ASSERT_TRUE(msInserirProduto(v).ok);
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kPorca), 7);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(B.DataBaixa || ':' || B.ValorTotalBaixa) FROM LancamentoBaixas B"),
              QStringLiteral("2025-03-01:12.0"));
}

// A sale saved in February before the closing: each save of the form on it, its lines and its
// installments is refused, and nothing it stored moves.
TEST_F(MesFechadoVenda, CadaGravacaoDeUmaVendaDoMesFechadoERecusada)
{
    Venda v = vendaDe(QDate(2025, 2, 20));
    ASSERT_TRUE(msInserir(v).ok);
    linha(v, kPorca, 2);
    ASSERT_TRUE(msInserirProduto(v).ok);
    const LinhaProdutoVenda gravada = v.linha;
    fecharFevereiro(8);
    const QString antes = gravado();

    const struct {
        const char* caso;
        std::function<comum::Resultado(Venda&)> gravar;
    } casos[] = {
        {"outra linha",
         [&](Venda& w) {
             linha(w, kPorca, 3);
             return static_cast<comum::Resultado>(msInserirProduto(w));
         }},
        {"linha alterada",
         [&](Venda& w) {
             w.linha = gravada;
             w.linha.quantidade = 5;
             return static_cast<comum::Resultado>(msAlterarProduto(w));
         }},
        {"linha excluída",
         [&](Venda& w) {
             w.linha = gravada;
             return static_cast<comum::Resultado>(msExcluirProduto(w));
         }},
        {"cabeçalho alterado", [](Venda& w) { return static_cast<comum::Resultado>(msAlterar(w)); }},
        {"cabeçalho levado ao mês aberto",
         [](Venda& w) {
             w.cabecalho().data = QDate(2025, 3, 16);
             return static_cast<comum::Resultado>(msAlterar(w));
         }},
        {"parcela digitada",
         [](Venda& w) {
             w.pagamento = ParcelaVenda{0, QDate(2025, 3, 16), QDate(2025, 4, 16), 5, QStringLiteral("NF 9")};
             return msInserirPagamento(w);
         }},
        {"documento recalculado", [](Venda& w) { return static_cast<comum::Resultado>(recalcularDocumento(w)); }},
        {"venda excluída", [](Venda& w) { return msExcluir(w); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Venda w = v;
        recusada(c.gravar(w));
        EXPECT_EQ(gravado(), antes);
    }
    EXPECT_DOUBLE_EQ(gfCalcularEstoqueAtual(kPorca), 8);
}

TEST_F(MesFechadoVenda, VendaDoMesAbertoNaoVaiAoMesFechado)
{
    fecharFevereiro();
    Venda v = vendaDe(QDate(2025, 3, 10));
    ASSERT_TRUE(msInserir(v).ok);
    const QString antes = gravado();
    v.cabecalho().data = QDate(2025, 2, 28);
    recusada(msAlterar(v));
    EXPECT_EQ(gravado(), antes);
    // An installment issued in the closed month, on an open sale.
    v.cabecalho().data = QDate(2025, 3, 10);
    v.pagamento = ParcelaVenda{0, QDate(2025, 2, 28), QDate(2025, 4, 10), 5, QStringLiteral("NF 9")};
    recusada(msInserirPagamento(v));
    EXPECT_EQ(gravado(), antes);
}

} // namespace
} // namespace transacoes::teste

// A document saved without the form's state: the header, a product line and an installment
// written through the document's saves, the document's lists in step with each commit, and the
// loader reading back what they wrote.
#include "transactions/cabecalho_venda.h"
#include "transactions/documento_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

class DocumentoSemFormulario : public TesteVenda {
protected:
    // The product line as the form's checks leave it, handed over as a document line.
    ProdutoDocumento linhaDe(long produto, double quantidade)
    {
        Venda v = venda(1);
        linha(v, produto, quantidade);
        return v.linha;
    }

    static void conferir(const DocumentoVenda& gravado, const DocumentoVenda& lido)
    {
        EXPECT_EQ(lido.cabecalho.transacaoId, gravado.cabecalho.transacaoId);
        EXPECT_EQ(lido.cabecalho.senso, gravado.cabecalho.senso);
        EXPECT_EQ(lido.cabecalho.tipoTransacao, gravado.cabecalho.tipoTransacao);
        EXPECT_EQ(lido.cabecalho.pessoaId, gravado.cabecalho.pessoaId);
        EXPECT_EQ(lido.cabecalho.endereco.bairroId, gravado.cabecalho.endereco.bairroId);
        EXPECT_DOUBLE_EQ(lido.cabecalho.totais.total, gravado.cabecalho.totais.total);
        ASSERT_EQ(lido.produtos.size(), gravado.produtos.size());
        for (qsizetype i = 0; i < lido.produtos.size(); ++i) {
            EXPECT_EQ(lido.produtos[i].transacaoProdutoId, gravado.produtos[i].transacaoProdutoId);
            EXPECT_EQ(lido.produtos[i].produtoId, gravado.produtos[i].produtoId);
            EXPECT_EQ(lido.produtos[i].naturezaId, gravado.produtos[i].naturezaId);
            EXPECT_DOUBLE_EQ(lido.produtos[i].quantidade, gravado.produtos[i].quantidade);
            EXPECT_DOUBLE_EQ(lido.produtos[i].valorUnitario, gravado.produtos[i].valorUnitario);
            EXPECT_EQ(lido.produtos[i].situacaoICMS, gravado.produtos[i].situacaoICMS);
        }
        ASSERT_EQ(lido.parcelas.size(), gravado.parcelas.size());
        for (qsizetype i = 0; i < lido.parcelas.size(); ++i) {
            EXPECT_EQ(lido.parcelas[i].lancamentoId, gravado.parcelas[i].lancamentoId);
            EXPECT_EQ(lido.parcelas[i].vencimento, gravado.parcelas[i].vencimento);
            EXPECT_DOUBLE_EQ(lido.parcelas[i].valor, gravado.parcelas[i].valor);
        }
    }
};

TEST_F(DocumentoSemFormulario, CabecalhoLinhaEParcelasGravadosVoltamPeloLeitor)
{
    DocumentoVenda d = venda(1).documento;
    ASSERT_TRUE(msInserir(d, 1).ok);
    const long id = d.cabecalho.transacaoId;
    ASSERT_GT(id, 0);

    ProdutoDocumento parafuso = linhaDe(kParafuso, 3); // 30,00 and 5% IPI
    ASSERT_TRUE(msInserirProduto(d, parafuso, 1).ok);
    ASSERT_EQ(d.produtos.size(), 1);
    EXPECT_EQ(d.produtos[0].transacaoProdutoId, parafuso.transacaoProdutoId);
    EXPECT_DOUBLE_EQ(d.cabecalho.totais.total, 31.5);
    // The 30/60 condition: two installments of the new total.
    ASSERT_EQ(d.parcelas.size(), 2);
    EXPECT_DOUBLE_EQ(d.parcelas[0].valor + d.parcelas[1].valor, 31.5);

    ProdutoDocumento porca = linhaDe(kPorca, 10); // 40,00
    ASSERT_TRUE(msInserirProduto(d, porca, 1).ok);
    EXPECT_DOUBLE_EQ(d.cabecalho.totais.total, 71.5);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", {qlonglong(id)}), 2);

    const std::optional<DocumentoVenda> lido = lerDocumentoVenda(id);
    ASSERT_TRUE(lido);
    conferir(d, *lido);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", {qlonglong(id)}), 71.5);
}

TEST_F(DocumentoSemFormulario, ParcelaDigitadaEntraESaiDaLista)
{
    DocumentoVenda d = venda(5).documento; // a purchase: installments typed by hand
    ASSERT_TRUE(msInserir(d, 1).ok);
    ParcelaVenda p;
    p.emissao = QDate(2024, 3, 1);
    p.vencimento = QDate(2024, 4, 1);
    p.valor = 50;
    p.numeroDocumento = QStringLiteral("NF 123");
    ASSERT_TRUE(msInserirPagamento(d, p, 1).ok);
    ASSERT_GT(p.lancamentoId, 0);
    ASSERT_EQ(d.parcelas.size(), 1);
    conferir(d, *lerDocumentoVenda(d.cabecalho.transacaoId));

    ASSERT_TRUE(msExcluirPagamento(d, p, 1).ok);
    EXPECT_TRUE(d.parcelas.isEmpty());
    EXPECT_TRUE(lerDocumentoVenda(d.cabecalho.transacaoId)->parcelas.isEmpty());
    // Another unit's or a missing transaction reads as nothing.
    EXPECT_FALSE(lerDocumentoVenda(d.cabecalho.transacaoId + 100).has_value());
}

} // namespace
} // namespace transacoes::teste

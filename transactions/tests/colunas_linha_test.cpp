// A product line written and read back member by member: the insert, the rewrite and the
// document's read of TransacaoProduto agree on every column the line keeps.
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/colunas_linha_teste.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

class ColunasLinha : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO Moeda (MoedaID, Descricao, UnidadeOperacionalID) VALUES (6, 'Dólar', 7), (11, 'Euro', 7)");
        sql("INSERT INTO CentroCusto (CentroCustoID, Codigo, Descricao) VALUES (4, 'LOJ-001', 'Loja de Goiânia'), "
            "(9, 'FAB-001', 'Fábrica de São Paulo')");
        sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, UnidadeOperacionalID) VALUES (3, 1, "
            "'Inox', 7), (5, 2, 'Zincada', 7)");
    }

    struct Valores {
        long produto, grade, centroCusto, moeda, pis, cofins, ipi;
        const char* natureza;
        double quantidade, unitario, original, descontoCliente, descontoConcedido;
        double aliquotaICMS, icms, aliquotaIPI, ipiValor, baseICMS, baseIPI, baseST, st, margem;
        double cotacao;
        QDate dataCotacao;
        double emMoeda;
        const char* complemento;
        const char* situacao;
    };

    void preencher(ProdutoDocumento& l, const Valores& x)
    {
        l.produtoId = x.produto;
        l.gradeId = x.grade;
        l.naturezaId = naturezas[x.natureza];
        l.centroCustoId = x.centroCusto;
        l.quantidade = x.quantidade;
        l.valorUnitario = x.unitario;
        l.valorOriginal = x.original;
        l.descontoCliente = x.descontoCliente;
        l.descontoConcedido = x.descontoConcedido;
        l.aliquotaICMS = x.aliquotaICMS;
        l.valorICMS = x.icms;
        l.aliquotaIPI = x.aliquotaIPI;
        l.valorIPI = x.ipiValor;
        l.baseICMS = x.baseICMS;
        l.baseIPI = x.baseIPI;
        l.baseICMSST = x.baseST;
        l.valorICMSST = x.st;
        l.margem = x.margem;
        l.moedaId = x.moeda;
        l.cotacao = x.cotacao;
        l.dataCotacao = x.dataCotacao;
        l.valorOutraMoeda = x.emMoeda;
        l.descricaoComplementar = QString::fromUtf8(x.complemento);
        l.situacaoICMS = QString::fromLatin1(x.situacao);
        l.tributacaoPISId = x.pis;
        l.tributacaoCOFINSId = x.cofins;
        l.tributacaoIPIId = x.ipi;
    }

    ProdutoDocumento lida(long transacao, long chave)
    {
        const std::optional<DocumentoVenda> d = lerDocumentoVenda(transacao);
        if (d)
            for (const ProdutoDocumento& l : d->produtos)
                if (l.transacaoProdutoId == chave) return l;
        ADD_FAILURE() << "line " << chave << " not read back";
        return {};
    }
};

TEST_F(ColunasLinha, CadaMembroVoltaDaInsercaoEDaAlteracao)
{
    Venda v = venda(1);
    ASSERT_TRUE(msInserir(v).ok);
    const long transacao = v.cabecalho().transacaoId;
    ProdutoDocumento l;
    preencher(l, {kParafuso, 3,
                  4,         6,
                  7,         8,
                  50,        "5102",
                  3.25,      9.75,
                  10.5,      7.1,
                  7.15,      18,
                  5.69,      4.5,
                  1.43,      31.61,
                  31.72,     12.34,
                  2.22,      40.5,
                  5.12,      QDate(2024, 2, 28),
                  1.9,       "Lote de Goiânia",
                  "000"});
    ASSERT_TRUE(msInserirProduto(v.documento, l, 1).ok);
    {
        SCOPED_TRACE("insert");
        esperarLinhaLida(lida(transacao, l.transacaoProdutoId), l, TabelaLinha::Transacao);
    }

    // Another product and nature: the rewrite writes the tax ids too.
    preencher(l, {kPorca, 5,
                  9,      11,
                  6,      9,
                  53,     "5949",
                  4.5,    3.35,
                  3.6,    2.5,
                  6.95,   12,
                  1.81,   3.25,
                  0.49,   15.08,
                  15.07,  8.88,
                  1.11,   33.3,
                  4.87,   QDate(2024, 2, 27),
                  0.69,   "Caixa de São Paulo",
                  "010"});
    ASSERT_TRUE(msAlterarProduto(v.documento, l, 1).ok);
    {
        SCOPED_TRACE("update");
        esperarLinhaLida(lida(transacao, l.transacaoProdutoId), l, TabelaLinha::Transacao);
    }
}

} // namespace
} // namespace transacoes::teste

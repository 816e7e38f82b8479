// The lookups a report or a run sends once per row find their rows through an index: each
// settlement of the settlements listing sums the titles written off with it, the reversal of a
// closing finds the month's stamps and snapshots of every movement table, a loan, a negotiation,
// a cheque, a quote, an order, a service order and a requisition find their rows, and the
// listings pick a month of titles by due date. Checked on a new
// database and on one upgraded from the version before, where each read its whole table.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/fixture/plano_teste.h"
#include "schema/passos.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kVersaoDoPasso110 = 110;

struct Busca {
    const char* tabela;
    const char* sql;
};
const Busca kBuscas[] = {
    {"Lancamento", "SELECT SUM(Acrescimo), SUM(Desconto) FROM Lancamento WHERE LancamentoBaixasID = ?"},
    {"Lancamento", "SELECT l.LancamentoID FROM Lancamento l WHERE l.UnidadeOperacionalID = ? AND "
                   "l.SensoLancamentoID = ? AND l.DataVencimento >= ? AND l.DataVencimento < ?"},
    {"Lancamento", "DELETE FROM Lancamento WHERE CapitalGiroID = ? AND UnidadeOperacionalID = ?"},
    {"Lancamento", "SELECT 1 FROM Lancamento WHERE TitulosNegociadosID = ? AND PagamentoDesconto IS NULL"},
    {"Lancamento", "DELETE FROM Lancamento WHERE DevolucaoTituloNegociado = ?"},
    {"LancamentoBaixas", "UPDATE LancamentoBaixas SET ControleChequeID = NULL WHERE ControleChequeID = ?"},
    {"PreviaTransacao", "SELECT t.PreviaTransacaoID FROM PreviaTransacao t WHERE t.OrcamentoID = ?"},
    {"PreviaTransacao", "SELECT t.PreviaTransacaoID FROM PreviaTransacao t WHERE t.PedidoID = ?"},
    {"PreviaTransacao", "SELECT t.PreviaTransacaoID FROM PreviaTransacao t WHERE t.OrdemServicoID = ?"},
    {"PreviaTransacaoServico", "SELECT PreviaTransacaoEquipamentoID FROM PreviaTransacaoServico WHERE "
                               "PreviaTransacaoEquipamentoID = ?"},
    {"AcertoEstoque", "SELECT a.Quantidade FROM AcertoEstoque a WHERE a.RequisicaoID = ?"},
    {"Transacao", "SELECT SUM(t.ValorTotalTransacao) FROM Transacao t WHERE t.UnidadeOperacionalID = ? AND "
                  "t.SensoID = ? AND t.Data >= ? AND t.Data < ?"},
    {"Transacao", "SELECT SUM(a.ValorTotalTransacao) FROM Transacao a WHERE a.SensoID = ? AND "
                  "a.UnidadeOperacionalID = ? AND a.VendedorID = ?"},
    {"PreviaTransacao", "SELECT t.PreviaTransacaoID FROM PreviaTransacao t WHERE t.SensoID = ? AND "
                        "t.UnidadeOperacionalID = ? AND t.DataInclusao >= ? AND t.DataInclusao < ?"},
    {"PreviaTransacao", "SELECT v.PreviaTransacaoID FROM PreviaTransacao v INNER JOIN OrdemServico o ON "
                        "o.OrdemServicoID = v.OrdemServicoID WHERE o.DataChamado >= ? AND o.DataChamado < ?"},
    {"Lancamento", "UPDATE Lancamento SET DataFechamento = NULL WHERE DataFechamento >= ? AND DataFechamento < ? "
                   "AND UnidadeOperacionalID = ?"},
    {"LancamentoBaixas", "UPDATE LancamentoBaixas SET DataFechamento = NULL WHERE DataFechamento >= ? AND "
                         "DataFechamento < ? AND EXISTS (SELECT 1 FROM Lancamento l WHERE l.LancamentoID = "
                         "LancamentoBaixas.LancamentoID AND l.UnidadeOperacionalID = ?)"},
    {"TransacaoProduto", "UPDATE TransacaoProduto SET DataFechamento = NULL WHERE DataFechamento >= ? AND "
                         "DataFechamento < ? AND UnidadeOperacionalID = ?"},
    {"Producao", "UPDATE Producao SET DataFechamento = NULL WHERE DataFechamento >= ? AND DataFechamento < ? "
                 "AND UnidadeOperacionalID = ?"},
    {"ProducaoProduto", "UPDATE ProducaoProduto SET DataFechamento = NULL WHERE DataFechamento >= ? AND "
                        "DataFechamento < ? AND UnidadeOperacionalID = ?"},
    {"AcertoEstoque", "UPDATE AcertoEstoque SET DataFechamento = NULL WHERE DataFechamento >= ? AND "
                      "DataFechamento < ? AND UnidadeOperacionalID = ?"},
    {"EstoqueTerceiro", "UPDATE EstoqueTerceiro SET DataFechamento = NULL WHERE DataFechamento >= ? AND "
                        "DataFechamento < ? AND UnidadeOperacionalID = ?"},
    {"AcertoEstoqueTerceiro", "UPDATE AcertoEstoqueTerceiro SET DataFechamento = NULL WHERE DataFechamento >= ? "
                              "AND DataFechamento < ? AND UnidadeOperacionalID = ?"},
    {"SaldoPlanoConta", "DELETE FROM SaldoPlanoConta WHERE MesFechamento >= ? AND MesFechamento < ? AND "
                        "UnidadeOperacionalID = ?"},
    {"SaldoContaMovimento", "DELETE FROM SaldoContaMovimento WHERE MesFechamento >= ? AND MesFechamento < ? AND "
                            "UnidadeOperacionalID = ?"},
    {"SaldoContaCaixa", "DELETE FROM SaldoContaCaixa WHERE MesFechamento >= ? AND MesFechamento < ? AND "
                        "UnidadeOperacionalID = ?"},
    {"SaldoProduto", "DELETE FROM SaldoProduto WHERE MesFechamento >= ? AND MesFechamento < ? AND "
                     "UnidadeOperacionalID = ?"},
    {"SaldoProdutoTerceiro", "DELETE FROM SaldoProdutoTerceiro WHERE MesFechamento >= ? AND MesFechamento < ? "
                             "AND UnidadeOperacionalID = ?"},
};

// The statements that read their whole table on the database file, each with its plan.
QStringList leiturasCompletas(const QString& arquivo)
{
    schema::teste::LeitorDePlanos leitor(arquivo);
    QStringList completas;
    for (const Busca& b : kBuscas) {
        const QString sql = QString::fromUtf8(b.sql);
        const QStringList plano = leitor.plano(sql);
        if (!schema::teste::passosDeLeituraCompleta(sql, plano,
                                                    {QString::fromUtf8(b.tabela), QStringLiteral("Lancamento")})
                 .isEmpty())
            completas << plano.join(QStringLiteral("; ")) + QStringLiteral("  <-  ") + sql;
    }
    return completas;
}

TEST(BuscasPorLinhaIndexadas, NaBaseNovaENaAtualizada)
{
    const QStringList naNova = leiturasCompletas(schema::teste::modeloNaVersao(schema::kVersaoPrograma));
    EXPECT_TRUE(naNova.isEmpty()) << naNova.join(QLatin1Char('\n')).toStdString();

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(kVersaoDoPasso110 - 1, pasta.path()));
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    const QStringList antes = leiturasCompletas(arquivo);
    EXPECT_EQ(antes.size(), int(std::size(kBuscas))) << antes.join(QLatin1Char('\n')).toStdString();
    {
        ui::DialogosRoteiro seam([](const QString& texto) { ADD_FAILURE() << texto.toStdString(); });
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        // A second run (an upgrade resumed) finds its indexes there and adds none.
        schema::passoVersao(kVersaoDoPasso110)(contexto);
        schema::passoVersao(kVersaoDoPasso110)(contexto);
    }
    const QStringList naAtualizada = leiturasCompletas(arquivo);
    EXPECT_TRUE(naAtualizada.isEmpty()) << naAtualizada.join(QLatin1Char('\n')).toStdString();
    gfRestaurarGlobais();
}

} // namespace

// Version 109: an index on every column that points at a row the program deletes as it works
// (titles, settlements, transactions and their lines, drafts and their lines, invoices, stock
// adjustments, productions). With foreign keys enforced, each such delete looks for the rows
// that still point at it; without an index that is a scan of the whole child table per row, so
// re-writing a sale's installments cost a pass over every title.
#include "schema/passos.h"

namespace schema {

namespace {

void msVersao109(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const struct {
        const char* tabela;
        const char* coluna;
    } filhas[] = {
        {"Lancamento", "LancamentoComissaoID"},
        {"Lancamento", "NotaFiscalID"},
        {"Lancamento", "PreviaTransacaoID"},
        {"TransacaoProdutoSeEntrada", "AcertoEstoqueID"},
        {"TransacaoProdutoSeEntrada", "TransacaoProdutoSaidaId"},
        {"TransacaoProdutoSeEntrada", "TransacaoProdutoEntradaId"},
        {"PreviaTransacaoParcela", "PreviaTransacaoID"},
        {"PreviaTransacaoEquipamento", "PreviaTransacaoID"},
        {"PreviaTransacaoServico", "PreviaTransacaoID"},
        {"PreviaTransacaoProduto", "PreviaTransacaoID"},
        {"PreviaTransacaoProduto", "PreviaTransacaoEquipamentoID"},
        {"PreviaControleServico", "PreviaTransacaoEquipamentoID"},
        {"PreviaControleServico", "PreviaTransacaoServicoID"},
        {"ProducaoAndamento", "ProducaoID"},
        {"Transacao", "ProducaoID"},
        {"PreviaContratoParcela", "TransacaoID"},
        {"TerControleProducaoApontamento", "TransacaoID"},
        {"TransacaoRomaneio", "TransacaoID"},
        {"TransacaoReferenciada", "TransacaoID"},
        {"TerOrdemProdutoTerceiro", "TransacaoProdutoID"},
        {"TerControleProdutoTerceiro", "TransacaoProdutoSaidaID"},
        {"TerControleProdutoTerceiro", "TransacaoProdutoEntradaID"},
        {"TerControleProdutoProprio", "TransacaoProdutoSaidaID"},
    };
    for (const auto& f : filhas) {
        const QString nome = QStringLiteral("IX_%1_%2").arg(QLatin1String(f.tabela), QLatin1String(f.coluna));
        if (!c.indiceExiste(nome))
            c.sql(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(nome, QLatin1String(f.tabela), QLatin1String(f.coluna)));
    }
}

} // namespace

FuncaoPasso passos109(int versao) { return versao == 109 ? msVersao109 : nullptr; }

} // namespace schema

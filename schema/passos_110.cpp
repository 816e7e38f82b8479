// Version 110: indexes for the lookups that run once per row of a report or a run, and for the
// period the listings open on. Each settlement of the settlements listing sums the titles
// written off with it; the reversal of a closing finds the month's stamps and snapshots of every
// movement table; a loan, a negotiation, a cheque, a quote, an order, a service order and a
// requisition find their titles, settlements, drafts and adjustments; the listings pick a month
// of titles by due date, the reports a period of documents of one sense, of drafts or of service
// calls, and the commissions a seller's sales. Without an index each of those statements reads the whole history.
#include "schema/passos.h"

namespace schema {

namespace {

void msVersao110(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const struct {
        const char* tabela;
        const char* coluna; // or columns, ", " between them
    } buscas[] = {
        {"Lancamento", "LancamentoBaixasID"},
        {"Lancamento", "DataVencimento"},
        {"Lancamento", "DataFechamento"},
        {"Lancamento", "CapitalGiroId"},
        {"Lancamento", "TitulosNegociadosID"},
        {"Lancamento", "DevolucaoTituloNegociado"},
        {"LancamentoBaixas", "ControleChequeID"},
        {"PreviaTransacao", "OrcamentoID"},
        {"PreviaTransacao", "PedidoID"},
        {"PreviaTransacao", "OrdemServicoID"},
        {"AcertoEstoque", "RequisicaoID"},
        // An equipment of a service order keeps its item while services hang on it.
        {"PreviaTransacaoServico", "PreviaTransacaoEquipamentoID"},
        // A period's documents of one sense: by the sense alone it is half of the history.
        {"Transacao", "SensoID, Data"},
        {"Transacao", "VendedorID"},
        {"PreviaTransacao", "DataInclusao"},
        {"OrdemServico", "DataChamado"},
        {"LancamentoBaixas", "DataFechamento"},
        {"TransacaoProduto", "DataFechamento"},
        {"Producao", "DataFechamento"},
        {"ProducaoProduto", "DataFechamento"},
        {"AcertoEstoque", "DataFechamento"},
        {"EstoqueTerceiro", "DataFechamento"},
        {"AcertoEstoqueTerceiro", "DataFechamento"},
        {"SaldoPlanoConta", "MesFechamento"},
        {"SaldoContaMovimento", "MesFechamento"},
        {"SaldoContaCaixa", "MesFechamento"},
        {"SaldoProduto", "MesFechamento"},
        {"SaldoProdutoTerceiro", "MesFechamento"},
    };
    for (const auto& b : buscas) {
        const QString nome = QStringLiteral("IX_%1_%2")
                                 .arg(QLatin1String(b.tabela),
                                      QString::fromLatin1(b.coluna).replace(QLatin1String(", "), QLatin1String("_")));
        if (!c.indiceExiste(nome))
            c.sql(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(nome, QLatin1String(b.tabela), QLatin1String(b.coluna)));
    }
}

} // namespace

FuncaoPasso passos110(int versao) { return versao == 110 ? msVersao110 : nullptr; }

} // namespace schema

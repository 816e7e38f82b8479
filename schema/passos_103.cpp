// Version 103: the indexes the per-document and per-product lookups read by, so that a report,
// a tax file or a list costs what it lists and not the whole history: a document's invoice
// (NotaFiscal by transaction), a product's lines and production rows (the stock balance with no
// closed month, the inventory cost), and the titles by state and due date (the daily
// processing's overdue marking and the settlement of negotiated titles).
#include "schema/passos.h"

#include "platform/db/recordset.h"

namespace schema {

namespace {

void msVersao103(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const struct {
        const char* nome;
        const char* tabela;
        const char* colunas;
    } indices[] = {
        {"IX_NotaFiscal_TransacaoID", "NotaFiscal", "TransacaoID"},
        {"IX_TransacaoProduto_ProdutoID_TransacaoID", "TransacaoProduto", "ProdutoID, TransacaoID"},
        {"IX_ProducaoProduto_ProdutoID_ProducaoID", "ProducaoProduto", "ProdutoID, ProducaoID"},
        {"IX_ProducaoProdutoProduzido_ProdutoID_ProducaoID", "ProducaoProdutoProduzido", "ProdutoID, ProducaoID"},
        {"IX_Transacao_TipoTransacaoID_Data", "Transacao", "TipoTransacaoID, Data"},
        {"IX_Lancamento_SituacaoID_DataVencimento", "Lancamento", "SituacaoID, DataVencimento"},
    };
    for (const auto& i : indices)
        if (!c.indiceExiste(QLatin1String(i.nome)))
            c.sql(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(QLatin1String(i.nome), QLatin1String(i.tabela), QLatin1String(i.colunas)));
}

} // namespace

FuncaoPasso passos103(int versao) { return versao == 103 ? msVersao103 : nullptr; }

} // namespace schema

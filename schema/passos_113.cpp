// Version 113: indexes for the lookups a window sends once per document: a sale loaded by its
// access key (issued or received), the third-party invoice number checked once per supplier, the
// customer's last sales shown with each sale, an order's sale, a commission run's titles and sales
// (listed, checked and undone), a unified title's parts, a title found by its document number and
// the dispatch notes of a period.
#include "schema/passos.h"

namespace schema {

namespace {

void msVersao113(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const struct {
        const char* tabela;
        const char* coluna; // or columns, ", " between them
    } buscas[] = {
        {"NotaFiscal", "ChaveNFe"},
        // With the sense: by equal estimates the planner would take the index on the sense alone.
        {"Transacao", "ChaveNFeEntrada, SensoID"},
        {"Transacao", "NumeroNotaFiscalTerceiro"},
        // The party's documents newest first, without sorting them.
        {"Transacao", "PessoaID, TransacaoID"},
        {"Transacao", "NumeroPedido, SensoID"},
        {"Transacao", "ComissaoProcessamentoID"},
        {"Lancamento", "ComissaoProcessamentoID"},
        {"Lancamento", "TituloUnificadoId"},
        {"Lancamento", "NumeroDocumento"},
        {"TransacaoRomaneio", "Data"},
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

FuncaoPasso passos113(int versao) { return versao == 113 ? msVersao113 : nullptr; }

} // namespace schema

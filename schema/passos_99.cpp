// Version 99: the indexes a document's save reads a party by: the party's addresses and its
// open receivables (the credit limit), so that a save costs the same however many parties and
// receivables the database holds.
#include "schema/passos.h"

#include "platform/db/recordset.h"

namespace schema {

namespace {

void msVersao99(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const struct {
        const char* nome;
        const char* tabela;
        const char* colunas;
    } indices[] = {
        {"IX_PessoaEndereco_PessoaID", "PessoaEndereco", "PessoaID"},
        {"IX_Lancamento_PessoaID", "Lancamento", "PessoaID"},
    };
    for (const auto& i : indices)
        if (!c.indiceExiste(QLatin1String(i.nome)))
            c.sql(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(QLatin1String(i.nome), QLatin1String(i.tabela), QLatin1String(i.colunas)));
}

} // namespace

FuncaoPasso passos99(int versao) { return versao == 99 ? msVersao99 : nullptr; }

} // namespace schema

// Version 107: the indexes the month closing reads by, so that closing a month after a closed
// one costs that month's movements and not the whole history: the settlements by date (those of
// a chart-of-accounts entry, whose account is on the title), the titles settled without a
// settlement row by account and date, and the previous month's snapshot of each account.
#include "schema/passos.h"

#include "platform/db/recordset.h"

namespace schema {

namespace {

void msVersao107(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const struct {
        const char* nome;
        const char* tabela;
        const char* colunas;
    } indices[] = {
        {"IX_LancamentoBaixas_DataBaixa", "LancamentoBaixas", "DataBaixa"},
        {"IX_Lancamento_PlanoContaID_DataBaixa", "Lancamento", "PlanoContaID, DataBaixa"},
        {"IX_SaldoPlanoConta_PlanoContaID_MesFechamento", "SaldoPlanoConta", "PlanoContaID, MesFechamento"},
        {"IX_SaldoContaCaixa_ContaCaixaID_MesFechamento", "SaldoContaCaixa", "ContaCaixaID, MesFechamento"},
        {"IX_SaldoContaMovimento_ContaMovimentoID_MesFechamento", "SaldoContaMovimento",
         "ContaMovimentoID, MesFechamento"},
    };
    for (const auto& i : indices)
        if (!c.indiceExiste(QLatin1String(i.nome)))
            c.sql(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                      .arg(QLatin1String(i.nome), QLatin1String(i.tabela), QLatin1String(i.colunas)));
}

} // namespace

FuncaoPasso passos107(int versao) { return versao == 107 ? msVersao107 : nullptr; }

} // namespace schema

// Version 84: the counter sale keeps the general discount its payment granted, and its
// configuration screen gets a screen row of its own, so that its rights are granted apart
// from those of the express sale.
#include "schema/passos.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao84(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const DialetoPasso d = c.dialetoAccess() ? DialetoPasso::Access : DialetoPasso::SqlServer;
    for (const QString& s :
         sqlAdicionarColunaACada(d, 84, QStringLiteral("Transacao"),
                                 {{QStringLiteral("ValorDescontoRecebimento"), QStringLiteral("DOUBLE")}}))
        c.sql(s);
    c.sql(sqlInserirTela(200, QStringLiteral("Movimentos --> Vendas Balcão / Expressas --> Configurações"),
                         QStringLiteral("frmVendaConfig")));
}

} // namespace

FuncaoPasso passos84(int versao) { return versao == 84 ? msVersao84 : nullptr; }

} // namespace schema

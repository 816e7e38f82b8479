// Version 86: the counter sale keeps the general discount its payment granted, and its
// configuration screen gets a screen row of its own, so that its rights are granted apart
// from those of the express sale.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

// The express sale's configuration screen (after the rows of versions 84 and 85).
constexpr int kTelaConfiguracaoBalcao = 205;

void msVersao86(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const DialetoPasso d = c.dialetoAccess() ? DialetoPasso::Access : DialetoPasso::SqlServer;
    for (const QString& s :
         sqlAdicionarColunaACada(d, 86, QStringLiteral("Transacao"),
                                 {{QStringLiteral("ValorDescontoRecebimento"), QStringLiteral("DOUBLE")}}))
        c.sql(s);
    db::Recordset rs =
        c.conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM Tela WHERE TelaID = ?"), {kTelaConfiguracaoBalcao});
    if (!rs.eof() && rs.campo(0).toLongLong() > 0) return;
    c.sql(sqlInserirTela(kTelaConfiguracaoBalcao,
                         QStringLiteral("Movimentos --> Vendas Balcão / Expressas --> Configurações"),
                         QStringLiteral("frmVendaConfig")));
}

} // namespace

FuncaoPasso passos86(int versao) { return versao == 86 ? msVersao86 : nullptr; }

} // namespace schema

// Version 87: a screen row for the proposals' e-mail window, so that its use is granted and
// checked like the menu's e-mail window.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao87(ContextoPasso& c)
{
    const QString nome = QStringLiteral("frmEnviarEmail");
    db::Recordset existe =
        c.conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm = ?"), {nome});
    if (!existe.eof() && existe.campo(0).toLongLong() > 0) return;
    db::Recordset rs = c.conexao().consultar(QStringLiteral("SELECT MAX(TelaID) FROM Tela"));
    const int proxima = (rs.eof() || rs.campo(0).isNull() ? 0 : int(rs.campo(0).toLongLong())) + 1;
    c.sql(sqlInserirTela(proxima, QStringLiteral("Ferramentas --> Envio de Email das Propostas"), nome));
}

} // namespace

FuncaoPasso passos87(int versao) { return versao == 87 ? msVersao87 : nullptr; }

} // namespace schema

// Version 92: a screen row for the executed-service control of serial-numbered items, so that
// its writes are granted and checked like any other screen's.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao92(ContextoPasso& c)
{
    const QString nome = QStringLiteral("frmOrcamServExec");
    db::Recordset existe =
        c.conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm = ?"), {nome});
    if (!existe.eof() && existe.campo(0).toLongLong() > 0) return;
    db::Recordset rs = c.conexao().consultar(QStringLiteral("SELECT MAX(TelaID) FROM Tela"));
    const int proxima = (rs.eof() || rs.campo(0).isNull() ? 0 : int(rs.campo(0).toLongLong())) + 1;
    c.sql(sqlInserirTela(proxima, QStringLiteral("Estoque --> Controle de Manutenções de Equipamentos"), nome));
}

} // namespace

FuncaoPasso passos92(int versao) { return versao == 92 ? msVersao92 : nullptr; }

} // namespace schema

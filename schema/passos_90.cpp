// Version 90: a screen row for the loan contracts window, so that its use is granted and
// checked like every other window of the treasury; and the link from a title replaced by a
// unified trade bill to the bill's title (Lancamento.DuplicataUnificadaID).
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao90(ContextoPasso& c)
{
    if (!existeColuna(c, QStringLiteral("Lancamento"), QStringLiteral("DuplicataUnificadaID")))
        c.sql(adicionar(QStringLiteral("Lancamento"), QStringLiteral("DuplicataUnificadaID"), QStringLiteral("LONG")));
    const QString nome = QStringLiteral("frmEmprestimo");
    db::Recordset existe =
        c.conexao().consultar(QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm = ?"), {nome});
    if (!existe.eof() && existe.campo(0).toLongLong() > 0) return;
    db::Recordset rs = c.conexao().consultar(QStringLiteral("SELECT MAX(TelaID) FROM Tela"));
    const int proxima = (rs.eof() || rs.campo(0).isNull() ? 0 : int(rs.campo(0).toLongLong())) + 1;
    c.sql(sqlInserirTela(proxima, QStringLiteral("Financeiro --> Capital de Giro / Emprestimos"), nome));
}

} // namespace

FuncaoPasso passos90(int versao) { return versao == 90 ? msVersao90 : nullptr; }

} // namespace schema

// Version 97: the number of an invoice printed on a pre-printed form kept as a number with its
// numbering group (NotaFiscal.GrupoNumeracao, NotaFiscal.NumeroFormulario), under a unique index per
// unit and group, so that two workstations printing at once can never record the same number.
// Older rows keep both Null and stay outside the index.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

const QString kIndiceNumeroFormulario = QStringLiteral("IX_NotaFiscal_NumeroFormulario");

bool indiceNumeroFormularioExiste(ContextoPasso& c)
{
    const QString sql =
        c.dialetoAccess()
            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND LOWER(name) = ?")
            : QStringLiteral("SELECT COUNT(*) FROM sys.indexes WHERE LOWER(name) = ?");
    db::Recordset rs = c.conexao().consultar(sql, {kIndiceNumeroFormulario.toLower()});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

void msVersao97(ContextoPasso& c)
{
    for (const char* coluna : {"GrupoNumeracao", "NumeroFormulario"})
        if (!existeColuna(c, QStringLiteral("NotaFiscal"), QLatin1String(coluna)))
            c.sql(adicionar(QStringLiteral("NotaFiscal"), QLatin1String(coluna), QStringLiteral("LONG")));
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    if (indiceNumeroFormularioExiste(c)) return;
    // Invoices of other origins keep their Null number on both engines.
    const QString filtro = c.dialetoAccess() ? QString() : QStringLiteral(" WHERE NumeroFormulario IS NOT NULL");
    c.sql(QStringLiteral("CREATE UNIQUE INDEX %1 ON NotaFiscal (UnidadeOperacionalID, GrupoNumeracao, "
                         "NumeroFormulario)%2")
              .arg(kIndiceNumeroFormulario, filtro));
}

} // namespace

FuncaoPasso passos97(int versao) { return versao == 97 ? msVersao97 : nullptr; }

} // namespace schema

// Version 105: the number of an NF-e kept as numbers beside its text (NotaFiscal.NFeModelo,
// NFeSerie, NFeNumero) under a unique index per unit, model and series, so that two workstations
// generating at once can never record the same number. Older rows keep Null and stay outside it.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

const QString kIndiceNumeroNFe = QStringLiteral("IX_NotaFiscal_NumeroNFe");

bool indiceNumeroNFeExiste(ContextoPasso& c)
{
    const QString sql =
        c.dialetoAccess()
            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND LOWER(name) = ?")
            : QStringLiteral("SELECT COUNT(*) FROM sys.indexes WHERE LOWER(name) = ?");
    db::Recordset rs = c.conexao().consultar(sql, {kIndiceNumeroNFe.toLower()});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

void msVersao105(ContextoPasso& c)
{
    for (const char* coluna : {"NFeModelo", "NFeSerie", "NFeNumero"})
        if (!existeColuna(c, QStringLiteral("NotaFiscal"), QLatin1String(coluna)))
            c.sql(adicionar(QStringLiteral("NotaFiscal"), QLatin1String(coluna), QStringLiteral("LONG")));
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    if (indiceNumeroNFeExiste(c)) return;
    const QString filtro = c.dialetoAccess() ? QString() : QStringLiteral(" WHERE NFeNumero IS NOT NULL");
    c.sql(QStringLiteral("CREATE UNIQUE INDEX %1 ON NotaFiscal (UnidadeOperacionalID, NFeModelo, NFeSerie, "
                         "NFeNumero)%2")
              .arg(kIndiceNumeroNFe, filtro));
}

} // namespace

FuncaoPasso passos105(int versao) { return versao == 105 ? msVersao105 : nullptr; }

} // namespace schema

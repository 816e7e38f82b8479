// Version 82: serial numbers unique per product and unit, so that two workstations
// generating serials at once cannot hand out the same number.
#include "schema/passos.h"

#include "common/globais.h"
#include "platform/db/recordset.h"

#include <QStringList>

namespace schema {

namespace {

const QString kIndiceSerie = QStringLiteral("IX_ProdutoSerie_ProdutoID_UnidadeOperacionalID_NumeroSerie");

// Equal serials stored before the index: they name goods already labelled, so the step
// renumbers none of them, names them and does without the index.
QStringList seriesRepetidas(ContextoPasso& c)
{
    db::Recordset rs = c.conexao().consultar(
        QStringLiteral("SELECT ProdutoID, UnidadeOperacionalID, NumeroSerie FROM ProdutoSerie WHERE NumeroSerie IS NOT "
                       "NULL GROUP BY ProdutoID, UnidadeOperacionalID, NumeroSerie HAVING COUNT(*) > 1 ORDER BY "
                       "ProdutoID, UnidadeOperacionalID, NumeroSerie"));
    QStringList repetidas;
    for (; !rs.eof(); rs.moveNext())
        repetidas << QStringLiteral("produto %1, unidade %2, série %3")
                         .arg(rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString());
    return repetidas;
}

bool indiceExiste(ContextoPasso& c)
{
    const QString sql = c.dialetoAccess()
                            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND LOWER(name) = ?")
                            : QStringLiteral("SELECT COUNT(*) FROM sys.indexes WHERE LOWER(name) = ?");
    db::Recordset rs = c.conexao().consultar(sql, {kIndiceSerie.toLower()});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

void msVersao82(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    if (indiceExiste(c)) return;
    const QStringList repetidas = seriesRepetidas(c);
    if (!repetidas.isEmpty()) {
        c.avisar(QStringLiteral("Números de série repetidos impedem o índice único de ProdutoSerie:\n")
                 + repetidas.join(QLatin1Char('\n'))
                 + QStringLiteral("\n\nOs números ficam como estão e o índice não foi criado."));
        return;
    }
    // Serials typed without a number stay possible on both engines.
    const QString filtro = c.dialetoAccess() ? QString() : QStringLiteral(" WHERE NumeroSerie IS NOT NULL");
    c.sql(QStringLiteral("CREATE UNIQUE INDEX %1 ON ProdutoSerie (ProdutoID, UnidadeOperacionalID, NumeroSerie)%2")
              .arg(kIndiceSerie, filtro));
}

} // namespace

FuncaoPasso passos82(int versao) { return versao == 82 ? msVersao82 : nullptr; }

} // namespace schema

#include "contracts/historico_contratos.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace contratos {

namespace {

// Both bounds count whole days.
QString limitesHistorico(const char* coluna, const FiltroHistorico& f, QVariantList& p)
{
    QString w;
    if (f.inicio.isValid()) {
        w += QStringLiteral(" AND %1 >= ?").arg(QLatin1String(coluna));
        p << f.inicio;
    }
    if (f.fim.isValid()) {
        w += QStringLiteral(" AND %1 < ?").arg(QLatin1String(coluna));
        p << f.fim.addDays(1);
    }
    if (f.pessoaId != 0) {
        w += QStringLiteral(" AND ClienteID = ?");
        p << qlonglong(f.pessoaId);
    }
    return w;
}

} // namespace

QList<LinhaHistorico> listarHistoricoContratos(const FiltroHistorico& f, long plUnidade)
{
    QVariantList p{qlonglong(plUnidade)};
    const QString w =
        limitesHistorico("C.DataInclusao", f, p).replace(QStringLiteral("ClienteID"), QStringLiteral("C.ClienteID"));
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT C.ContratoID, C.DataInclusao, PC.Nome AS Cliente, PV.Nome AS Vendedor, "
                       "C.ValorContrato FROM (Contrato C INNER JOIN Pessoa PC ON PC.PessoaID = C.ClienteID) INNER "
                       "JOIN Pessoa PV ON PV.PessoaID = C.VendedorID WHERE C.UnidadeOperacionalID = ?")
            + w + QStringLiteral(" ORDER BY C.DataInclusao DESC, PC.Nome"),
        p);
    QList<LinhaHistorico> lista;
    for (; !rs.eof(); rs.moveNext()) {
        LinhaHistorico l;
        l.id = long(rs["ContratoID"].toLongLong());
        l.data = rs["DataInclusao"].toDate();
        l.pessoa = rs["Cliente"].toString();
        l.vendedor = rs["Vendedor"].toString();
        l.valor = rs["ValorContrato"].toDouble();
        lista.append(l);
    }
    return lista;
}

QList<LinhaHistorico> listarHistoricoGrupos(const FiltroHistorico& f)
{
    QVariantList p;
    const QString w =
        limitesHistorico("G.DataEvento", f, p).replace(QStringLiteral("ClienteID"), QStringLiteral("G.ClienteID"));
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT G.ContratoGrupoID, G.DataEvento, PC.Nome AS Empresa, PV.Nome AS Vendedor, S.Descricao "
                       "AS TextoSituacao FROM ((ContratoGrupo G INNER JOIN Pessoa PC ON PC.PessoaID = G.ClienteID) "
                       "INNER JOIN Pessoa PV ON PV.PessoaID = G.VendedorID) LEFT JOIN Situacao S ON S.SituacaoID = "
                       "G.SituacaoID WHERE 1 = 1")
            + w + QStringLiteral(" ORDER BY G.DataEvento DESC, PC.Nome"),
        p);
    QList<LinhaHistorico> lista;
    for (; !rs.eof(); rs.moveNext()) {
        LinhaHistorico l;
        l.id = long(rs["ContratoGrupoID"].toLongLong());
        l.data = rs["DataEvento"].toDate();
        l.pessoa = rs["Empresa"].toString();
        l.vendedor = rs["Vendedor"].toString();
        l.situacao = rs["TextoSituacao"].toString();
        lista.append(l);
    }
    return lista;
}

} // namespace contratos

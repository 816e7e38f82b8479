/*
 * Lists the natures of one direction and kind for the batch window and writes one set of settings
 * to the keys it is given. The write binds its values by position, first the settings and then the
 * keys, so the value list and the SQL text must change together. All the settings are written on
 * each run: one left at its default in AjusteNaturezas overwrites what the nature had.
 */
#include "transactions/natureza_lote.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"

#include <QVariantList>

namespace transacoes {

namespace {
// An unset choice becomes a Null column, while a chosen 0 is still written as 0; the IPI code 0
// depends on that difference.
QVariant idLote(const std::optional<long>& id) { return id ? QVariant(qlonglong(*id)) : QVariant(); }
} // namespace

QList<LinhaNaturezaLote> listarNaturezasLote(int piSenso, int piTipo)
{
    QList<LinhaNaturezaLote> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT NaturezaID, Codigo, Descricao, TipoNatureza, PISAliquota, COFINSAliquota, SNAliquotaTotal, "
            "SNAliquotaICMS FROM Natureza WHERE SensoID = ? AND TipoNatureza = ? ORDER BY Codigo, TipoNatureza"),
        {piSenso, piTipo});
    // Columns are read by position into the members of LinhaNaturezaLote in declaration order, so
    // SELECT, campo indexes and struct must agree.
    for (; !rs.eof(); rs.moveNext())
        linhas.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString(),
                       rs.campo(3).toInt(), rs.campo(4).toDouble(), rs.campo(5).toDouble(),
                       rs.campo(6).toDouble(), rs.campo(7).toDouble()});
    rs.fechar();
    return linhas;
}

// Kind 7 falls into the default with 1 and 4 and reads as an exit, while 8 reads as an entry. The
// padding spaces are part of the text.
QString palavraTipoNatureza(int piTipo)
{
    switch (piTipo) {
    case 2: return QStringLiteral(" Serviço ");
    case 5:
    case 6:
    case 8: return QStringLiteral(" Entrada");
    default: return QStringLiteral("  Saída ");
    }
}

comum::Resultado gravarAjusteNaturezas(const QList<long>& plNaturezas, const AjusteNaturezas& a,
                                       qint16 piPermissao)
{
    // An empty list would produce "IN ()", so it is answered before any SQL is built.
    if (plNaturezas.isEmpty()) return comum::Resultado::falha(kNenhumaNaturezaListada);
    // Twenty values in the order of the SET clause; rates and base discounts are rounded to two
    // places.
    QVariantList p{idLote(a.tributacaoPISID),
                   idLote(a.tributacaoCOFINSID),
                   idLote(a.tributacaoIPIID),
                   idLote(a.tributacaoIPIEnqID),
                   idLote(a.planoContaID),
                   gfArredondar(a.descontoBasePIS, 2),
                   gfArredondar(a.descontoBaseCOFINS, 2),
                   gfArredondar(a.pisAliquota, 2),
                   gfArredondar(a.cofinsAliquota, 2),
                   gfArredondar(a.snAliquotaTotal, 2),
                   gfArredondar(a.snAliquotaICMS, 2),
                   a.influenciaEstoque ? 1 : 0,
                   a.controleEstoqueTerceiro ? 1 : 0,
                   a.controleIndTerceiro ? 1 : 0,
                   a.areaLivreComercio ? 1 : 0,
                   a.leiTransparenciaFiscal ? 1 : 0,
                   a.naoCalcularIcmsSt ? 0 : 1,
                   a.icmsIsento ? 2 : 3,
                   a.ipiIsento ? 2 : 3,
                   a.gerarFCI ? 1 : 2};
    // One marker and one bound value for each key: three keys give "IN (?, ?, ?)" and 23 values in
    // all.
    QStringList marcadores;
    for (long id : plNaturezas) {
        marcadores << QStringLiteral("?");
        p << qlonglong(id);
    }
    const QString sql =
        QStringLiteral(
            "UPDATE Natureza SET TributacaoPISID = ?, TributacaoCOFINSID = ?, TributacaoIPIID = ?, "
            "TributacaoIPIEnqId = ?, PlanoContaID = ?, DescontoBasePIS = ?, DescontoBaseCOFINS = ?, "
            "PISAliquota = ?, COFINSAliquota = ?, SNAliquotaTotal = ?, SNAliquotaICMS = ?, "
            "InfluenciaEstoque = ?, ControleEstoqueTerceiro = ?, ControleIndTerceiro = ?, "
            "AreaLivreComercio = ?, LeiTransparenciaFiscal = ?, CalculaIcmsST = ?, TributacaoSemICMS = ?, "
            "TributacaoSemIPI = ?, GerarFCI = ? WHERE NaturezaID IN (%1)")
            .arg(marcadores.join(QStringLiteral(", ")));
    return comum::gravarEmTransacao([&] { return comum::resultadoSql(gfExecutarSQL(sql, piPermissao, true, p)); });
}

} // namespace transacoes

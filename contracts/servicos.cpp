/*
 * Reads, saves and deletes services, their ISS rates per city and the warranty terms over the
 * shared connection goConexao. Both save routines take the same path inside one transaction:
 * refuse negative amounts, refuse a duplicate, then insert when the id is 0 or update otherwise.
 * The record is passed by reference because an insert writes the new key back into it. Deletes and
 * the warranty update are single statements run directly.
 */
#include "contracts/servicos.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <initializer_list>
#include <tuple>

namespace contratos {

namespace {

// A zero is sent as 0 here, so use it for keys that are compared or stored as they stand; idOuNulo
// is for optional references.
QVariant id(long v) { return qlonglong(v); }
// An unset reference (0) is stored as Null, not as a key 0 that points to no row.
QVariant idOuNulo(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }
// Text of spaces alone also becomes Null, and anything else is stored without its outer spaces.
QVariant textoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }
QVariant d2(double v) { return gfArredondar(v, 2); }
// Written as 1, though lerServico accepts any value other than 0 as true.
QVariant sim(bool b) { return b ? 1 : 0; }

// These names and the list from valores() are paired by position, 20 of each. The insert takes its
// number of placeholders from this list, so a column added here without its value there breaks
// both the insert and the update, and a swap puts values in the wrong columns.
const QStringList& colunasGravadas()
{
    static const QStringList c = {QStringLiteral("CentroCustoID"),      QStringLiteral("Codigo"),
                                  QStringLiteral("Descricao"),          QStringLiteral("SubGrupoServicoID"),
                                  QStringLiteral("UnidadeMedidaID"),    QStringLiteral("ValorReais"),
                                  QStringLiteral("PercentualComissao"), QStringLiteral("PercentualISS"),
                                  QStringLiteral("PercentualPIS"),      QStringLiteral("PercentualCSSL"),
                                  QStringLiteral("PercentualINSS"),     QStringLiteral("PercentualCofins"),
                                  QStringLiteral("PercentualIRRF"),     QStringLiteral("RetencaoISS"),
                                  QStringLiteral("RetencaoINSS"),       QStringLiteral("RetencaoPIS"),
                                  QStringLiteral("RetencaoIRRF"),       QStringLiteral("NaturezaID"),
                                  QStringLiteral("TipoServicoID"),      QStringLiteral("PercentualImpostos")};
    return c;
}

// Same order as colunasGravadas(). The cost centre goes through id(), so an unset one is stored as
// 0, while sub-group, unit, nature and service type become Null.
QVariantList valores(const Servico& s)
{
    return {id(s.centroCustoId),
            textoOuNulo(s.codigo),
            textoOuNulo(s.descricao),
            idOuNulo(s.subGrupoId),
            idOuNulo(s.unidadeId),
            d2(s.valor),
            d2(s.comissao),
            d2(s.iss),
            d2(s.pis),
            d2(s.cssl),
            d2(s.inss),
            d2(s.cofins),
            d2(s.irrf),
            sim(s.retencaoISS),
            sim(s.retencaoINSS),
            sim(s.retencaoPIS),
            sim(s.retencaoIRRF),
            idOuNulo(s.naturezaId),
            idOuNulo(s.tipoServicoId),
            d2(s.impostos)};
}

} // namespace

std::optional<Servico> lerServico(long plId, const QString& psCodigo)
{
    // The same plId > 0 test picks the parameter at the end of the call; the two must agree, as
    // the one placeholder stands either for a key or for a text.
    const QString filtro = plId > 0 ? QStringLiteral("S.ServicoID = ?") : QStringLiteral("S.Codigo = ?");
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT S.ServicoID, S.Codigo, S.Descricao, S.SubGrupoServicoID, G.Descricao AS "
                       "DescricaoGrupoServico, S.UnidadeMedidaID, U.Descricao AS DescricaoUnidadeMedida, S.NaturezaID, "
                       "S.CentroCustoID, S.TipoServicoID, S.ValorReais, S.PercentualComissao, S.PercentualISS, "
                       "S.PercentualPIS, S.PercentualCSSL, S.PercentualINSS, S.PercentualCofins, S.PercentualIRRF, "
                       "S.RetencaoISS, S.RetencaoINSS, S.RetencaoPIS, S.RetencaoIRRF, S.PercentualImpostos FROM "
                       "(Servico S INNER JOIN UnidadeMedida U ON U.UnidadeMedidaID = S.UnidadeMedidaID) INNER JOIN "
                       "SubGrupoServico G ON G.SubGrupoServicoID = S.SubGrupoServicoID WHERE ")
            + filtro,
        {plId > 0 ? id(plId) : QVariant(psCodigo.trimmed())});
    if (rs.eof()) return std::nullopt;
    Servico s;
    s.id = long(rs["ServicoID"].toLongLong());
    s.codigo = rs["Codigo"].toString();
    s.descricao = rs["Descricao"].toString();
    s.subGrupoId = long(rs["SubGrupoServicoID"].toLongLong());
    s.subGrupo = rs["DescricaoGrupoServico"].toString();
    s.unidadeId = long(rs["UnidadeMedidaID"].toLongLong());
    s.unidade = rs["DescricaoUnidadeMedida"].toString();
    s.naturezaId = long(rs["NaturezaID"].toLongLong());
    s.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    s.tipoServicoId = long(rs["TipoServicoID"].toLongLong());
    s.valor = rs["ValorReais"].toDouble();
    s.comissao = rs["PercentualComissao"].toDouble();
    s.iss = rs["PercentualISS"].toDouble();
    s.pis = rs["PercentualPIS"].toDouble();
    s.cssl = rs["PercentualCSSL"].toDouble();
    s.inss = rs["PercentualINSS"].toDouble();
    s.cofins = rs["PercentualCofins"].toDouble();
    s.irrf = rs["PercentualIRRF"].toDouble();
    // Yes/no columns written elsewhere may hold -1.
    s.retencaoISS = rs["RetencaoISS"].toLongLong() != 0;
    s.retencaoINSS = rs["RetencaoINSS"].toLongLong() != 0;
    s.retencaoPIS = rs["RetencaoPIS"].toLongLong() != 0;
    s.retencaoIRRF = rs["RetencaoIRRF"].toLongLong() != 0;
    s.impostos = rs["PercentualImpostos"].toDouble();
    return s;
}

// A match on either field is enough. Blank texts are saved as Null, which an SQL equality never
// matches, so several services may go without a reference.
bool servicoRepetido(const Servico& s)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Servico WHERE (Descricao = ? OR Codigo = ?)");
    QVariantList p{s.descricao.trimmed(), s.codigo.trimmed()};
    // A stored service must leave its own row out, or each update would be refused as a duplicate
    // of itself. A new one has no row to leave out.
    if (s.id != 0) {
        sql += QStringLiteral(" AND ServicoID <> ?");
        p << id(s.id);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

namespace {

int inserirOuAlterarServico(Servico& s, long plUnidade, qint16 piPermissao)
{
    const QStringList& colunas = colunasGravadas();
    if (s.id != 0) {
        // The key goes last because its placeholder is in the WHERE clause, after those of the SET
        // list.
        QVariantList v = valores(s);
        v << id(s.id);
        // The separator carries the placeholders: the join gives "CentroCustoID = ?, Codigo = ?,
        // ..." up to a bare PercentualImpostos, whose " = ?" comes from the template. The unit and
        // GrupoServicoID are not in the list and keep their stored values.
        return gfExecutarSQL(QStringLiteral("UPDATE Servico SET %1 = ? WHERE ServicoID = ?")
                                 .arg(colunas.join(QStringLiteral(" = ?, "))),
                             piPermissao, true, v);
    }
    long chave = 0;
    // The lambda gets the key to try as k, and the key comes back through chave.
    const int r = gfInserirComNovoID(
        QStringLiteral("Servico"),
        [&](long k) {
            // These three answer to ServicoID, UnidadeOperacionalID and GrupoServicoID, the last
            // always Null; the 20 shared values follow, 23 in all.
            QVariantList v{id(k), id(plUnidade), QVariant()};
            v << valores(s);
            // The two-argument arg() fills %1 and %2 in one pass. The three written placeholders
            // plus one ", ?" per shared column make the 23 that v supplies.
            return gfExecutarSQL(QStringLiteral("INSERT INTO Servico (ServicoID, UnidadeOperacionalID, GrupoServicoID, "
                                                "%1) VALUES (?, ?, ?%2)")
                                     .arg(colunas.join(QStringLiteral(", ")),
                                          QStringLiteral(", ?").repeated(colunas.size())),
                                 piPermissao, true, v);
        },
        &chave);
    // Set only after a successful insert: a refused one leaves the id at 0, so saving the same
    // object again is still an insert.
    if (r == kSqlExecutado) s.id = chave;
    return r;
}

} // namespace

comum::Resultado gravarServico(Servico& s, long plUnidade, qint16 piPermissao)
{
    // Signs are tested on the amount rounded as it will be stored: -0.004 becomes zero and passes,
    // -0.006 becomes -0.01 and is refused. The first negative in list order ends the save, so one
    // field is reported at a time.
    return comum::gravarEmTransacao([&] {
        // Service lines take the price and the rates: below zero a tax or a commission turns into a credit.
        for (const auto& [valor, rotulo, campo] :
             std::initializer_list<std::tuple<double, const char*, const char*>>{{s.valor, "Valor", "txtValorReal"},
                                                                                 {s.comissao, "Percentual de Comissão",
                                                                                  "txtPercentualComissao"},
                                                                                 {s.impostos, "Perc. Aprox.Tributos",
                                                                                  "txtPercentualImpostos"},
                                                                                 {s.iss, "ISS (%)", "txtISS"},
                                                                                 {s.pis, "PIS (%)", "txtPIS"},
                                                                                 {s.cssl, "CSLL (%)", "txtCSSL"},
                                                                                 {s.inss, "INSS (%)", "txtINSS"},
                                                                                 {s.cofins, "Cofins (%)", "txtCofins"},
                                                                                 {s.irrf, "IRRF (%)", "txtIRRF"}})
            if (comum::Resultado n =
                    comum::recusarNegativo(gfArredondar(valor, 2), QString::fromUtf8(rotulo), QLatin1String(campo));
                !n)
                return n;
        // Comes after the sign tests, so a negative amount is reported before a duplicate. The
        // field named is cmbDescricao even when it was the reference that matched.
        if (servicoRepetido(s)) return comum::Resultado::falha(kServicoRepetido, QStringLiteral("cmbDescricao"));
        return comum::resultadoSql(inserirOuAlterarServico(s, plUnidade, piPermissao));
    });
}

// Addresses the Servico row alone; city rates are rows of their own, deleted one by one through
// excluirAliquota.
int excluirServico(long plId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM Servico WHERE ServicoID = ?"), piPermissao, true, {id(plId)});
}

// The rate belongs to the group, one level above the sub-group given. An unknown sub-group and a
// Null rate both give nullopt, so the caller can tell "no rate" from a stored rate of 0.
std::optional<double> aliquotaISSGrupo(long plSubGrupoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT DISTINCT G.AliquotaISS FROM SubGrupoServico S INNER JOIN GrupoServico G ON "
                                 "G.GrupoServicoID = S.GrupoServicoID WHERE S.SubGrupoServicoID = ?"),
                             {id(plSubGrupoId)});
    if (rs.eof() || rs.campo(0).isNull()) return std::nullopt;
    return rs.campo(0).toDouble();
}

QList<AliquotaCidade> listarAliquotas(long plServicoId)
{
    QList<AliquotaCidade> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT A.ServicoAliquotaID, A.CidadeID, C.Descricao AS NomeCidade, A.AliquotaISS FROM "
            "ServicoAliquota A INNER JOIN Cidade C ON C.CidadeID = A.CidadeID WHERE A.ServicoID = ? ORDER BY "
            "C.Descricao"),
        {id(plServicoId)});
    // Fields are read by position: the SELECT order must stay that of the AliquotaCidade members,
    // here and in lerAliquota.
    for (; !rs.eof(); rs.moveNext())
        lista << AliquotaCidade{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                                rs.campo(3).toDouble()};
    return lista;
}

// The LEFT JOIN still finds a rate whose city row is missing, which the inner join of
// listarAliquotas leaves out of the list.
std::optional<AliquotaCidade> lerAliquota(long plId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT A.ServicoAliquotaID, A.CidadeID, C.Descricao, A.AliquotaISS FROM ServicoAliquota A "
                       "LEFT JOIN Cidade C ON C.CidadeID = A.CidadeID WHERE A.ServicoAliquotaID = ?"),
        {id(plId)});
    if (rs.eof()) return std::nullopt;
    return AliquotaCidade{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                          rs.campo(3).toDouble()};
}

// A stored rate leaves itself out by its key, so saving it with its city unchanged is not a
// duplicate. A new one carries id 0, which excludes nothing as long as no row has that key.
bool aliquotaRepetida(long plServicoId, const AliquotaCidade& a)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM ServicoAliquota WHERE ServicoID = ? AND "
                                            "CidadeID = ? AND ServicoAliquotaID <> ?"),
                             {id(plServicoId), id(a.cidadeId), id(a.id)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

namespace {

int inserirOuAlterarAliquota(long plServicoId, AliquotaCidade& a, long plUnidade, qint16 piPermissao)
{
    // An update changes city and rate only; plServicoId and plUnidade are written just on insert,
    // so a rate cannot be moved to another service here.
    if (a.id != 0)
        return gfExecutarSQL(QStringLiteral("UPDATE ServicoAliquota SET CidadeID = ?, AliquotaISS = ? WHERE "
                                            "ServicoAliquotaID = ?"),
                             piPermissao, true, {id(a.cidadeId), d2(a.aliquota), id(a.id)});
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("ServicoAliquota"),
        [&](long k) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO ServicoAliquota (ServicoAliquotaID, UnidadeOperacionalID, "
                                                "ServicoID, CidadeID, AliquotaISS) VALUES (?, ?, ?, ?, ?)"),
                                 piPermissao, true,
                                 {id(k), id(plUnidade), id(plServicoId), id(a.cidadeId), d2(a.aliquota)});
        },
        &chave);
    // As with services, the key is handed back only when the insert ran.
    if (r == kSqlExecutado) a.id = chave;
    return r;
}

} // namespace

// plServicoId must be the key of a stored service: a new one goes through gravarServico first,
// which fills in its id.
comum::Resultado gravarAliquota(long plServicoId, AliquotaCidade& a, long plUnidade, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        if (comum::Resultado n = comum::recusarNegativo(gfArredondar(a.aliquota, 2), QStringLiteral("Alíquota de ISS"),
                                                        QStringLiteral("txtISSDest"));
            !n)
            return n;
        // The message is the one used for services; the field name cmbCidade is what points to the
        // city as the cause.
        if (aliquotaRepetida(plServicoId, a))
            return comum::Resultado::falha(kServicoRepetido, QStringLiteral("cmbCidade"));
        return comum::resultadoSql(inserirOuAlterarAliquota(plServicoId, a, plUnidade, piPermissao));
    });
}

int excluirAliquota(long plId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM ServicoAliquota WHERE ServicoAliquotaID = ?"), piPermissao, true,
                         {id(plId)});
}

QStringList lerTermosGarantia()
{
    QStringList colunas;
    // Columns are numbered from 1 and list positions from 0: Termo1 is read into index 0, Termo10
    // into index 9.
    for (int i = 1; i <= kTermosGarantia; ++i) colunas << QStringLiteral("Termo%1").arg(i);
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT %1 FROM TermoGarantia").arg(colunas.join(QStringLiteral(", "))));
    // An empty list means the table has no row; a row of blank terms still gives ten entries.
    if (rs.eof()) return {};
    QStringList termos;
    for (int i = 0; i < kTermosGarantia; ++i) termos << rs.campo(i).toString();
    return termos;
}

int gravarTermosGarantia(const QStringList& plsTermos, qint16 piPermissao)
{
    QStringList sets;
    QVariantList v;
    for (int i = 0; i < kTermosGarantia; ++i) {
        sets << QStringLiteral("Termo%1 = ?").arg(i + 1);
        // value(i) gives an empty string past the end of the list, so a list of three terms sets
        // Termo4 to Termo10 to Null. Entries after the tenth are ignored.
        v << textoOuNulo(plsTermos.value(i));
    }
    // There is no WHERE, and no insert either: on an empty table the statement changes nothing and
    // the terms are not stored.
    return gfExecutarSQL(QStringLiteral("UPDATE TermoGarantia SET %1").arg(sets.join(QStringLiteral(", "))),
                         piPermissao, true, v);
}

} // namespace contratos

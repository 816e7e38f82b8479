#include "stock/custos_producao.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

namespace estoque {

namespace {

const QString kRegistroRepetidoCusto = QStringLiteral("Registro já existe no banco de dados central.");

QDate primeiroDiaCusto(const QDate& d) { return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate(); }

} // namespace

std::optional<CustoProducao> carregarCustoProducao(long plId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT CustoProducaoID, Descricao, UnidadeMedidaID FROM CustoProducao WHERE CustoProducaoID = ?"),
        {qlonglong(plId)});
    if (rs.eof()) return std::nullopt;
    return CustoProducao{long(rs.campo(0).toLongLong()), rs.campo(1).toString(), long(rs.campo(2).toLongLong())};
}

bool descricaoCustoRepetida(const QString& psDescricao, long plExceto)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT COUNT(*) FROM CustoProducao WHERE Descricao = ? AND CustoProducaoID <> ?"),
                             {psDescricao.trimmed(), qlonglong(plExceto)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

comum::Resultado gravarCustoProducao(CustoProducao& c, qint16 piPermissao)
{
    long novo = 0;
    const QString descricao = c.descricao.trimmed();
    const QVariant unidade = c.unidadeMedidaId > 0 ? QVariant(qlonglong(c.unidadeMedidaId)) : QVariant();
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (descricaoCustoRepetida(descricao, c.id))
            return comum::Resultado::falha(kRegistroRepetidoCusto, QStringLiteral("cmbDescricao"));
        if (c.id > 0)
            return comum::resultadoSql(gfExecutarSQL(
                QStringLiteral("UPDATE CustoProducao SET Descricao = ?, UnidadeMedidaID = ? WHERE CustoProducaoID = ?"),
                piPermissao, true, {descricao, unidade, qlonglong(c.id)}));
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("CustoProducao"),
            [&](long chave) {
                return gfExecutarSQL(QStringLiteral("INSERT INTO CustoProducao (CustoProducaoID, UnidadeOperacionalID, "
                                                    "Descricao, UnidadeMedidaID) VALUES (?, ?, ?, ?)"),
                                     piPermissao, true,
                                     {qlonglong(chave), qlonglong(ui::servicos().unidadeAtual()), descricao, unidade});
            },
            &novo));
    });
    if (r && c.id == 0) c.id = novo;
    return r;
}

comum::Resultado excluirCustoProducao(long plId, qint16 piPermissao)
{
    return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM CustoProducao WHERE CustoProducaoID = ?"),
                                             piPermissao, true, {qlonglong(plId)}),
                               comum::kErroExclusao);
}

QList<ValorCustoProducao> valoresCustoProducao(long plCustoId)
{
    QList<ValorCustoProducao> lista;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT CustoProducaoValorMesAnoID, CustoProducaoID, MesAno, Valor FROM "
                                            "CustoProducaoValorMesAno WHERE CustoProducaoID = ? ORDER BY MesAno DESC, "
                                            "CustoProducaoValorMesAnoID"),
                             {qlonglong(plCustoId)});
    for (; !rs.eof(); rs.moveNext())
        lista << ValorCustoProducao{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()),
                                    rs.campo(2).toDate(), rs.campo(3).toDouble()};
    return lista;
}

std::optional<ValorCustoProducao> carregarValorCustoProducao(long plId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT CustoProducaoValorMesAnoID, CustoProducaoID, MesAno, Valor FROM "
                                            "CustoProducaoValorMesAno WHERE CustoProducaoValorMesAnoID = ?"),
                             {qlonglong(plId)});
    if (rs.eof()) return std::nullopt;
    return ValorCustoProducao{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toDate(),
                              rs.campo(3).toDouble()};
}

bool mesCustoRepetido(long plCustoId, const QDate& pdtMes, long plExceto)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM CustoProducaoValorMesAno WHERE CustoProducaoID = ? AND MesAno = ? AND "
                       "CustoProducaoValorMesAnoID <> ?"),
        {qlonglong(plCustoId), primeiroDiaCusto(pdtMes), qlonglong(plExceto)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

comum::Resultado gravarValorCustoProducao(ValorCustoProducao& v, qint16 piPermissao)
{
    long novo = 0;
    const QDate mes = primeiroDiaCusto(v.mesAno);
    const QVariant valor = gfArredondar(v.valor, 2);
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado n =
                comum::recusarNegativo(valor.toDouble(), QStringLiteral("Valor"), QStringLiteral("txtValorValor"));
            !n)
            return n;
        if (mesCustoRepetido(v.custoId, mes, v.id))
            return comum::Resultado::falha(kMesRepetidoCusto, QStringLiteral("cmbDescricao"));
        if (v.id > 0)
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral("UPDATE CustoProducaoValorMesAno SET MesAno = ?, Valor = ? WHERE "
                                             "CustoProducaoValorMesAnoID = ?"),
                              piPermissao, true, {mes, valor, qlonglong(v.id)}));
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("CustoProducaoValorMesAno"),
            [&](long chave) {
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO CustoProducaoValorMesAno (CustoProducaoValorMesAnoID, "
                                   "UnidadeOperacionalID, CustoProducaoID, MesAno, Valor) VALUES (?, ?, ?, ?, ?)"),
                    piPermissao, true,
                    {qlonglong(chave), qlonglong(ui::servicos().unidadeAtual()), qlonglong(v.custoId), mes, valor});
            },
            &novo));
    });
    if (r && v.id == 0) v.id = novo;
    return r;
}

comum::Resultado excluirValorCustoProducao(long plId, qint16 piPermissao)
{
    return comum::resultadoSql(
        gfExecutarSQL(QStringLiteral("DELETE FROM CustoProducaoValorMesAno WHERE CustoProducaoValorMesAnoID = ?"),
                      piPermissao, true, {qlonglong(plId)}),
        comum::kErroExclusao);
}

} // namespace estoque

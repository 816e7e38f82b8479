#include "production/controle_producao.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "production/ordem_producao.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <QTime>

namespace industrializacao {

namespace {

const QString ksFaturado =
    QStringLiteral("(TransacaoSaidaS IS NOT NULL OR TransacaoSaidaV IS NOT NULL OR TransacaoSaidaR IS NOT NULL)");

bool existeNoControle(const QString& sql, const QVariantList& par)
{
    db::Recordset rs = goConexao->consultar(sql, par);
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

} // namespace

std::optional<ControleProducao> lerControle(long plOrdemId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TerControleProducaoID, DataProducaoInicio, DataProducaoTermino, SituacaoID, OutrasOBS "
                       "FROM TerControleProducao WHERE TerOrdemProducaoID = ? ORDER BY TerControleProducaoID"),
        {qlonglong(plOrdemId)});
    if (rs.eof()) return std::nullopt;
    ControleProducao c;
    c.id = long(rs.campo(0).toLongLong());
    c.ordemId = plOrdemId;
    c.inicio = rs.campo(1).toDate();
    c.termino = rs.campo(2).isNull() ? QDate() : rs.campo(2).toDate();
    c.situacaoId = long(rs.campo(3).toLongLong());
    c.observacao = gfFormatarMemoTexto(rs.campo(4)).trimmed();
    return c;
}

comum::Resultado gravarControle(ControleProducao& c, qint16 piPermissao)
{
    if (c.termino.isValid() && c.inicio > c.termino)
        return comum::Resultado::falha(QStringLiteral(
                                           "O campo \"Início\" deve ser menor ou igual ao campo \"Término\"."),
                                       QStringLiteral("txtDataInicio"));
    c.situacaoId = c.termino.isValid() ? klSituacaoProduzido : klSituacaoEmProducao;
    const QVariantList dados{c.inicio, c.termino.isValid() ? QVariant(c.termino) : QVariant(), qlonglong(c.situacaoId),
                             c.observacao.trimmed().isEmpty() ? QStringLiteral(".") : c.observacao};
    long chave = c.id;
    comum::Resultado r = comum::gravarEmTransacao([&]() -> bool {
        if (c.id > 0)
            return gfExecutarSQL(QStringLiteral("UPDATE TerControleProducao SET DataProducaoInicio = ?, "
                                                "DataProducaoTermino = ?, SituacaoID = ?, OutrasOBS = ? "
                                                "WHERE TerControleProducaoID = ?"),
                                 piPermissao, false, dados + QVariantList{qlonglong(c.id)})
                   == kSqlExecutado;
        return gfInserirComNovoID(
                   QStringLiteral("TerControleProducao"),
                   [&](long k) {
                       return gfExecutarSQL(QStringLiteral("INSERT INTO TerControleProducao (TerControleProducaoID, "
                                                           "UnidadeOperacionalID, TerOrdemProducaoID, "
                                                           "DataProducaoInicio, DataProducaoTermino, SituacaoID, "
                                                           "OutrasOBS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                            piPermissao, false,
                                            QVariantList{qlonglong(k), qlonglong(calc::unidadeAtual()),
                                                         qlonglong(c.ordemId)}
                                                + dados);
                   },
                   &chave)
               == kSqlExecutado;
    });
    if (r.ok) {
        c.id = chave;
        r.mensagem = ksGravacaoEfetuada;
    }
    return r;
}

comum::Resultado excluirControle(long plControleId, qint16 piPermissao)
{
    const QVariantList par{qlonglong(plControleId)};
    if (existeNoControle(QStringLiteral("SELECT COUNT(*) FROM TerControleProducaoApontamento WHERE "
                                        "TerControleProducaoID = ? AND ")
                             + ksFaturado,
                         par))
        return comum::Resultado::emCaixa(ksControleFaturado, comum::Caixa::Aviso);
    const QString doControle = QStringLiteral("SELECT TerControleProducaoApontamentoID FROM "
                                              "TerControleProducaoApontamento WHERE TerControleProducaoID = ?");
    return comum::gravarEmTransacao([&]() -> bool {
        return gfExecutarSQL(QStringLiteral("DELETE FROM TerControleProdutoTerceiro WHERE "
                                            "TerControleProducaoApontamentoID IN (")
                                 + doControle + ')',
                             piPermissao, false, par)
                   == kSqlExecutado
               && gfExecutarSQL(QStringLiteral("DELETE FROM TerControleProdutoProprio WHERE "
                                               "TerControleProducaoApontamentoID IN (")
                                    + doControle + ')',
                                piPermissao, false, par)
                      == kSqlExecutado
               && gfExecutarSQL(QStringLiteral("DELETE FROM TerControleProducaoApontamento WHERE "
                                               "TerControleProducaoID = ?"),
                                piPermissao, false, par)
                      == kSqlExecutado
               && gfExecutarSQL(QStringLiteral("DELETE FROM TerControleProducao WHERE TerControleProducaoID = ?"),
                                piPermissao, false, par)
                      == kSqlExecutado;
    });
}

QList<Apontamento> apontamentos(long plControleId, long plProdutoId, long plGradeId)
{
    QString sql = QStringLiteral("SELECT a.TerControleProducaoApontamentoID, a.DataProducao, p.Nome, "
                                 "a.QuantidadeProduzida, a.HoraInicio, a.HoraTermino, IIf(")
                  + ksFaturado
                  + QStringLiteral(", 1, 0) FROM TerControleProducaoApontamento a LEFT JOIN Pessoa p ON p.PessoaID = "
                                   "a.PessoaResponsavelID WHERE a.TerControleProducaoID = ? AND a.ProdutoID = ?");
    QVariantList par{qlonglong(plControleId), qlonglong(plProdutoId)};
    if (plGradeId > 0) {
        sql += QStringLiteral(" AND a.ProdutoGradeID = ?");
        par << qlonglong(plGradeId);
    }
    sql += QStringLiteral(" ORDER BY a.DataProducao, a.TerControleProducaoApontamentoID");
    QList<Apontamento> lista;
    db::Recordset rs = goConexao->consultar(sql, par);
    for (; !rs.eof(); rs.moveNext())
        lista << Apontamento{long(rs.campo(0).toLongLong()), rs.campo(1).toDate(),   rs.campo(2).toString().toUpper(),
                             rs.campo(3).toDouble(),         rs.campo(4).toString(), rs.campo(5).toString(),
                             rs.campo(6).toLongLong() == 1};
    return lista;
}

comum::Resultado excluirApontamento(long plApontamentoId, qint16 piPermissao)
{
    const QVariantList par{qlonglong(plApontamentoId)};
    if (existeNoControle(QStringLiteral("SELECT COUNT(*) FROM TerControleProducaoApontamento WHERE "
                                        "TerControleProducaoApontamentoID = ? AND ")
                             + ksFaturado,
                         par))
        return comum::Resultado::emCaixa(ksApontamentoFaturado, comum::Caixa::Aviso);
    comum::Resultado r = comum::gravarEmTransacao(
        [&]() -> bool {
            return gfExecutarSQL(QStringLiteral("DELETE FROM TerControleProdutoTerceiro WHERE "
                                                "TerControleProducaoApontamentoID = ?"),
                                 piPermissao, false, par)
                       == kSqlExecutado
                   && gfExecutarSQL(QStringLiteral("DELETE FROM TerControleProdutoProprio WHERE "
                                                   "TerControleProducaoApontamentoID = ?"),
                                    piPermissao, false, par)
                          == kSqlExecutado
                   && gfExecutarSQL(QStringLiteral("DELETE FROM TerControleProducaoApontamento WHERE "
                                                   "TerControleProducaoApontamentoID = ?"),
                                    piPermissao, false, par)
                          == kSqlExecutado;
        },
        QStringLiteral("Houve um erro na tentativa de exclusão."));
    if (r.ok) r.mensagem = QStringLiteral("Apontamento excluído com sucesso.");
    return r;
}

QString duracaoApontamento(const QString& psInicio, const QString& psTermino)
{
    const QTime i = QTime::fromString(psInicio.rightJustified(4, QLatin1Char('0')), QStringLiteral("HHmm"));
    const QTime f = QTime::fromString(psTermino.rightJustified(4, QLatin1Char('0')), QStringLiteral("HHmm"));
    if (!i.isValid() || !f.isValid()) return QStringLiteral("00:00");
    // An end before the start is taken as the next day.
    int minutos = i.secsTo(f) / 60;
    if (minutos < 0) minutos += 24 * 60;
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, zero).arg(minutos % 60, 2, 10, zero);
}

} // namespace industrializacao

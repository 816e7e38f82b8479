#include "stock/series_externas.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <cmath>

namespace estoque {

namespace {

QVariant idSerieExterna(long v) { return qlonglong(v); }
QVariant idOuNuloSerieExterna(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }

QList<SerieExterna> ler(const QString& sql, const QVariantList& p)
{
    QList<SerieExterna> lista;
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext())
        lista << SerieExterna{long(rs.campo(0).toLongLong()), rs.campo(1).toString(), long(rs.campo(2).toLongLong()),
                              long(rs.campo(3).toLongLong())};
    return lista;
}

const QString kColunas = QStringLiteral("SELECT TransacaoProdutoSeEntradaId, Descricao, TransacaoProdutoEntradaId, "
                                        "TransacaoProdutoSaidaId FROM TransacaoProdutoSeEntrada WHERE ");

} // namespace

QList<SerieExterna> listarSeriesExternas(const EntradaSeries& e)
{
    if (e.ajuste())
        return ler(kColunas + QStringLiteral("AcertoEstoqueID = ? ORDER BY Descricao"), {idSerieExterna(e.ajusteId)});
    return ler(kColunas + QStringLiteral("TransacaoProdutoEntradaId = ? ORDER BY Descricao"),
               {idSerieExterna(e.linhaEntradaId)});
}

bool serieExternaRepetida(const EntradaSeries& e, long plId, const QString& psDescricao)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM TransacaoProdutoSeEntrada WHERE Descricao = ? AND ");
    QVariantList p{psDescricao.trimmed()};
    if (e.ajuste() && plId != 0) {
        sql += QStringLiteral("TransacaoProdutoSeEntradaId <> ?");
        p << idSerieExterna(plId);
    } else if (e.ajuste()) {
        sql += QStringLiteral("AcertoEstoqueID = ?");
        p << idSerieExterna(e.ajusteId);
    } else if (plId != 0) {
        sql += QStringLiteral("TransacaoProdutoSeEntradaId <> ? AND TransacaoProdutoEntradaId <> ?");
        p << idSerieExterna(plId) << idSerieExterna(e.linhaEntradaId);
    } else {
        sql += QStringLiteral("TransacaoProdutoEntradaId = ?");
        p << idSerieExterna(e.linhaEntradaId);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

int gravarSerieExterna(const EntradaSeries& e, long& plId, const QString& psDescricao, long plUnidade,
                       qint16 piPermissao)
{
    const QString texto = psDescricao.trimmed();
    if (plId != 0)
        return gfExecutarSQL(QStringLiteral("UPDATE TransacaoProdutoSeEntrada SET Descricao = ?, DataAlteracao = ?, "
                                            "UsuarioAlteracao = ? WHERE TransacaoProdutoSeEntradaId = ?"),
                             piPermissao, true,
                             {texto, gdtDataTrabalho, idSerieExterna(glUsuarioID), idSerieExterna(plId)});
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("TransacaoProdutoSeEntrada"),
        [&](long k) {
            return gfExecutarSQL(
                QStringLiteral(
                    "INSERT INTO TransacaoProdutoSeEntrada (TransacaoProdutoSeEntradaId, UnidadeOperacionalID, "
                    "AcertoEstoqueID, ProdutoId, TransacaoProdutoEntradaId, TransacaoProdutoSaidaId, Descricao, "
                    "UsuarioInclusao, DataInclusao) VALUES (?, ?, ?, ?, ?, Null, ?, ?, ?)"),
                piPermissao, true,
                {idSerieExterna(k), idSerieExterna(plUnidade), e.ajuste() ? idSerieExterna(e.ajusteId) : QVariant(),
                 idSerieExterna(e.produtoId), e.ajuste() ? QVariant() : idOuNuloSerieExterna(e.linhaEntradaId), texto,
                 idSerieExterna(glUsuarioID), gdtDataTrabalho});
        },
        &chave);
    if (r == kSqlExecutado) plId = chave;
    return r;
}

int excluirSerieExterna(long plId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM TransacaoProdutoSeEntrada WHERE TransacaoProdutoSeEntradaId = ?"),
                         piPermissao, true, {idSerieExterna(plId)});
}

bool contagemDiverge(double pdQuantidade, int piSeries) { return qlonglong(std::round(pdQuantidade)) != piSeries; }

QString textoDivergencia()
{
    return QStringLiteral("Atenção:\n\nO Total de Entrada não confere com o Total de Número de Séries.\n"
                          "Os relatórios de estoque poderão esta divergente com o saldo real.\n\n"
                          "Gostaria realmente de sair antes de ajustar?");
}

QList<SerieExterna> listarSeriesExternasProduto(long plProduto, FiltroSeriesExternas f)
{
    QString filtro;
    if (f == FiltroSeriesExternas::Estoque)
        filtro = QStringLiteral(" AND (TransacaoProdutoSaidaId IS NULL OR TransacaoProdutoSaidaId = 0)");
    else if (f == FiltroSeriesExternas::Vendidos)
        filtro = QStringLiteral(" AND TransacaoProdutoSaidaId > 0");
    return ler(kColunas + QStringLiteral("ProdutoId = ?") + filtro + QStringLiteral(" ORDER BY Descricao"),
               {idSerieExterna(plProduto)});
}

} // namespace estoque

#include "stock/selecao_series.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <QStringList>

namespace estoque {

namespace {

QVariant idSelecaoSeries(long v) { return qlonglong(v); }

const QString kColunasOferta = QStringLiteral(
    "SELECT S.ProdutoSerieID, S.TransacaoID, PR.Lote, PR.DataInicioPrevista, PR.DataTerminoPrevista, S.NumeroSerie "
    "FROM ProdutoSerie S LEFT JOIN Producao PR ON PR.ProducaoID = S.ProducaoID ");

QList<SerieOferecida> lerOfertas(const QString& sql, const QVariantList& p)
{
    QList<SerieOferecida> lista;
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        SerieOferecida s;
        s.id = long(rs.campo(0).toLongLong());
        s.marcada = rs.campo(1).toLongLong() > 0;
        s.lote = rs.campo(2).toString();
        s.inicio = rs.campo(3).toDate();
        s.fim = rs.campo(4).toDate();
        s.numero = rs.campo(5).toLongLong();
        lista << s;
    }
    return lista;
}

} // namespace

QList<SerieOferecida> listarSeriesVenda(long plProduto, long plTransacao, long plPessoa, long plUnidade)
{
    QString sql = kColunasOferta
                  + QStringLiteral("WHERE S.ProdutoID = ? AND S.UnidadeOperacionalID = ? AND (S.PessoaID IS NULL OR "
                                   "S.PessoaID = 0 OR S.PessoaID = ?) AND (S.TransacaoID IS NULL OR S.TransacaoID = 0");
    QVariantList p{idSelecaoSeries(plProduto), idSelecaoSeries(plUnidade), idSelecaoSeries(plPessoa)};
    if (plTransacao > 0) {
        sql += QStringLiteral(" OR S.TransacaoID = ?");
        p << idSelecaoSeries(plTransacao);
    }
    sql += QStringLiteral(") ORDER BY S.NumeroSerie, S.ProdutoSerieID");
    QList<SerieOferecida> lista = lerOfertas(sql, p);
    // Only this transaction's serials come marked.
    for (SerieOferecida& s : lista) s.marcada = s.marcada && plTransacao > 0;
    return lista;
}

QList<SerieOferecida> listarSeriesCliente(long plProduto, long plPessoa, long plUnidade)
{
    return lerOfertas(kColunasOferta
                          + QStringLiteral("WHERE S.ProdutoID = ? AND S.PessoaID = ? AND S.UnidadeOperacionalID = ? "
                                           "ORDER BY S.NumeroSerie, PR.DataInicioPrevista, PR.DataTerminoPrevista"),
                      {idSelecaoSeries(plProduto), idSelecaoSeries(plPessoa), idSelecaoSeries(plUnidade)});
}

EscolhaSeries juntarEscolha(const QList<SerieOferecida>& marcadas)
{
    QStringList ids, numeros;
    for (const SerieOferecida& s : marcadas) {
        ids << QString::number(s.id);
        numeros << QString::number(s.numero);
    }
    return {ids.join(QLatin1Char(',')), numeros.join(QLatin1Char('/'))};
}

std::optional<QList<qlonglong>> lerIdsSeries(const QString& psIds)
{
    QList<qlonglong> ids;
    for (const QString& parte : psIds.split(QLatin1Char(','))) {
        const QString t = parte.trimmed();
        bool ok = false;
        const qlonglong v = t.toLongLong(&ok);
        // toLongLong takes a sign and nothing else; digits alone keep "+1" and " 1e3" out.
        if (!ok || v <= 0 || t.contains(QLatin1Char('+'))) return std::nullopt;
        ids << v;
    }
    return ids;
}

QList<LinhaListaSeries> listarSeries(FiltroSeries f, qlonglong valor)
{
    QString condicao;
    QVariantList p;
    switch (f) {
    case FiltroSeries::Cliente:
        condicao = QStringLiteral("S.PessoaID = ?");
        p << valor;
        break;
    case FiltroSeries::NumeroSerie:
        condicao = QStringLiteral("S.NumeroSerie = ?");
        p << valor;
        break;
    case FiltroSeries::Vendidos: condicao = QStringLiteral("S.DataVenda IS NOT NULL"); break;
    case FiltroSeries::Reservado: condicao = QStringLiteral("S.DataVenda IS NULL"); break;
    case FiltroSeries::Produto:
        condicao = QStringLiteral("S.ProdutoID = ?");
        p << valor;
        break;
    }
    auto ler = [&](bool vinculadas) {
        QList<LinhaListaSeries> lista;
        const QString sql =
            vinculadas ? QStringLiteral("SELECT S.ProdutoSerieID, S.PessoaID, PE.Nome, S.ProdutoID, P.Descricao, "
                                        "S.NumeroSerie, S.DataVenda FROM (ProdutoSerie S INNER JOIN Pessoa PE ON "
                                        "PE.PessoaID = S.PessoaID) INNER JOIN Produto P ON P.ProdutoID = S.ProdutoID "
                                        "WHERE ")
                       : QStringLiteral("SELECT S.ProdutoSerieID, S.PessoaID, '' AS Nome, S.ProdutoID, P.Descricao, "
                                        "S.NumeroSerie, S.DataVenda FROM ProdutoSerie S INNER JOIN Produto P ON "
                                        "P.ProdutoID = S.ProdutoID WHERE ");
        db::Recordset rs = goConexao->consultar(sql + condicao + QStringLiteral(" ORDER BY S.NumeroSerie"), p);
        for (; !rs.eof(); rs.moveNext()) {
            LinhaListaSeries l;
            l.id = long(rs.campo(0).toLongLong());
            l.pessoaId = long(rs.campo(1).toLongLong());
            l.pessoa = rs.campo(2).toString();
            l.produtoId = long(rs.campo(3).toLongLong());
            l.produto = rs.campo(4).toString();
            l.numero = rs.campo(5).toLongLong();
            l.dataVenda = rs.campo(6).toDate();
            lista << l;
        }
        return lista;
    };
    QList<LinhaListaSeries> lista = ler(true);
    if (lista.isEmpty()) lista = ler(false);
    return lista;
}

} // namespace estoque

#include "treasury/pesquisa_desconto.h"

#include "calc/consultas.h"

#include <QVariantList>

namespace tesouraria {

namespace {

// The filters common to both searches, on the given party and date columns.
QString filtroDaPesquisa(const FiltroPesquisaDesconto& f, const QString& pessoa, const QString& data, QVariantList& p)
{
    QString w;
    if (f.pessoaId > 0) {
        w += QStringLiteral(" AND %1 = ?").arg(pessoa);
        p << qlonglong(f.pessoaId);
    }
    if (f.inicio.isValid()) {
        w += QStringLiteral(" AND %1 > ?").arg(data);
        p << f.inicio.addDays(-1);
    }
    if (f.fim.isValid()) {
        w += QStringLiteral(" AND %1 < ?").arg(data);
        p << f.fim.addDays(1);
    }
    return w;
}

} // namespace

QStringList gfOrdensPesquisaTitulos()
{
    return {QStringLiteral("Título"), QStringLiteral("Cliente/Sacado"), QStringLiteral("Vencimento"),
            QStringLiteral("Valor")};
}

QStringList gfOrdensPesquisaOperacoes()
{
    return {QStringLiteral("Data"), QStringLiteral("Comprador"), QStringLiteral("Valor dos Títulos")};
}

QList<LinhaTituloPrevisto> gfPesquisarTitulosPrevistos(const FiltroPesquisaDesconto& f)
{
    // The order comes from a fixed list, never from the text of the combo.
    static const QStringList ordens{QStringLiteral("l.NumeroDocumento"), QStringLiteral("p.Nome"),
                                    QStringLiteral("l.DataVencimento"), QStringLiteral("l.ValorOriginal")};
    QVariantList p{qlonglong(calc::unidadeAtual())};
    const QString w = filtroDaPesquisa(f, QStringLiteral("l.PessoaID"), QStringLiteral("l.DataVencimento"), p);
    const QString ordem = ordens.value(f.ordem - 1, ordens.first());
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT l.LancamentoID, l.NumeroDocumento, p.Nome, l.DataVencimento, l.ValorOriginal FROM "
                       "(Lancamento l LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID) LEFT JOIN Situacao s ON "
                       "s.SituacaoID = l.SituacaoID WHERE l.UnidadeOperacionalID = ? AND l.SensoLancamentoID = 1 AND "
                       "l.SituacaoID = 5 AND l.NumeroDocumento IS NOT NULL AND l.NumeroDocumento <> ''")
            + w + QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(", l.LancamentoID"),
        p);
    QList<LinhaTituloPrevisto> lista;
    for (; !rs.eof(); rs.moveNext())
        lista.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString(),
                      rs.campo(3).toDate(), rs.campo(4).toDouble()});
    return lista;
}

QList<LinhaOperacaoDesconto> gfPesquisarOperacoesDesconto(const FiltroPesquisaDesconto& f)
{
    static const QStringList ordens{QStringLiteral("t.DataEvento"), QStringLiteral("p.Nome"),
                                    QStringLiteral("t.ValorTitulosNegociados")};
    QVariantList p{qlonglong(calc::unidadeAtual())};
    const QString w = filtroDaPesquisa(f, QStringLiteral("t.CompradorID"), QStringLiteral("t.DataEvento"), p);
    const QString ordem = ordens.value(f.ordem - 1, ordens.first());
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT t.TitulosNegociadosID, t.DataEvento, p.Nome, t.ValorTitulosNegociados FROM "
                            "TitulosNegociados t LEFT JOIN Pessoa p ON p.PessoaID = t.CompradorID WHERE "
                            "t.UnidadeOperacionalID = ?")
                            + w + QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(", t.TitulosNegociadosID"),
                        p);
    QList<LinhaOperacaoDesconto> lista;
    for (; !rs.eof(); rs.moveNext())
        lista.append(
            {long(rs.campo(0).toLongLong()), rs.campo(1).toDate(), rs.campo(2).toString(), rs.campo(3).toDouble()});
    return lista;
}

QList<LinhaRelatorioDesconto> gfLinhasRelatorioDesconto(long plOperacao)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT l.LancamentoID, l.PessoaID, l.NumeroDocumento, l.DataEmissao, l.DataVencimento, "
                       "l.ValorOriginal, p.Nome, p.CpfCnpj FROM Lancamento l LEFT JOIN Pessoa p ON "
                       "p.PessoaID = l.PessoaID WHERE l.TitulosNegociadosID = ? AND l.PagamentoDesconto IS NULL AND "
                       "l.UnidadeOperacionalID = ? ORDER BY l.LancamentoID"),
        {qlonglong(plOperacao), qlonglong(calc::unidadeAtual())});
    QList<LinhaRelatorioDesconto> lista;
    for (; !rs.eof(); rs.moveNext())
        lista.append({long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                      rs.campo(3).toDate(), rs.campo(4).toDate(), rs.campo(5).toDouble(), rs.campo(6).toString(),
                      rs.campo(7).toString()});
    return lista;
}

} // namespace tesouraria

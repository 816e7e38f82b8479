#include "production/entradas_terceiro.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "common/casasdecimais.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <algorithm>

namespace industrializacao {

namespace {

const QString ksSelecaoEntradas = QStringLiteral(
    "SELECT tp.TransacaoProdutoID, t.TransacaoID, t.PessoaID, pe.Nome, t.Data, t.NumeroNotaFiscalTerceiro, "
    "t.NumeroPedido, tp.ProdutoID, tp.ProdutoGradeID, pr.Codigo, pr.Descricao, g.Codigo, g.Descricao, u.Simbologia, "
    "tp.Quantidade, tp.ValorUnitario, "
    "(SELECT SUM(a.QuantidadeUtilizar) FROM TerOrdemProdutoTerceiro a WHERE a.TransacaoProdutoID = "
    "tp.TransacaoProdutoID), "
    "(SELECT SUM(c.QuantidadeTerceiro) FROM TerControleProdutoTerceiro c WHERE c.TransacaoProdutoEntradaID = "
    "tp.TransacaoProdutoID), "
    "(SELECT MIN(pp.TerOrdemProducaoID) FROM TerOrdemProdutoProduzir pp INNER JOIN TerOrdemProdutoTerceiro a2 ON "
    "a2.TerOrdemProdutoProduzirID = pp.TerOrdemProdutoProduzirID WHERE a2.TransacaoProdutoID = tp.TransacaoProdutoID) "
    "FROM (((((TransacaoProduto tp INNER JOIN Transacao t ON t.TransacaoID = tp.TransacaoID) INNER JOIN Natureza n ON "
    "n.NaturezaID = tp.NaturezaID) INNER JOIN Produto pr ON pr.ProdutoID = tp.ProdutoID) LEFT JOIN Pessoa pe ON "
    "pe.PessoaID = t.PessoaID) LEFT JOIN ProdutoGrade g ON g.ProdutoGradeID = tp.ProdutoGradeID) LEFT JOIN "
    "UnidadeMedida u ON u.UnidadeMedidaID = pr.UnidadeMedidaID "
    "WHERE n.ControleIndTerceiro = 1 AND n.SensoID IN (1, 3) AND n.TipoNatureza IN (5, 6) "
    "AND t.UnidadeOperacionalID = ?");

QString textoDaEntrada(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

} // namespace

QList<EntradaTerceiro> entradasTerceiro(const FiltroEntradas& f)
{
    QString sql = ksSelecaoEntradas;
    QVariantList par{qlonglong(calc::unidadeAtual())};
    if (f.inicio.isValid()) {
        sql += QStringLiteral(" AND t.Data >= ?");
        par << f.inicio;
    }
    if (f.fim.isValid()) {
        // Dates may carry a time: the whole last day counts.
        sql += QStringLiteral(" AND t.Data < ?");
        par << f.fim.addDays(1);
    }
    if (f.pessoaId > 0) {
        sql += QStringLiteral(" AND t.PessoaID = ?");
        par << qlonglong(f.pessoaId);
    }
    if (f.transacaoProdutoId > 0) {
        sql += QStringLiteral(" AND tp.TransacaoProdutoID = ?");
        par << qlonglong(f.transacaoProdutoId);
    }
    sql += QStringLiteral(" ORDER BY t.Data, t.TransacaoID, tp.TransacaoProdutoID");
    QList<EntradaTerceiro> lista;
    db::Recordset rs = goConexao->consultar(sql, par);
    for (; !rs.eof(); rs.moveNext()) {
        EntradaTerceiro e;
        e.transacaoProdutoId = long(rs.campo(0).toLongLong());
        e.transacaoId = long(rs.campo(1).toLongLong());
        e.pessoaId = long(rs.campo(2).toLongLong());
        e.nomePessoa = textoDaEntrada(rs.campo(3));
        e.data = rs.campo(4).toDate();
        e.notaFiscal = textoDaEntrada(rs.campo(5));
        e.pedido = textoDaEntrada(rs.campo(6));
        e.produtoId = long(rs.campo(7).toLongLong());
        e.gradeId = rs.campo(8).isNull() ? 0 : long(rs.campo(8).toLongLong());
        e.codigo = textoDaEntrada(rs.campo(9));
        e.descricao = textoDaEntrada(rs.campo(10));
        e.gradeCodigo = e.gradeId > 0 ? textoDaEntrada(rs.campo(11)) : QString();
        e.gradeDescricao = e.gradeId > 0 ? textoDaEntrada(rs.campo(12)) : QString();
        e.unidade = textoDaEntrada(rs.campo(13));
        e.recebido = rs.campo(14).toDouble();
        e.valorUnitario = rs.campo(15).toDouble();
        e.alocado = rs.campo(16).toDouble();
        e.consumido = rs.campo(17).toDouble();
        e.ordemId = long(rs.campo(18).toLongLong());
        lista << e;
    }
    rs.fechar();
    for (EntradaTerceiro& e : lista) {
        if (e.ordemId <= 0) continue;
        db::Recordset o =
            goConexao->consultar(QStringLiteral(
                                     "SELECT DataProducaoTermino FROM TerOrdemProducao WHERE TerOrdemProducaoID = ?"),
                                 {qlonglong(e.ordemId)});
        if (!o.eof() && !o.campo(0).isNull()) e.previsao = o.campo(0).toDate();
    }
    return lista;
}

EntradaTerceiro entradaTerceiro(long plTransacaoProdutoId)
{
    if (plTransacaoProdutoId <= 0) return {};
    const QList<EntradaTerceiro> l = entradasTerceiro({.transacaoProdutoId = plTransacaoProdutoId});
    return l.isEmpty() ? EntradaTerceiro{} : l.first();
}

MovimentoClienteProduto movimentoClienteProduto(long plPessoaId, long plProdutoId, long plGradeId,
                                                const QDate& pdtInicio, const QDate& pdtFim)
{
    MovimentoClienteProduto m;
    m.saldoInicial = gfCalcularEstoqueAteData(plProdutoId, pdtInicio.addDays(-1), plPessoaId, plGradeId);
    QString sql = QStringLiteral(
        "SELECT t.SensoID, t.NumeroNotaFiscalTerceiro, t.Data, SUM(tp.Quantidade) FROM TransacaoProduto tp "
        "INNER JOIN Transacao t ON t.TransacaoID = tp.TransacaoID WHERE t.PessoaID = ? AND tp.ProdutoID = ? "
        "AND t.Data >= ? AND t.Data < ?");
    QVariantList par{qlonglong(plPessoaId), qlonglong(plProdutoId), pdtInicio, pdtFim.addDays(1)};
    if (plGradeId > 0) {
        sql += QStringLiteral(" AND tp.ProdutoGradeID = ?");
        par << qlonglong(plGradeId);
    }
    // The running balance is only meaningful in date order; a day's entries come before its exits.
    sql += QStringLiteral(" GROUP BY t.SensoID, t.NumeroNotaFiscalTerceiro, t.Data, tp.ProdutoID, tp.ProdutoGradeID "
                          "ORDER BY t.Data, t.SensoID, t.NumeroNotaFiscalTerceiro");
    const auto c = casas::ler(casas::kQuantidade).valor;
    const int decimais = c ? int(*c) : 2;
    double saldo = gfArredondar(m.saldoInicial, decimais);
    db::Recordset rs = goConexao->consultar(sql, par);
    for (; !rs.eof(); rs.moveNext()) {
        LinhaMovimento l;
        l.data = rs.campo(2).toDate();
        l.notaFiscal = textoDaEntrada(rs.campo(1));
        const double q = gfArredondar(rs.campo(3).toDouble(), decimais);
        if (rs.campo(0).toLongLong() == 1) {
            l.entrada = q;
            saldo += q;
        } else {
            l.saida = q;
            saldo -= q;
        }
        l.saldo = gfArredondar(saldo, decimais);
        m.linhas << l;
    }
    return m;
}

QList<EstoqueCliente> estoqueCliente(long plPessoaId, const QDate& pdtBase)
{
    QList<EstoqueCliente> r;
    if (plPessoaId <= 0 || !pdtBase.isValid()) return r;
    const auto c = casas::ler(casas::kQuantidade).valor;
    const int decimais = c ? int(*c) : 2;
    for (const EntradaTerceiro& e : entradasTerceiro({.pessoaId = plPessoaId, .fim = pdtBase})) {
        const bool visto = std::any_of(r.cbegin(), r.cend(), [&e](const EstoqueCliente& c) {
            return c.produtoId == e.produtoId && c.gradeId == e.gradeId;
        });
        if (visto) continue;
        r << EstoqueCliente{e.produtoId,
                            e.gradeId,
                            e.codigo,
                            e.gradeCodigo,
                            e.descricao,
                            e.gradeDescricao,
                            gfArredondar(gfCalcularEstoqueAteData(e.produtoId, pdtBase, plPessoaId, e.gradeId),
                                         decimais)};
    }
    r.removeIf([](const EstoqueCliente& c) { return c.saldo == 0; });
    std::sort(r.begin(), r.end(), [](const EstoqueCliente& a, const EstoqueCliente& b) {
        const int c = QString::compare(a.codigo, b.codigo, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a.gradeCodigo, b.gradeCodigo, Qt::CaseInsensitive) < 0;
    });
    return r;
}

} // namespace industrializacao

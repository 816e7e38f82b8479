#include "calc/estoque_terceiros.h"

#include "calc/consultas.h"
#include "common/mes_fechado.h"
#include "calc/estoque.h"
#include "common/execucao.h"
#include "common/nulos.h"
#include "platform/db/erro.h"

#include <QHash>
#include <QVariantList>

namespace {

double soma(const QString& sql, const QVariantList& par) { return gfTratarNuloNumero(calc::primeiroValor(sql, par)); }

void carimbar(const QString& sql, const QVariantList& par)
{
    if (gfExecutarSQL(sql, 1, false, par) != kSqlExecutado) throw db::ErroBD(db::TipoErro::Outro, gfUltimoErroSQL());
}

// Rows of EstoqueTerceiro of the party's transactions in the unit with that sense, dated from
// the start (comInicio) and before the end (comFim); %1 is the selected column. With a start (the
// open month after a snapshot) the dated headers come first, through the date index, then the
// product's rows of those headers, through the row index by header, so the cost follows the
// open month; without one a pass over the rows is cheaper than listing every header. The unary
// plus keeps the sense out of the index choice: an index on it would read every transaction of
// that sense; and the party's, with a start, whose index would read its whole history.
QString sqlMovimentos(bool comInicio, bool comFim)
{
    const QString fim = comFim ? QStringLiteral(" AND t.Data < ?") : QString();
    if (!comInicio)
        return QStringLiteral(
                   "SELECT %1 FROM EstoqueTerceiro e INNER JOIN Transacao t ON t.TransacaoID = e.TransacaoID "
                   "WHERE e.ProdutoID = ? AND t.PessoaID = ? AND t.UnidadeOperacionalID = ? AND +t.SensoID = ?")
               + fim;
    return QStringLiteral("SELECT %1 FROM EstoqueTerceiro e WHERE e.ProdutoID = ? AND e.TransacaoID IN "
                          "(SELECT t.TransacaoID FROM Transacao t WHERE +t.PessoaID = ? AND t.UnidadeOperacionalID = ? "
                          "AND +t.SensoID = ? AND t.Data >= ?")
           + fim + QLatin1Char(')');
}

QString sqlSaldoFechado()
{
    return QStringLiteral("SELECT SUM(Saldo) FROM SaldoProdutoTerceiro WHERE ProdutoID = ? AND PessoaID = ? "
                          "AND UnidadeOperacionalID = ? AND MesFechamento >= ? AND MesFechamento < ?");
}

QString sqlAcertos(bool comFim)
{
    return QStringLiteral("FROM AcertoEstoqueTerceiro WHERE ProdutoID = ? AND PessoaID = ? "
                          "AND UnidadeOperacionalID = ? AND DataAcerto >= ?")
           + (comFim ? QStringLiteral(" AND DataAcerto < ?") : QString());
}

// First day of the month after the last closed one; the first day of the calendar without one.
QDate inicioAberto(const QDate& mes) { return mes.isValid() ? mes.addMonths(1) : QDate(1, 1, 1); }

} // namespace

double gfCalcularEstoqueTerceiro(long plPessoaId, bool pbFechamento, long plProdutoId, double& pdEntradas,
                                 double& pdSaidas, double& pdProduzidos, double& pdGastos, QDate& pdtUltimoMesFechado,
                                 double& pdAcertados)
{
    const long unidade = calc::unidadeAtual();
    if (!pbFechamento) {
        if (const QDate fechado = comum::ultimoMesFechado(unidade); fechado.isValid()) pdtUltimoMesFechado = fechado;
    }
    const QDate mes =
        pdtUltimoMesFechado.isValid() ? QDate(pdtUltimoMesFechado.year(), pdtUltimoMesFechado.month(), 1) : QDate();
    const QDate inicio = inicioAberto(mes);
    const QDate fim = inicio.addMonths(1);

    const double base =
        mes.isValid()
            ? soma(sqlSaldoFechado(), {qlonglong(plProdutoId), qlonglong(plPessoaId), qlonglong(unidade), mes, inicio})
            : 0;

    auto movimentos = [&](int senso) {
        const QString sql = sqlMovimentos(mes.isValid(), pbFechamento);
        QVariantList par{qlonglong(plProdutoId), qlonglong(plPessoaId), qlonglong(unidade), senso};
        if (mes.isValid()) par << inicio;
        if (pbFechamento) par << fim;
        const double total = soma(sql.arg(QStringLiteral("SUM(e.Quantidade)")), par);
        if (pbFechamento)
            carimbar(QStringLiteral("UPDATE EstoqueTerceiro SET DataFechamento = ? WHERE EstoqueTerceiroID IN (")
                         + sql.arg(QStringLiteral("e.EstoqueTerceiroID")) + QLatin1Char(')'),
                     QVariantList{inicio} + par);
        return total;
    };
    pdEntradas = movimentos(1);
    pdSaidas = movimentos(2);

    const QString acertos = sqlAcertos(pbFechamento);
    QVariantList par{qlonglong(plProdutoId), qlonglong(plPessoaId), qlonglong(unidade), inicio};
    if (pbFechamento) par << fim;
    pdAcertados = soma(QStringLiteral("SELECT SUM(Quantidade) ") + acertos, par);
    if (pbFechamento)
        carimbar(QStringLiteral("UPDATE AcertoEstoqueTerceiro SET DataFechamento = ? WHERE AcertoEstoqueTerceiroID IN "
                                "(SELECT AcertoEstoqueTerceiroID ")
                     + acertos + QLatin1Char(')'),
                 QVariantList{inicio} + par);

    pdProduzidos = 0;
    pdGastos = 0;
    return base + pdSaidas - pdEntradas + pdAcertados;
}

double gfCalcularEstoqueTerceiroAteData(long plPessoaId, long plProdutoId, const QDate& pdtData)
{
    const QVariant unidade = qlonglong(calc::unidadeAtual());
    const QString sql = sqlMovimentos(false, true).arg(QStringLiteral("SUM(e.Quantidade)"));
    const QVariantList base{qlonglong(plProdutoId), qlonglong(plPessoaId), unidade};
    const double enviado = soma(sql, base + QVariantList{2, pdtData.addDays(1)});
    const double devolvido = soma(sql, base + QVariantList{1, pdtData.addDays(1)});
    const double acertos =
        soma(QStringLiteral("SELECT SUM(Quantidade) FROM AcertoEstoqueTerceiro WHERE ProdutoID = ? AND PessoaID = ? "
                            "AND UnidadeOperacionalID = ? AND DataAcerto < ?"),
             base + QVariantList{pdtData});
    return enviado - devolvido + acertos;
}

QHash<long, double> calc::estoquesTerceiroAteData(long plPessoaId, const QDate& pdtData)
{
    QHash<long, double> estoques;
    if (!pdtData.isValid()) return estoques;
    const QVariantList par{qlonglong(plPessoaId), qlonglong(calc::unidadeAtual())};
    // The party's documents through their index by party, then their rows by document; each sum
    // kept apart and joined as the routine of one product joins them.
    const QString sql = QStringLiteral(
        "SELECT m.ProdutoID, SUM(m.Enviado), SUM(m.Devolvido), SUM(m.Acertado) FROM (SELECT e.ProdutoID, CASE WHEN "
        "t.SensoID = 2 THEN e.Quantidade END AS Enviado, CASE WHEN t.SensoID = 1 THEN e.Quantidade END AS Devolvido, "
        "NULL AS Acertado FROM EstoqueTerceiro e INNER JOIN Transacao t ON t.TransacaoID = e.TransacaoID WHERE "
        "t.PessoaID = ? AND t.UnidadeOperacionalID = ? AND +t.SensoID IN (1, 2) AND t.Data < ? UNION ALL SELECT "
        "a.ProdutoID, NULL, NULL, a.Quantidade FROM AcertoEstoqueTerceiro a WHERE a.PessoaID = ? AND "
        "a.UnidadeOperacionalID = ? AND a.DataAcerto < ?) m GROUP BY m.ProdutoID");
    for (db::Recordset rs = calc::consultar(sql, par + QVariantList{pdtData.addDays(1)} + par + QVariantList{pdtData});
         !rs.eof(); rs.moveNext()) {
        const double enviado = gfTratarNuloNumero(rs.campo(1));
        const double devolvido = gfTratarNuloNumero(rs.campo(2));
        const double acertos = gfTratarNuloNumero(rs.campo(3));
        estoques.insert(long(rs.campo(0).toLongLong()), enviado - devolvido + acertos);
    }
    return estoques;
}

bool calc::gfGravarSaldosTerceirosFechamento(const QDate& pdtUltimoMesFechado, qlonglong plCentroCusto,
                                             qint16 piPermissao)
{
    const QDate mes(pdtUltimoMesFechado.year(), pdtUltimoMesFechado.month(), 1);
    const QDate inicio = inicioAberto(mes);
    const QVariant unidade = qlonglong(unidadeAtual());
    const QVariantList janela{unidade, inicio, inicio.addMonths(1)};
    const QString fornecedores =
        QStringLiteral("(SELECT p.PessoaID ") + ksFornecedoresEstoqueTerceiro + QLatin1Char(')');
    const QString produtos = QStringLiteral("(SELECT ProdutoID FROM Produto)");
    // Sent and returned: the rows of the month's transactions of the suppliers in the unit, found
    // by the month's dates (the index by party would read the suppliers' whole history).
    const QString movimentos =
        QStringLiteral(
            "FROM EstoqueTerceiro e INNER JOIN Transacao t ON t.TransacaoID = e.TransacaoID WHERE "
            "e.ProdutoID IN %1 AND +t.PessoaID IN %2 AND t.UnidadeOperacionalID = ? AND +t.SensoID IN (1, 2) "
            "AND t.Data >= ? AND t.Data < ?")
            .arg(produtos, fornecedores);
    const QString acertos = QStringLiteral("FROM AcertoEstoqueTerceiro WHERE ProdutoID IN %1 AND PessoaID IN %2 AND "
                                           "UnidadeOperacionalID = ? AND DataAcerto >= ? AND DataAcerto < ?")
                                .arg(produtos, fornecedores);
    // Each pair's previous snapshot, returns, sendings and adjustments as one row each, summed by
    // pair; the keys follow the table's highest, taken inside the closing's transaction.
    // The sums are kept as summed, as each pair's own reading gives them (quantities carry more
    // than two places); a pair is left out only when every figure is zero but for binary noise.
    const QString soma = QStringLiteral("COALESCE(SUM(m.%1), 0)");
    const QString saldo = QStringLiteral("(COALESCE(SUM(m.Base), 0) + COALESCE(SUM(m.Vendidos), 0) - "
                                         "COALESCE(SUM(m.Comprados), 0) + COALESCE(SUM(m.Acertados), 0))");
    QStringList figuras;
    for (const QString& f : {saldo, soma.arg(QLatin1String("Comprados")), soma.arg(QLatin1String("Vendidos")),
                             soma.arg(QLatin1String("Acertados"))})
        figuras << QStringLiteral("ABS(") + f + QStringLiteral(") >= 0.0000005");
    const QString algum = figuras.join(QStringLiteral(" OR "));
    const QString sql =
        QStringLiteral(
            "INSERT INTO SaldoProdutoTerceiro (SaldoProdutoTerceiroID, UnidadeOperacionalID, CentroCustoID, "
            "MesFechamento, PessoaID, ProdutoID, Comprados, Vendidos, Produzidos, Gastos, Acertados, Saldo) "
            "SELECT (SELECT COALESCE(MAX(SaldoProdutoTerceiroID), 0) FROM SaldoProdutoTerceiro) + ROW_NUMBER() "
            "OVER (ORDER BY m.PessoaID, m.ProdutoID), ?, ?, ?, m.PessoaID, m.ProdutoID, %1, %2, 0, 0, %3, %4 FROM ("
            "SELECT PessoaID, ProdutoID, Saldo AS Base, 0 AS Comprados, 0 AS Vendidos, 0 AS Acertados FROM "
            "SaldoProdutoTerceiro WHERE UnidadeOperacionalID = ? AND MesFechamento >= ? AND MesFechamento < ? AND "
            "ProdutoID IN %5 AND PessoaID IN %6 "
            "UNION ALL SELECT t.PessoaID, e.ProdutoID, 0, CASE WHEN t.SensoID = 1 THEN e.Quantidade ELSE 0 END, "
            "CASE WHEN t.SensoID = 2 THEN e.Quantidade ELSE 0 END, 0 %7 "
            "UNION ALL SELECT PessoaID, ProdutoID, 0, 0, 0, Quantidade %8) m GROUP BY m.PessoaID, m.ProdutoID "
            "HAVING %9")
            .arg(soma.arg(QLatin1String("Comprados")), soma.arg(QLatin1String("Vendidos")),
                 soma.arg(QLatin1String("Acertados")), saldo, produtos, fornecedores, movimentos, acertos, algum);
    const QVariantList par = QVariantList{unidade, plCentroCusto, inicio, unidade, mes, inicio} + janela + janela;
    const auto escrever = [piPermissao](const QString& comando, const QVariantList& valores) {
        return gfExecutarSQL(comando, piPermissao, false, valores) == kSqlExecutado;
    };
    // A clash of keys (a server database without the desktop lock) reads the highest key again.
    int r = kSqlChaveDuplicada;
    for (int tentativa = 0; tentativa < 3 && r == kSqlChaveDuplicada; ++tentativa)
        r = gfExecutarSQL(sql, piPermissao, false, par);
    return r == kSqlExecutado
           && escrever(QStringLiteral("UPDATE EstoqueTerceiro SET DataFechamento = ? WHERE EstoqueTerceiroID IN "
                                      "(SELECT e.EstoqueTerceiroID ")
                           + movimentos + QLatin1Char(')'),
                       QVariantList{inicio} + janela)
           && escrever(QStringLiteral("UPDATE AcertoEstoqueTerceiro SET DataFechamento = ? WHERE "
                                      "AcertoEstoqueTerceiroID IN (SELECT AcertoEstoqueTerceiroID ")
                           + acertos + QLatin1Char(')'),
                       QVariantList{inicio} + janela);
}

QList<calc::ConsultaEstoque> calc::consultasEstoqueTerceiro(long plPessoaId, long plProdutoId, long plUnidadeId)
{
    const QDate mes = comum::ultimoMesFechado(plUnidadeId);
    const QDate inicio = inicioAberto(mes);
    const QVariantList chave{qlonglong(plProdutoId), qlonglong(plPessoaId), qlonglong(plUnidadeId)};
    QList<ConsultaEstoque> consultas;
    if (mes.isValid()) consultas << ConsultaEstoque{sqlSaldoFechado(), chave + QVariantList{mes, inicio}};
    for (const int senso : {1, 2})
        consultas << ConsultaEstoque{sqlMovimentos(mes.isValid(), false).arg(QStringLiteral("SUM(e.Quantidade)")),
                                     chave + (mes.isValid() ? QVariantList{senso, inicio} : QVariantList{senso})};
    consultas << ConsultaEstoque{QStringLiteral("SELECT SUM(Quantidade) ") + sqlAcertos(false),
                                 chave + QVariantList{inicio}};
    return consultas;
}

double gfCalcularSaldoIndTerceiro(long plPessoaId, long plProdutoId, long plGradeId, long plTransacaoId)
{
    QString sql = QStringLiteral(
        "SELECT SUM(IIf(t.SensoID = 1, tp.Quantidade, IIf(t.SensoID = 2, -tp.Quantidade, 0))) FROM (TransacaoProduto "
        "tp "
        "INNER JOIN Transacao t ON t.TransacaoID = tp.TransacaoID) INNER JOIN Natureza n ON n.NaturezaID = "
        "tp.NaturezaID "
        "WHERE tp.TransacaoID = ? AND t.PessoaID = ? AND t.UnidadeOperacionalID = ? AND tp.ProdutoID = ? "
        "AND n.ControleIndTerceiro = 1");
    QVariantList par{qlonglong(plTransacaoId), qlonglong(plPessoaId), qlonglong(calc::unidadeAtual()),
                     qlonglong(plProdutoId)};
    if (plGradeId > 0) {
        sql += QStringLiteral(" AND tp.ProdutoGradeID = ?");
        par << qlonglong(plGradeId);
    }
    return soma(sql, par);
}

double gfCalcularSaldoEntradaTerceiro(bool pbOrdem, long plTransacaoProdutoId)
{
    const QVariantList par{qlonglong(plTransacaoProdutoId)};
    const double recebido =
        soma(QStringLiteral("SELECT Quantidade FROM TransacaoProduto WHERE TransacaoProdutoID = ?"), par);
    const double usado = pbOrdem ? soma(QStringLiteral("SELECT SUM(QuantidadeUtilizar) FROM TerOrdemProdutoTerceiro "
                                                       "WHERE TransacaoProdutoID = ?"),
                                        par)
                                 : soma(QStringLiteral("SELECT SUM(QuantidadeTerceiro) FROM TerControleProdutoTerceiro "
                                                       "WHERE TransacaoProdutoEntradaID = ?"),
                                        par);
    return recebido - usado;
}

double gfSomarQuantidadeProduzidaControle(long plControleId, long plProdutoId, long plGradeId)
{
    QString sql = QStringLiteral("SELECT SUM(QuantidadeProduzida) FROM TerControleProducaoApontamento "
                                 "WHERE TerControleProducaoID = ? AND ProdutoID = ?");
    QVariantList par{qlonglong(plControleId), qlonglong(plProdutoId)};
    if (plGradeId > 0) {
        sql += QStringLiteral(" AND ProdutoGradeID = ?");
        par << qlonglong(plGradeId);
    }
    return soma(sql, par);
}

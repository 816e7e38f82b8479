#include "calc/saldos_conta.h"

#include "calc/consultas.h"
#include "calc/saldos_fechamento.h"
#include "common/formatacao.h"
#include "common/nulos.h"

#include <QVariantList>

namespace {

double somaSaldosConta(const QString& sql, const QVariantList& par)
{
    return gfTratarNuloNumero(calc::primeiroValor(sql, par));
}

QVariant unidade()
{
    return qlonglong(calc::unidadeAtual());
}

// Settled receipts minus payments through cash boxes or bank accounts, transfers left out.
double movimentoLiquidado(const QString& coluna, long conta, const QDate& inicio, const QDate& fimExclusivo)
{
    QString sql = QStringLiteral("SELECT SUM(lb.ValorTotalBaixa) FROM LancamentoBaixas lb INNER JOIN Lancamento l "
                                 "ON l.LancamentoID = lb.LancamentoID WHERE l.SensoLancamentoID = ? "
                                 "AND l.UnidadeOperacionalID = ? AND lb.DataBaixa >= ? AND lb.DataBaixa < ?");
    QVariantList base{unidade(), inicio, fimExclusivo};
    if (conta != 0) {
        sql += QStringLiteral(" AND lb.%1 = ?").arg(coluna);
        base << qlonglong(conta);
    } else {
        sql += QStringLiteral(" AND lb.%1 IS NOT NULL").arg(coluna);
    }
    return somaSaldosConta(sql, QVariantList{1} + base) - somaSaldosConta(sql, QVariantList{2} + base);
}

// A settled title is already in the balances and a cancelled one will never move money: neither is
// forecast.
double previsao(int senso, const QDate& inicio, const QDate& fim, const QString& condicaoConta, const QVariantList& conta)
{
    return somaSaldosConta(QStringLiteral(
                               "SELECT SUM(ValorOriginal) FROM Lancamento WHERE SensoLancamentoID = ? "
                               "AND UnidadeOperacionalID = ? AND DataVencimento >= ? AND DataVencimento < ? "
                               "AND (SituacaoID IS NULL OR SituacaoID NOT IN (6, 13)) AND ")
                               + condicaoConta,
                           QVariantList{senso, unidade(), inicio, fim} + conta);
}

double previsaoConta(int senso, const QDate& inicio, const QDate& fim, long caixa, long conta)
{
    if (caixa > 0)
        return previsao(senso, inicio, fim, QStringLiteral("ContaCaixaID = ?"), {qlonglong(caixa)});
    return previsao(senso, inicio, fim, QStringLiteral("ContaMovimentoID = ?"), {qlonglong(conta)});
}

const QString kSemConta = QStringLiteral("ContaCaixaID IS NULL AND ContaMovimentoID IS NULL");

} // namespace

namespace calc {

double movimentoConta(long plContaCaixaId, long plContaMovimentoId, const QDate& pdtDesde, const QDate& pdtAte,
                      double* pdEntradas, double* pdSaidas)
{
    QString sql = QStringLiteral("SELECT SUM(lb.ValorTotalBaixa) FROM LancamentoBaixas lb INNER JOIN Lancamento l "
                                 "ON l.LancamentoID = lb.LancamentoID WHERE l.SensoLancamentoID IN (%1) "
                                 "AND l.UnidadeOperacionalID = ? AND lb.DataBaixa < ?");
    QVariantList par{unidade(), pdtAte};
    if (plContaCaixaId > 0) {
        sql += QStringLiteral(" AND lb.ContaCaixaID = ?");
        par << qlonglong(plContaCaixaId);
    } else {
        sql += QStringLiteral(" AND lb.ContaMovimentoID = ?");
        par << qlonglong(plContaMovimentoId);
    }
    if (pdtDesde.isValid()) {
        sql += QStringLiteral(" AND lb.DataBaixa >= ?");
        par << pdtDesde;
    }
    const double entradas = somaSaldosConta(sql.arg(QStringLiteral("1, 5")), par);
    const double saidas = somaSaldosConta(sql.arg(QStringLiteral("2, 4")), par);
    if (pdEntradas)
        *pdEntradas = entradas;
    if (pdSaidas)
        *pdSaidas = saidas;
    return entradas - saidas;
}

} // namespace calc

double gfCalcularSaldoConta(QDate& pdtData, long plContaCaixaId, long plContaMovimentoId)
{
    QDate fim = pdtData.addDays(-1);
    QDate inicial;
    double saldoInicial = 0;
    gfPegarSaldoInicialConta(plContaCaixaId, plContaMovimentoId, inicial, saldoInicial);
    if (inicial.isValid() && fim <= inicial)
        fim = inicial;
    pdtData = fim;
    // Settlements of the opening day are in the opening balance.
    const QDate desde = inicial.isValid() ? inicial.addDays(1) : QDate();
    const double movimento = calc::movimentoConta(plContaCaixaId, plContaMovimentoId, desde, fim.addDays(1));
    return gfArredondar(saldoInicial + movimento, 2);
}

double gfCalcularMovimentoCaixas(const QDate& pdtInicio, const QDate& pdtFim, long plContaCaixaId)
{
    return movimentoLiquidado(QStringLiteral("ContaCaixaID"), plContaCaixaId, pdtInicio, pdtFim);
}

double gfCalcularMovimentoBancos(const QDate& pdtInicio, const QDate& pdtFim, long plContaMovimentoId)
{
    return movimentoLiquidado(QStringLiteral("ContaMovimentoID"), plContaMovimentoId, pdtInicio, pdtFim.addDays(1));
}

double gfSomarPrevisaoEntradasConta(const QDate& pdtInicio, const QDate& pdtFim, long plContaCaixaId,
                                    long plContaMovimentoId)
{
    return previsaoConta(1, pdtInicio, pdtFim, plContaCaixaId, plContaMovimentoId);
}

double gfSomarPrevisaoSaidasConta(const QDate& pdtInicio, const QDate& pdtFim, long plContaCaixaId,
                                  long plContaMovimentoId)
{
    return previsaoConta(2, pdtInicio, pdtFim, plContaCaixaId, plContaMovimentoId);
}

double gfSomarPrevisaoEntradasSemConta(const QDate& pdtInicio, const QDate& pdtFim)
{
    return previsao(1, pdtInicio, pdtFim, kSemConta, {});
}

double gfSomarPrevisaoSaidasSemConta(const QDate& pdtInicio, const QDate& pdtFim)
{
    return previsao(2, pdtInicio, pdtFim, kSemConta, {});
}

double gfSomarBaixasLancamento(long plLancamentoId)
{
    return gfArredondar(
        somaSaldosConta(QStringLiteral("SELECT SUM(ValorOriginalBaixa) FROM LancamentoBaixas WHERE LancamentoID = ?"),
                        {qlonglong(plLancamentoId)}),
        2);
}

double gfSomarDespesasCentroCusto(long plCentroCustoId, const QDate& pdtInicio, const QDate& pdtFim,
                                  bool pbSemCancelados)
{
    QString sql = QStringLiteral("SELECT SUM(ValorOriginal) FROM Lancamento WHERE SensoLancamentoID = 2 "
                                 "AND CentroCustoID = ? AND UnidadeOperacionalID = ? AND DataVencimento >= ? "
                                 "AND DataVencimento < ?");
    if (pbSemCancelados) sql += QStringLiteral(" AND (SituacaoID IS NULL OR SituacaoID <> 13)");
    return somaSaldosConta(sql, {qlonglong(plCentroCustoId), unidade(), pdtInicio, pdtFim.addDays(1)});
}

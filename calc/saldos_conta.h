#pragma once
// Sums over the financial titles (Lancamento) and their settlements (LancamentoBaixas) of the
// current operating unit: account balances, settled and due amounts, cost-centre expenses.
// Receivables (1) and incoming transfers (5) are money in; payables (2) and outgoing transfers (4)
// money out.
#include <QDate>

// Balance of a cash box (plContaCaixaId > 0) or else of a bank account at the end of the day
// before pdtData, rounded to 2 decimals: the opening balance plus the settlements through the
// account dated after the opening date. pdtData receives the day used: the day before, or the
// opening date when that is not earlier.
double gfCalcularSaldoConta(QDate& pdtData, long plContaCaixaId, long plContaMovimentoId);

// Settled receipts minus payments (transfers left out) through one cash box, or every cash box
// when 0, from pdtInicio up to the day before pdtFim.
double gfCalcularMovimentoCaixas(const QDate& pdtInicio, const QDate& pdtFim, long plContaCaixaId);
// The same for bank accounts, pdtFim included.
double gfCalcularMovimentoBancos(const QDate& pdtInicio, const QDate& pdtFim, long plContaMovimentoId);

// ValorOriginal of the titles due from pdtInicio up to the day before pdtFim: tied to the cash
// box (when its id is above 0) or to the bank account, or tied to neither; settled (6) and
// cancelled (13) titles left out.
double gfSomarPrevisaoEntradasConta(const QDate& pdtInicio, const QDate& pdtFim, long plContaCaixaId,
                                    long plContaMovimentoId);
double gfSomarPrevisaoSaidasConta(const QDate& pdtInicio, const QDate& pdtFim, long plContaCaixaId,
                                  long plContaMovimentoId);
double gfSomarPrevisaoEntradasSemConta(const QDate& pdtInicio, const QDate& pdtFim);
double gfSomarPrevisaoSaidasSemConta(const QDate& pdtInicio, const QDate& pdtFim);

// Amount of the title's value already settled, rounded to 2 decimals.
double gfSomarBaixasLancamento(long plLancamentoId);
// Payables of the cost centre due from pdtInicio to pdtFim, both included, in any
// situation; without the cancelled ones (13) when pbSemCancelados.
double gfSomarDespesasCentroCusto(long plCentroCustoId, const QDate& pdtInicio, const QDate& pdtFim,
                                  bool pbSemCancelados = false);

namespace calc {
// Money in minus money out of the settlements through the account (a cash box when plContaCaixaId
// > 0) of titles of the unit, dated from pdtDesde (included, no limit when invalid) to before pdtAte.
double movimentoConta(long plContaCaixaId, long plContaMovimentoId, const QDate& pdtDesde, const QDate& pdtAte,
                      double* pdEntradas = nullptr, double* pdSaidas = nullptr);
} // namespace calc

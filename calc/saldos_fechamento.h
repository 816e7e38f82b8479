#pragma once
// Month-closing figures of cash boxes, bank accounts and chart-of-accounts entries in the current
// operating unit, and the opening balance of an account.
//
// The month closed is the one after pdtUltimoMesFechado. Each settlement (LancamentoBaixas) counts
// in the month of its own date, through the account it was made into: receivables and incoming
// transfers as entries, payables and outgoing transfers as exits, as the account balances count
// them. The settlements counted and their titles are stamped DataFechamento = the month's first
// day; a stamp that fails throws after the write routine's message, so the closing's transaction
// is undone.
#include <QDate>
#include <QHash>

// The cash box's balance at the close of the month: the previous month's snapshot or, without one,
// the account balance before the month, plus the month's entries minus its exits (settlements on
// or before the opening date never count); pdSaldoAnterior receives that base.
double gfFecharSaldoContaCaixa(long plContaCaixaId, const QDate& pdtUltimoMesFechado, double& pdEntradas,
                               double& pdSaidas, double& pdSaldoAnterior);
double gfFecharSaldoPlanoConta(long plPlanoContaId, const QDate& pdtUltimoMesFechado, double& pdEntradas,
                               double& pdSaidas);
// The bank account's balance at the close of the month: the previous month's snapshot or, without
// one, the account balance before the month (opening balance and earlier settlements), plus the
// month's entries minus its exits. Settlements on or before the opening date never count.
double gfFecharSaldoContaMovimento(long plContaMovimentoId, const QDate& pdtUltimoMesFechado, double& pdEntradas,
                                   double& pdSaidas);

// Opening date (invalid when none) and balance of a cash box (plContaCaixaId > 0) or else a bank account.
void gfPegarSaldoInicialConta(long plContaCaixaId, long plContaMovimentoId, QDate& pdtData, double& pdSaldo);

namespace calc {

// What a month's snapshot row of an account holds.
struct SaldoFechamento {
    double entradas = 0;
    double saidas = 0;
    double saldo = 0;
};

// The closing of every chart-of-accounts entry, bank account and cash box at once, by register and
// key: the figures and stamps the single routines above give and write for each, from one pass
// over the month's settlements instead of a few statements per account.
struct SaldosFechamentoContas {
    QHash<long, SaldoFechamento> planos;
    QHash<long, SaldoFechamento> bancos;
    QHash<long, SaldoFechamento> caixas;
};
SaldosFechamentoContas fecharSaldosContas(const QDate& pdtUltimoMesFechado);

} // namespace calc

#pragma once
// The movement of one cash box or bank account over a period: the balance before it, every
// settlement of the current unit's titles through the account in the period with the running
// balance after each, the totals, and the reconciliation flag of the titles. It reads the rows
// the account balance reads (gfCalcularSaldoConta), so its last balance is the account's
// balance at the end of the period.
#include "common/gravacao.h"
#include "treasury/lancamento_caixa.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tesouraria {

struct LinhaMovimento {
    long lancamentoId = 0;
    long contrapartida = 0; // LancamentoContrapartida; 0 when Null
    QDate data;
    QString historico;
    bool entrada = true; // "E", else "S"
    double valor = 0;
    double saldo = 0; // after the line
    bool conciliado = false;
};

struct MovimentoConta {
    double anterior = 0;
    double entradas = 0;
    double saidas = 0;
    double atual = 0;
    QList<LinhaMovimento> linhas;
    QString chaves() const; // the listed titles joined with commas, "0" for none
};

// pdtInicio and pdtFim both included.
MovimentoConta gfMontarMovimentoConta(const ContaFinanceira& pcConta, const QDate& pdtInicio, const QDate& pdtFim);

// Conciliado = 1 (pbConciliar) or 0 on the current unit's titles among the keys; none writes nothing.
comum::Resultado gfConciliarLancamentos(const QList<long>& plChaves, bool pbConciliar, qint16 piPermissao);

} // namespace tesouraria

#pragma once
// A client's credit limit in the current operating unit: the limit and block flag kept
// on the party, the receivables still to fall due (5) and those overdue (3). The
// credit-limit window and the transaction form read the same figures from here.
#include "common/gravacao.h"

#include <QString>

namespace contas {

struct SituacaoCredito {
    bool encontrado = false; // the party exists
    double limite = 0;
    bool bloquear = false;
    double aVencer = 0;
    double emAtraso = 0;
};

SituacaoCredito lerSituacaoCredito(long plPessoaId);

// Limit − (to fall due + overdue), to the cent.
double creditoDisponivel(double pdLimite, double pdAVencer, double pdEmAtraso);

// Stores the limit (to the cent) and the block flag of the party.
int gravarLimiteCredito(long plPessoaId, double pdLimite, bool pbBloquear, qint16 piPermissao);

} // namespace contas

// The refusal of a sale when the block flag is set and less than 1,00 of credit is
// left, in the error box. A save checks it inside its transaction (it sees the
// installments just written) and answers it; the window shows it after the rollback.
comum::Resultado recusaLimiteCredito(long plPessoaId);

// The same for a window: true when refused, the reason shown (inside a save, once it is over).
bool mfSaldoLimiteCredito(long plPessoaId);

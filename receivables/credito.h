#pragma once
// A client's credit limit in the current operating unit: the limit and block flag kept
// on the party, the receivables still to fall due (5) and those overdue (3). The
// credit-limit window and the transaction form read the same figures from here.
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

// True when the sale must be refused: the block flag is set and less than 1,00 of
// credit is left; then the reason was shown.
bool mfSaldoLimiteCredito(long plPessoaId);

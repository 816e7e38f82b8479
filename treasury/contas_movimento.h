#pragma once
// Rules of the bank-account register that depend on the bank.
#include <QString>

namespace tesouraria {

struct LimitesNumeroConta {
    int minimo = 1;
    int maximo = 10;
};

// Current accounts at bank 341 have exactly 5 digits; at any other bank 1 to 10.
LimitesNumeroConta gfLimitesNumeroConta(const QString& psNumeroBanco);
// "Conta deve conter no mínimo N e no máximo M dígitos."
QString gfMensagemTamanhoConta(const LimitesNumeroConta& pLimites);

// The number of a bank party (its Codigo, the party holding a PessoaBanco row);
// empty when there is none.
QString gfPegarNumeroBanco(long plBancoID);

} // namespace tesouraria

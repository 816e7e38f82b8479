#pragma once
// Rules of the bank-account register that depend on the bank.
#include <QString>

#include <span>

namespace tesouraria {

// What the register and the bank's own codes and files know of its current accounts. Every
// bank with a rule of its own is one entry in contas_movimento.cpp; the collection's entry of
// a bank (collection/bancos_cobranca.cpp) extends this one.
struct BancoConta {
    QString numero;       // "341"
    int larguraConta = 0; // digits of the account in the bank's codes and files
    // The register asks for exactly larguraConta digits; at the other banks 1 to 10.
    bool contaDeLarguraFixa = false;
    // The bank's remittance carries the code it gave the company, so an account with a
    // remittance model must have one.
    bool remessaExigeCodigoEmpresa = false;
};

// The entry of that number (spaces around it ignored); null for a bank with no rule of its own.
const BancoConta* gfBancoConta(const QString& psNumeroBanco);
std::span<const BancoConta> gfBancosConta();

struct LimitesNumeroConta {
    int minimo = 1;
    int maximo = 10;
};

// Exactly the bank's width where it is fixed (5 digits at 341); 1 to 10 elsewhere.
LimitesNumeroConta gfLimitesNumeroConta(const QString& psNumeroBanco);
// "Conta deve conter no mínimo N e no máximo M dígitos."
QString gfMensagemTamanhoConta(const LimitesNumeroConta& pLimites);
// Whether an account at that bank with a remittance model needs the company's code (237).
bool gfRemessaExigeCodigoEmpresa(const QString& psNumeroBanco);

// The number of a bank party (its Codigo, the party holding a PessoaBanco row);
// empty when there is none.
QString gfPegarNumeroBanco(long plBancoID);

} // namespace tesouraria

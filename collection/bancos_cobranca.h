#pragma once
// Every bank the slips and the remittance serve, each described once: its check digit, the
// portfolios it issues, the width of the nosso número and its digit, the free field, how the
// beneficiary's agency prints, and its CNAB 400 records. Its number, the account's width and
// whether its remittance needs the company's code are its account entry in
// treasury/contas_movimento.cpp, which the account register below this layer reads too; the
// entry here extends that one. Nothing here reads a table.
#include "treasury/contas_movimento.h"

#include <QString>
#include <QStringList>

#include <span>

namespace cobranca {

struct RemessaCnab;
struct TituloCnab;

// The slip's fields, already zero-filled to the bank's widths.
struct CamposCodigo {
    QString carteira, agencia, conta, digitoConta, nossoNumero, digitoNossoNumero;
};

// What only the slips and the remittance know of a bank.
struct RegrasCobranca {
    QString digito;        // "7", printed beside the number
    QStringList carteiras; // issued on slips and registered by the remittance
    int larguraNossoNumero = 0;
    // The account digit travels in the code, so one that does not check is refused.
    bool digitoContaNoCodigo = false;
    QString aceiteSim, aceiteNao;
    // The nosso número's digit from the texts as stored; empty when they are not digits.
    QString (*digitoNossoNumero)(const QString& carteira, const QString& agencia, const QString& conta,
                                 const QString& nossoNumero) = nullptr;
    QString (*campoLivre)(const CamposCodigo&) = nullptr; // 25 digits
    QString (*agenciaCedente)(const QString& agencia, const QString& digitoAgencia, const QString& conta,
                              const QString& digitoConta) = nullptr;
    // The agency's digits in the remittance (the account's are larguraConta).
    int larguraAgenciaRemessa = 0;
    // The remittance: its header, and the records of one title, numbered from the sequence given;
    // a value a field cannot hold is put in erro and nothing of the record may be written.
    QString (*cabecalhoRemessa)(const RemessaCnab&, int sequencia, QString& erro) = nullptr;
    QStringList (*detalhesRemessa)(const RemessaCnab&, const TituloCnab&, int sequencia, QString& erro) = nullptr;
};

struct BancoCobranca : tesouraria::BancoConta, RegrasCobranca {
    bool temRemessa() const { return cabecalhoRemessa && detalhesRemessa; }
};

// The bank of that number; null for a bank the system does not serve.
const BancoCobranca* gfBancoCobranca(const QString& psNumero);
std::span<const BancoCobranca* const> gfBancosCobranca();
// The numbers of the banks with a remittance, as a sentence names them: "341 e 237".
QString gfNumerosBancosComRemessa();

} // namespace cobranca

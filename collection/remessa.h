#pragma once
// What the remittance screen reads: the account's collection data and the bank-slip titles
// of a period. No remittance file is written: the system defines no layout for one.
#include <QDate>
#include <QList>
#include <QString>

namespace cobranca {

inline const QString kRemessaNaoGerada =
    QStringLiteral("Nenhum arquivo remessa foi gerado: o sistema ainda não gera o arquivo no leiaute do banco.");

struct DadosContaRemessa {
    long bancoID = 0;
    QString banco; // upper case
    QString agencia, digitoAgencia, conta, digitoConta, codigoEmpresa, modeloRemessa;
};
DadosContaRemessa gfLerContaRemessa(long plContaMovimentoID);

struct TituloRemessa {
    long lancamentoID = 0;
    QString cliente; // upper case
    QString cpfCnpj; // punctuated
    QDate emissao, vencimento;
    double valor = 0;
};
// The current unit's receivable bank-slip titles due from pdInicial through pdFinal.
QList<TituloRemessa> gfListarTitulosRemessa(const QDate& pdInicial, const QDate& pdFinal);

} // namespace cobranca

#pragma once
// Finding stored transactions again: the transaction history lookup (a period and a party of
// one class, within one direction and kind of the current unit), the access-key search of the
// transaction form, and the party's latest purchases shown while a transaction is entered.
#include "transactions/venda.h"

#include <QDate>
#include <QList>
#include <QString>

namespace transacoes {

// Party classes the lookup filters by.
inline constexpr long kClasseCliente = 1, kClasseVendedor = 2, kClasseFornecedor = 4, kClasseTransportador = 6;

struct FiltroHistorico {
    long senso = kSaida;
    long tipoTransacao = 0;
    QDate inicio; // invalid: no lower bound
    QDate fim;    // invalid: no upper bound
    long classe = 0;
    long pessoaId = 0;
    bool naturezaTerceiros = false; // only natures that control industrialisation for third parties
};

struct LinhaHistorico {
    long transacaoId = 0;
    QDate data;
    QString cliente;
    QString vendedor;
    QString numeroNota;
    QString condicao;
    double total = 0;
};

// The transactions of the filter in the current unit with a nature and a seller, newest first,
// then by the party's name. The invoice number is the supplier's for entries, else the own
// invoice's, else the manual number in the unit's invoice-number format.
QList<LinhaHistorico> msMontarGridVenda(const FiltroHistorico& f);

// The hidden sort keys of the date and of the total.
QString chaveOrdemData(const QDate& d);
QString chaveOrdemValor(double pdValor);

// The manual invoice number in the unit's format ("000000": 123 becomes "000123").
QString numeroNotaManualFormatado(const QString& psNumero);

// One item line of the party's latest transactions.
struct ItemHistoricoPessoa {
    long transacaoId = 0;
    QString numeroNota;
    double totalTransacao = 0;
    QDate data;
    QString descricao;
    double quantidade = 0;
    double valorUnitario = 0;
};

// The items of the party's piQuantidade latest transactions (highest keys, any kind), the
// transaction plExcluida left out, newest first. A count below 1 lists nothing.
QList<ItemHistoricoPessoa> lerHistoricoPessoa(long plPessoaId, long plExcluida, int piQuantidade);

} // namespace transacoes

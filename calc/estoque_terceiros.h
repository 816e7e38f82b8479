#pragma once
// Own goods held by third parties (EstoqueTerceiro, AcertoEstoqueTerceiro, monthly snapshot in
// SaldoProdutoTerceiro) and balances of customers' goods processed by the company.
#include "calc/estoque.h"

#include <QDate>
#include <QHash>

// Quantity of the product held by the party: the snapshot of the last closed month plus what was
// sent minus what came back plus adjustments since. Without pbFechamento the unit's last closed
// month is read into pdtUltimoMesFechado (left as passed when the unit has none). With it, only
// the month after pdtUltimoMesFechado counts and the rows counted are stamped closed with that
// month's first day. pdProduzidos and pdGastos are always 0. The screens' form with the
// label is in calc/telas/estoque_rotulo.h.
double gfCalcularEstoqueTerceiro(long plPessoaId, bool pbFechamento, long plProdutoId, double& pdEntradas,
                                 double& pdSaidas, double& pdProduzidos, double& pdGastos, QDate& pdtUltimoMesFechado,
                                 double& pdAcertados);

// The same quantity on pdtData from the whole history: movements up to the day, adjustments
// dated before it.
double gfCalcularEstoqueTerceiroAteData(long plPessoaId, long plProdutoId, const QDate& pdtData);

// Customer goods of one transaction: its lines of the product (and grid when > 0) under natures
// that carry customers' goods, positive for an entry and negative for an exit.
double gfCalcularSaldoIndTerceiro(long plPessoaId, long plProdutoId, long plGradeId, long plTransacaoId);
// An entry line's quantity less what orders allotted (pbOrdem) or controls used from it.
double gfCalcularSaldoEntradaTerceiro(bool pbOrdem, long plTransacaoProdutoId);
// Quantity produced in a production control's appointments for the product (and grid when > 0).
double gfSomarQuantidadeProduzidaControle(long plControleId, long plProdutoId, long plGradeId);

namespace calc {
// The parties whose goods the month closing follows, p their Pessoa row: suppliers with a
// PessoaCliente row, which the snapshot's party column refers to.
inline const QString ksFornecedoresEstoqueTerceiro =
    QStringLiteral("FROM (Pessoa p INNER JOIN Pessoa_ClassePessoa c ON c.PessoaID = p.PessoaID) INNER JOIN "
                   "PessoaCliente pc ON pc.PessoaID = p.PessoaID WHERE c.ClassePessoaID = 4");

// gfCalcularEstoqueTerceiroAteData(plPessoaId, produto, pdtData) of every product the party
// holds or held, by its key, from one statement: for a report over every product. A product
// without rows has no entry (its quantity is 0).
QHash<long, double> estoquesTerceiroAteData(long plPessoaId, const QDate& pdtData);

// The month after pdtUltimoMesFechado closed for every supplier above and every product in one
// statement: the figures gfCalcularEstoqueTerceiro gives in closing mode, rounded to two places,
// written to SaldoProdutoTerceiro for the month (key, unit, plCentroCusto), and the counted rows
// stamped. Only a pair whose balance or one of the month's figures is not zero gets a row: a
// missing row reads as a balance of zero, as its readers take it. Writes through gfExecutarSQL
// with piPermissao; false when a write failed.
bool gfGravarSaldosTerceirosFechamento(const QDate& pdtUltimoMesFechado, qlonglong plCentroCusto, qint16 piPermissao);

// The statements of gfCalcularEstoqueTerceiro without closing, as it sends them: the snapshot
// of the last closed month (when the unit has one), the sums of each sense and the adjustments.
// For reading their plans.
QList<ConsultaEstoque> consultasEstoqueTerceiro(long plPessoaId, long plProdutoId, long plUnidadeId);
} // namespace calc

#pragma once
// The buyer's credits of a discount operation: each is a settled receivable of the unit
// linked to the operation (TitulosNegociadosID and PagamentoDesconto) with one settlement
// row on the cash box or bank account that received the money, so the movement and the
// balances of the account count it. Each save is one transaction.
#include "common/gravacao.h"
#include "treasury/lancamento_caixa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tesouraria {

struct TotaisOperacaoDesconto {
    double titulos = 0;  // ValorTitulosNegociados
    double desconto = 0; // ValorDesconto
    double liquido = 0;  // ValorLiquido, the net to credit
};

struct CreditoDesconto {
    long id = 0; // the loaded credit title; 0 for a new credit
    long operacao = 0;
    long compradorId = 0;
    long centroCustoId = 0;
    ContaFinanceira conta;
    long situacaoId = 6;
    long tipoLancamentoId = 0;
    QString textoTipo;
    QDate data; // the credit date
    QString numeroDocumento;
    QString historico;
    double valor = 0;
    QString descricaoConta; // as the list shows it
};

inline const QString ksContaDeveSerSelecionada = QStringLiteral("Conta deve ser selecionada.");
inline const QString ksRecebidoNegativo = QStringLiteral("O campo \"Recebido\" não pode ser negativo.");
inline const QString ksCreditadoMaiorQueLiquido =
    QStringLiteral("Valor creditado é maior do que o valor a creditar. Deseja Continuar?");

// The operation of the current unit; nullopt when there is none.
std::optional<TotaisOperacaoDesconto> gfTotaisOperacaoDesconto(long plOperacao);

// The operation's credits in key order.
QList<CreditoDesconto> gfListarCreditosDesconto(long plOperacao);
// Sum of the credits' values, to the cent.
double gfSomaCreditos(const QList<CreditoDesconto>& plCreditos);
// True when the credited sum passes the net to credit, compared to the cent.
bool gfCreditoExcedeLiquido(double pdCreditado, double pdACreditar);

// A credit of the current unit with its settlement's account.
std::optional<CreditoDesconto> gfCarregarCreditoDesconto(long plLancamentoId);

// Inserts (id 0; id then holds the key) or rewrites the credit and its settlement row; a
// value below zero is refused.
comum::Resultado gfGravarCreditoDesconto(CreditoDesconto& c, qint16 piPermissao);
// Deletes a credit of the operation: its settlement rows, then its title.
comum::Resultado gfExcluirCreditoDesconto(long plLancamentoId, qint16 piPermissao);

} // namespace tesouraria

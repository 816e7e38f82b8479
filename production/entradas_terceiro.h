#pragma once
// The goods customers sent in to be processed: entry lines under a nature that carries customers'
// goods (ControleIndTerceiro, entry sense, kind 5 or 6) of the current unit, each with what orders
// allotted from it and what appointments consumed from it. Every screen and run of the processing
// reads the balances through entradasTerceiro, so they agree.
#include <QDate>
#include <QList>
#include <QString>

namespace industrializacao {

struct EntradaTerceiro {
    long transacaoProdutoId = 0;
    long transacaoId = 0;
    long pessoaId = 0;
    QString nomePessoa{};
    QDate data{};
    QString notaFiscal{}; // NumeroNotaFiscalTerceiro, empty when Null
    QString pedido{};     // Transacao.NumeroPedido, empty when Null
    long produtoId = 0;
    long gradeId = 0; // 0 without a grid variant
    QString codigo{}, descricao{}, gradeCodigo{}, gradeDescricao{}, unidade{};
    double recebido = 0;
    double valorUnitario = 0;
    double alocado = 0;   // sum of the allotments of every order
    double consumido = 0; // sum of the consumption of every appointment
    long ordemId = 0;     // the first order that allots the line, 0 when none
    QDate previsao{};     // that order's planned end

    // Still free for orders (not clamped).
    double saldoAlocacao() const { return recebido - alocado; }
    // Not yet used by production (not clamped).
    double saldoConsumo() const { return recebido - consumido; }
    // What a new allotment may still take: consumption is drawn from allotted goods, so the larger
    // of the two uses bounds it.
    double saldoLivre() const { return recebido - (alocado > consumido ? alocado : consumido); }
};

struct FiltroEntradas {
    long pessoaId = 0;           // > 0: that customer's transactions only
    QDate inicio{}, fim{};       // entry dates, both inclusive; invalid: no bound
    long transacaoProdutoId = 0; // > 0: that line only
};

// The lines in entry date order (then transaction and line).
QList<EntradaTerceiro> entradasTerceiro(const FiltroEntradas& f);
// One line, or an empty one (transacaoProdutoId 0) when it is not a customer-goods line of the unit.
EntradaTerceiro entradaTerceiro(long plTransacaoProdutoId);

// The movement of one product in a customer's transactions over a period.
struct LinhaMovimento {
    QDate data{};
    QString notaFiscal{};
    double entrada = 0, saida = 0, saldo = 0;
};
struct MovimentoClienteProduto {
    double saldoInicial = 0;      // up to the day before the period, in the current unit
    QList<LinhaMovimento> linhas; // in date order, entries of a day before its exits
};
MovimentoClienteProduto movimentoClienteProduto(long plPessoaId, long plProdutoId, long plGradeId,
                                                const QDate& pdtInicio, const QDate& pdtFim);

// What a customer's goods stand at on the evening of a base date, one row per product and variant
// the customer sent in up to then, ordered by code; rows whose stock is 0 are left out.
struct EstoqueCliente {
    long produtoId = 0, gradeId = 0;
    QString codigo{}, gradeCodigo{}, descricao{}, gradeDescricao{};
    double saldo = 0;
};
QList<EstoqueCliente> estoqueCliente(long plPessoaId, const QDate& pdtBase);

} // namespace industrializacao

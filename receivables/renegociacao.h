#pragma once
// Renegotiation of a client's open and overdue receivables: the fine and daily interest
// of each title on a base date, the totals of the chosen titles less a discount, and
// their replacement by new installments of a payment condition (TituloUnificado). The
// replaced titles stay in status 12 pointing to the renegotiation; the fine and interest
// and the discount are booked as two settled entries. Generation and deletion are each
// one transaction; a renegotiation whose new installments hold a payment stays.
#include "calc/parcelas.h"
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace contas {

// The interest (per day) and fine rates of the payment condition, to the cent; false,
// the outputs untouched, when the condition has no row.
bool gfPegarJurosMultaCondicao(long plCondicaoPagamentoId, double& pdJuros, double& pdMulta);

// One title of the renegotiation grid with its delay charges on the base date.
struct TituloRenegociado {
    long lancamentoId = 0;
    QString numeroDocumento;
    QDate vencimento;
    double saldo = 0; // ValorOriginalSaldo
    double percentualMulta = 0;
    double percentualJuros = 0; // per day late
    int dias = 0;
    double valorMulta = 0; // to the cent
    double valorJuros = 0;
    double valorTotal = 0;
};

// Days late (0 or more) and the fine and interest they bring; none without delay.
TituloRenegociado calcularAtraso(TituloRenegociado pdTitulo, const QDate& pdtBase);

struct TaxasPadrao {
    double multa = 0;
    double juros = 0;
};

// The client's receivables of the current unit in the statuses given ({1, 3, 5} for a new
// renegotiation; {12} with its number for a stored one), latest due date first, with the
// charges on the base date: the title's condition's rates, or the standard ones when given.
QList<TituloRenegociado> listarTitulosRenegociacao(long plPessoaId, const QList<long>& plSituacoes,
                                                   long plTituloUnificadoId, const QDate& pdtBase,
                                                   const std::optional<TaxasPadrao>& poPadrao);

struct TotaisRenegociacao {
    double titulos = 0;    // balances of the chosen titles
    double multaJuros = 0; // their fines and interest, each already to the cent
    double desconto = 0;
    double total = 0; // to receive: split into the installments
};
TotaisRenegociacao totalizarRenegociacao(const QList<TituloRenegociado>& plEscolhidos, double pdDesconto);

// The installments of the total by the payment condition, each due from the base date;
// a condition below 1 ("- Diversos") gives one installment, on the single due date when
// one is given. nullopt when the condition (above 0) has no row or no installments.
std::optional<QList<ParcelaCalculada>> parcelasRenegociacao(double pdTotal, long plCondicaoPagamentoId,
                                                            const QDate& pdtBase, const QDate& pdtVencimentoUnico = {});

struct DadosRenegociacao {
    long centroCustoId = 0;
    long tipoLancamentoId = 0;
    long condicaoPagamentoId = 0;
    long pessoaId = 0;
    QString nomePessoa;        // as the client combo shows it
    long planoAcrescimoId = 0; // 0: none
    long planoDescontoId = 0;
    QDate data;
    QDate dataBase;
    QDate dataVencimento; // the single due date; invalid when not typed
    TotaisRenegociacao totais;
    QString descricao;
    QList<long> titulos; // LancamentoID of the replaced titles
};

// "REN" + the number in five digits at least, and "-" + the installment when above 0.
QString numeroDocumentoRenegociacao(long plNumero, int piParcela = 0);

// Writes the header, the installments, the fine-and-interest and discount entries and
// marks the chosen titles 12, in one transaction. Answers the new number in plNumero.
// Refuses, writing nothing, a condition that gives no installment, a total to receive not
// above zero, and titles another workstation changed since they were listed.
comum::Resultado gerarRenegociacao(const DadosRenegociacao& pdDados, qint16 piPermissao, long* plNumero);

struct RenegociacaoCarregada {
    long numero = 0;
    QDate data;
    QDate dataBase;
    QDate dataVencimento;
    long pessoaId = 0;
    QString nomePessoa;
    QString cpfCnpj;
    long tipoPessoaId = 0;
    long centroCustoId = 0;
    long tipoLancamentoId = 0;
    long condicaoPagamentoId = 0;
    long planoAcrescimoId = 0;
    long planoDescontoId = 0;
    QString descricaoCentroCusto;
    QString descricaoTipo;
    QString descricaoCondicao;
    QString descricaoAcrescimo; // empty without an account
    QString descricaoDesconto;
    TotaisRenegociacao totais;
    QString descricao;
};
// The renegotiation of the current unit with that number.
std::optional<RenegociacaoCarregada> carregarRenegociacao(long plNumero);

// True when a new installment of the renegotiation was settled, in whole or in part, or
// went into a discount operation.
bool renegociacaoTemParcelaBaixada(long plNumero);

inline const QString ksExclusaoRenegociacaoNegada =
    QStringLiteral("Existem títulos gerados e baixados, exclusão não permitida.");

// Deletes the installments and the two entries, gives the replaced titles back as open
// (due from the working date on) or overdue, and deletes the header; one transaction.
comum::Resultado excluirRenegociacao(long plNumero, qint16 piPermissao);

// The renegotiation list: the current unit's, of one client when above 0, latest first.
struct LinhaRenegociacao {
    long numero = 0;
    QDate data;
    QString nomePessoa;
    QDate dataBase;
    double valorTotalTitulos = 0;
};
QList<LinhaRenegociacao> listarRenegociacoes(long plPessoaId);

// The installments a renegotiation generated (open, overdue or settled), by due date.
struct ParcelaGerada {
    long lancamentoId = 0;
    QString numeroDocumento;
    QString textoTipo;
    double valor = 0;
    QDate vencimento;
    QString textoSituacao;
};
QList<ParcelaGerada> listarParcelasGeradas(long plPessoaId, long plNumero);

} // namespace contas

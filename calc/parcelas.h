#pragma once
// Installments of a transaction (open receivable titles in Lancamento) or of a draft
// (PreviaTransacaoParcela), rebuilt from the document's payment condition.
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

struct CondicaoParcelas {
    int quantidadeParcelas = 0; // the down payment included
    int periodo = 0;            // days between installments
    int diasPrimeiraParcela = 0;
    bool entrada = false;
    double percentualEntrada = 0; // 0: an equal share
};

struct ParcelaCalculada {
    int numero = 0;
    QDate vencimento;
    double valor = 0;
};

// The installments of a total, each rounded to the cent, adding up to the total.
QList<ParcelaCalculada> calcularParcelas(double pdTotal, const CondicaoParcelas& c, const QDate& pdtBase);

// Results.
inline constexpr int kParcelasOk = 0;
inline constexpr int kParcelasErro = 10;

// Deletes the document's installments (titles of a transaction only with pbExcluirAntes) and
// writes new ones; refuses, deleting nothing, while a title of the transaction is settled.
int gfGerarParcelasTransacao(long plCentroCustoId, const QDate& pdtEmissao, long plDocumentoId, double pdTotal,
                             long plSenso, qint16 piPermissao, bool pbTransacao, bool pbExcluirAntes,
                             long plTipoLancamentoId = 0, long plCondicaoPagamentoId = 0, bool pbIgnorado = false,
                             long plIgnorado = 0);

// One installment with a fresh key: 0 ok, 100 error reported by gfExecutarSQL, 10 own error.
int gfInserirParcelaTransacao(const QDate& pdtEmissao, long plDocumentoId, int piNumeroParcela,
                              const QDate& pdtVencimento, double pdValor, long plTipoLancamentoId, long plPessoaId,
                              long plPlanoContaId, const QString& psDescricao, qint16 piPermissao,
                              long plCondicaoPagamentoId, bool pbTransacao, long plCentroCustoId);

// The transaction's payment condition; 1 ("- Diversos") when missing or below 1.
long gfPegarCondicaoPagamentoTransacao(long plTransacaoId);

// True when a title of the transaction was settled, in part or whole, or left the open states.
bool transacaoTemTituloBaixado(long plTransacaoId);

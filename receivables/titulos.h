#pragma once
// The financial title (Lancamento): statuses, directions, the open balance and the
// rule that moves a title between open, overdue and settled. Every writer of titles
// in this folder takes its status from here.
#include "calc/saldos_conta.h" // gfSomarBaixasLancamento

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace contas {

// SituacaoID of a title.
inline constexpr long kAtrasado = 3;
inline constexpr long kPrevisto = 5;
inline constexpr long kPago = 6;
inline constexpr long kNegociado = 10;
inline constexpr long kUnificado = 12;
inline constexpr long kCancelado = 13;

// SensoLancamentoID.
inline constexpr long kReceber = 1;
inline constexpr long kPagar = 2;

// TipoContaAcerto of the adjustment titles of a settlement.
inline constexpr long kAcertoAcrescimo = 1;
inline constexpr long kAcertoDesconto = 2;

// Document kinds the rules name.
inline constexpr long kTipoBoleto = 3;
inline constexpr long kTipoCheque = 6;

// 3 when the due date is before the working date, else 5 (calendar days).
long situacaoPorVencimento(const QDate& pdtVencimento, const QDate& pdtTrabalho);
// A new title: 6 when paid at sight, else by its due date.
long situacaoNovoTitulo(bool pbAVista, const QDate& pdtVencimento, const QDate& pdtTrabalho);
// After a settlement was recorded, changed or removed: 6 when nothing is open, 3 when
// a balance is open and overdue; otherwise a settled title reopens as 5 and any other
// status stays (nullopt: nothing to write).
std::optional<long> situacaoAposBaixa(long plSituacaoAtual, double pdSaldo, const QDate& pdtVencimento,
                                      const QDate& pdtTrabalho);
// Settled (6) and negotiated (10) titles may be neither altered nor deleted by hand.
bool tituloEditavel(long plSituacao);

// Value minus the settled sum, to the cent.
double saldoTitulo(double pdValorOriginal, double pdSomaBaixas);

// Operating unit selected in the main window.
long unidadeAtual();

// A trimmed text as a statement value: blank gives Null.
QVariant textoOuNulo(const QString& psTexto);
// An id as a statement value: 0 and below give Null.
QVariant idOuNulo(long plId);
// A party id as a statement value: only 0 gives Null, for "Consumidor Final" (-1) and the
// operating units (below -1) are parties the lists and settlements must find.
QVariant pessoaOuNulo(long plPessoaId);

// Length of the history columns (Descricao) of titles and settlements: the histories
// the program composes are cut to it.
inline constexpr int kTamanhoHistorico = 150;

} // namespace contas

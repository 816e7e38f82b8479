#pragma once
// Approval of a contract into open receivables (one Lancamento per previewed installment,
// ContratoID set) and its reproval. Receivables already billed (TransacaoID set) or settled
// stay as they are: removing them would let the next billing run bill the installment
// twice, so each rebuild keeps them and skips the installments they cover.
#include "common/gravacao.h"

#include <QDate>
#include <QString>

namespace contratos {

// What the approval takes from the screen, not from the stored header.
struct DadosAprovacao {
    long tipoLancamentoId = 0;
    long centroCustoId = 0;
    long clienteId = 0;
    QString nomeCliente; // as the client combo shows it
    QDate dataContrato;
    double figura = 0; // the typed value (work group 0) or the monthly value (1) shown on the first tab
};

inline const QString kAprovadoSemValor = QStringLiteral("Contrato para ser aprovado, deve consta seu valor.");
inline const QString kContratoAprovado = QStringLiteral("Contrato aprovado");
inline const QString kContratoNaoAprovado = QStringLiteral("Contrato não foi aprovado");
inline const QString kContratoReprovado = QStringLiteral("Contrato reprovado");
inline const QString kContratoNaoReprovado = QStringLiteral("Contrato não foi reprovado");
inline const QString kContratoBaixado = QStringLiteral(
    "Uma parcela deste contrato já foi baixada no contas a receber: o contrato não pode mais ser alterado nem "
    "excluído.");
inline const QString kContratoFaturado =
    QStringLiteral("Uma parcela deste contrato já foi faturada: o contrato não pode ser excluído.");
inline const QString kContratoComTitulos = QStringLiteral(
    "O contrato tem lançamentos no contas a receber: reprove-o no cadastro de contratos antes de alterá-lo ou "
    "excluí-lo por esta tela.");

// Once a receivable of the contract is settled, its header, situation and receivables stand:
// the refusal (in the error box), asked inside the write's transaction, since another
// workstation may settle one after this one loaded the contract.
comum::Resultado recusarContratoBaixado(long plContratoId);
// The refusal of a write that would leave the contract's receivables behind (they carry no
// foreign key to it): any receivable of the contract.
comum::Resultado recusarContratoComTitulos(long plContratoId);

// The refusal of a delete while a receivable of the contract stays (billed, or settled).
comum::Resultado recusarContratoFaturado(long plContratoId);

// Lowest payment condition of that payment type; 0 when none.
long mfPegarCondicaoPagamento(long plTipoLancamentoId);
// The service of the contract's objects (the lowest id); 0 when none.
long mfPegarServicoContrato(long plContratoId);
// The chart-of-accounts entry of the service's nature; 0 without one. psAviso receives the
// warning for a nature without an entry.
long mfPegarPlanoContaServico(long plServicoId, QString* psAviso = nullptr);

// "mm/yyyy-contract/key", the document number of a contract's receivable.
QString numeroDocumentoContrato(const QDate& pdtVencimento, long plContratoId, long plLancamentoId);

// Removes the contract's open, unbilled and unsettled receivables (inside the caller's
// transaction); 0 when it ran. One issued in a month the unit closed is refused, as any title.
int removerTitulosAbertos(long plContratoId, qint16 piPermissao);
// Removes them and writes one receivable per previewed installment not covered by a kept one
// (same due date), inside the caller's transaction; 0 when every write ran. An installment
// below zero is refused, naming "Valor Parcela".
int reconstruirTitulos(long plContratoId, const DadosAprovacao& d, qint16 piPermissao);

// Situation 8 and the receivables, in one transaction. A contract without a service (no
// objects: work group 0, group contracts) is approved with no chart-of-accounts entry.
comum::Resultado msAprovarContrato(long plContratoId, const DadosAprovacao& d, qint16 piPermissao);
// Situation 9 with the open receivables removed, in one transaction.
comum::Resultado msReprovarContrato(long plContratoId, qint16 piPermissao);

} // namespace contratos

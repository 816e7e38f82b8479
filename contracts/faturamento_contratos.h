#pragma once
// The monthly billing run of contracts (frmSerMe): the unbilled receivables of approved
// contracts that fall due in a period, each billed as one service transaction of its own
// (header, one service line per object, totals) written through the transaction document's
// saves, and the receivable tied to it.
//
// Each installment is its own database transaction: a document is written whole or not at
// all, a failure is reported with its contract and the run goes on with the next one. The
// installment is claimed inside that transaction (its TransacaoID set only while it is still
// Null), so two workstations billing the same period bill each installment once.
#include "common/gravacao.h"
#include "receivables/baixa_lote.h"

#include <QDate>
#include <QList>
#include <QString>

namespace contratos {

struct FiltroFaturamento {
    QDate inicio, fim;   // due dates, both days included
    long contratoId = 0; // 0: every contract
    long clienteId = 0;  // 0: every client
};

// One row of the list: an unbilled receivable of an approved contract of the current unit.
struct ParcelaFaturamento {
    long lancamentoId = 0;
    long contratoId = 0;
    long clienteId = 0;
    QString nomeCliente;
    QDate dataContrato;
    QDate vencimento;
    double valor = 0;
    QString numeroDocumento;
    bool enderecoComercial = false; // the client has a commercial address (type 2)
};

// The installments of the filter, by contract number, then due date.
QList<ParcelaFaturamento> msMontar(const FiltroFaturamento& f);

struct OpcoesFaturamento {
    QDate emissao;
    bool incluirNumeroContrato = false; // the receivable's document number goes to the additional data
    qint16 permissao = 0;
};

// An installment that was not billed, and why.
struct FalhaFaturamento {
    long contratoId = 0;
    QDate vencimento;
    QString motivo;
};

struct ResumoFaturamento {
    comum::Resultado resultado; // the run's message for the status bar
    QList<long> transacoes;     // written, in list order
    QList<FalhaFaturamento> falhas;
    bool interrompido = false;
};

inline const QString kFaturamentoVazio = QStringLiteral("Nenhuma parcela a faturar no período.");
inline const QString kSemEnderecoComercial = QStringLiteral("Cliente sem endereço comercial.");
inline const QString kParcelaJaFaturada = QStringLiteral("Parcela já faturada por outra estação.");

// "Atenção:\n\nServiço do Contrato n. N não possui natureza de operação.\nEsta operação foi cancelada."
QString contratoSemNatureza(long plContratoId);

// Bills the listed installments in order; pfProgresso is asked before each one and may stop
// the run (what was billed stays).
ResumoFaturamento msProcessar(const QList<ParcelaFaturamento>& plParcelas, const OpcoesFaturamento& o,
                              const contas::ProgressoLote& pfProgresso = {});
// Selects again with the filter as it stands, then bills.
ResumoFaturamento msProcessar(const FiltroFaturamento& f, const OpcoesFaturamento& o,
                              const contas::ProgressoLote& pfProgresso = {});

// Why a billing step failed, as the run's summary names it: its message and detail, or the
// database's last error.
QString motivoDaFalhaFaturamento(const comum::Resultado& r);

} // namespace contratos

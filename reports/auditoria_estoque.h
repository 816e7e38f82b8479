#pragma once
// The stock audit: every stock movement of one product in the current operating unit over a
// period, in date order, with the balance after each line, starting from the stock on the
// evening before the period. The work rows of one run are written, read and removed in one
// short transaction, so a run never shows the rows of an earlier one.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace relatorios {

struct FiltroAuditoriaEstoque {
    long produtoId = 0;
    QDate inicio;
    QDate fim;
};

// One movement as the audit lists it; origem is "Saida", "Entrada", "Produção" or "Acerto".
struct MovimentoAuditoria {
    QDate data;
    long documentoId = 0;
    QString origem;
    double entrada = 0;
    double saida = 0;
};

// The phases of the run, as lblProcessar shows them.
inline const QString ksFaseSaidas = QStringLiteral("Processando lotes de Saídas....");
inline const QString ksFaseEntradas = QStringLiteral("Processando lotes de Entradas....");
inline const QString ksFaseProduzidos = QStringLiteral("Processando lotes de Produtos Produzidos....");
inline const QString ksFaseGastos = QStringLiteral("Processando lotes de Produtos Gastos na Produção....");
inline const QString ksFaseAcertos = QStringLiteral("Processando lotes de Acertos....");
inline const QString ksFaseSaldos = QStringLiteral("Processando calculos dos saldos diários....");

// Called at the start of each phase (feitos 0) and after each of its rows.
using ProgressoAuditoria = std::function<void(const QString& fase, int feitos, int total)>;

// The movements of the five sources (exits, entries, produced, consumed, adjustments), each
// source in date order; the report orders them by date, keeping this order within a date.
QList<MovimentoAuditoria> gfLerMovimentosAuditoria(const FiltroAuditoriaEstoque& pFiltro,
                                                   const ProgressoAuditoria& pProgresso = {});

struct AuditoriaEstoque {
    comum::Resultado resultado;
    report::Dados dados;       // Data, TransacaoID, Origem, Entrada, Saida, Saldo in print order
    double estoqueInicial = 0; // the evening before the start (the stock routine)
    double estoqueFinal = 0;   // the evening of the end
};

// The two stock figures of the screen's labels, from the stock routine of the current unit.
double gfEstoqueInicialAuditoria(const FiltroAuditoriaEstoque& pFiltro);
double gfEstoqueFinalAuditoria(const FiltroAuditoriaEstoque& pFiltro);

// The whole run: the work rows of RelatorioAuditoriaEstoque under the screen's write flag.
AuditoriaEstoque msProcessar(const FiltroAuditoriaEstoque& pFiltro, qint16 piPermissao,
                             const ProgressoAuditoria& pProgresso = {});

// The design rptAuEst; gfPreencherAuditoria sets its product, period and initial-stock labels.
std::unique_ptr<report::Relatorio> gfCriarRptAuEst();
void gfPreencherAuditoria(report::Relatorio& poRelatorio, const QString& psCodigo, const QString& psDescricao,
                          const FiltroAuditoriaEstoque& pFiltro, const QString& psEstoqueInicial);

} // namespace relatorios

#pragma once
// The financial cash flow of the current operating unit for a period: the balance of its cash
// boxes and bank accounts at the end of the day before, plus what is still expected (open and
// overdue titles falling due in the period) and what was realised (settlements dated in it).
// Three layouts, each with its work table: detailed (one line per title or settlement and a
// balance line per day), summarised by chart-of-accounts entry, and in/out per date.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace relatorios {

// optTipoRelatorio's index.
enum class ModeloFluxoCaixa { Analitico = 0, Resumido = 1, EntradasSaidas = 2 };

struct FiltroFluxoCaixa {
    QString textoInicial; // dd/mm/yyyy as typed
    QString textoFinal;
    bool variosCaixas = false; // "Caixa(s)": only the cash boxes listed count in the opening balance
    QList<long> caixas;
    QString textoCaixa;
    bool variosBancos = false; // "Banco(s)"
    QList<long> bancos;
    QString textoBanco;
    bool todasUnidades = false; // titles of every unit (the opening balance stays the current unit's)

    QDate inicio() const;
    QDate fim() const;
};

// "Filtro: Período de Vencimento de <start> à <end>", with the cash-box and bank parts when
// pbComContas.
QString gfFiltroFluxoCaixa(const FiltroFluxoCaixa& pFiltro, bool pbComContas);

// Sum of the balances (gfCalcularSaldoConta) of the current unit's cash boxes and bank accounts
// at the end of the day before the start, disabled and investment accounts included.
double mfSaldoInicialResumido(const FiltroFluxoCaixa& pFiltro);

// One expected title or one settlement of the period.
struct ItemFluxoCaixa {
    int parte = 0; // 1 open receivable, 2 open payable, 3 receipt settled, 4 payment settled
    long lancamentoId = 0;
    long transacaoId = 0;
    QDate data; // due date or settlement date
    QDate emissao;
    QString documento;
    QString nome;
    double valor = 0;       // ValorOriginal, or the settlement's amount
    double saldo = 0;       // ValorOriginalSaldo
    bool saldoNulo = false; // ValorOriginalSaldo is Null
};
// Every item of receivables and payables in date order; every settlement counts, also two of
// one title on one day for the same amount.
QList<ItemFluxoCaixa> gfLerItensFluxoCaixa(const FiltroFluxoCaixa& pFiltro);

struct FluxoCaixa {
    comum::Resultado resultado;
    report::Dados dados; // the work rows of the run, in key order
    double saldoAbertura = 0;
    double entradas = 0;
    double saidas = 0;
    double saldoFinal() const;
};

FluxoCaixa msImprimirAnalitico(const FiltroFluxoCaixa& pFiltro, qint16 piPermissao);
FluxoCaixa msImprimirResumido(const FiltroFluxoCaixa& pFiltro, qint16 piPermissao);
FluxoCaixa msImprimirEntradasSaidas(const FiltroFluxoCaixa& pFiltro, qint16 piPermissao);

// The designs, their summary box filled from the run.
std::unique_ptr<report::Relatorio> gfCriarRptFCXA();
std::unique_ptr<report::Relatorio> gfCriarRptFCXR();
std::unique_ptr<report::Relatorio> gfCriarRptFCXE();
void gfPreencherResumoFluxo(report::Relatorio& poRelatorio, const FluxoCaixa& pFluxo, const QString& psFiltro);

} // namespace relatorios

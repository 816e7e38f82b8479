#pragma once
// The statement of one cash box or bank account for a period: the balance at the end of the day
// before, every settlement booked to the account in the period with the running balance, and a
// day-balance line closing each day.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <memory>

namespace relatorios {

struct FiltroExtrato {
    bool caixa = true; // "Conta Caixa", else "Bancos/Conta Corrente"
    long contaId = 0;
    QString textoConta;
    QString textoInicial; // dd/mm/yyyy as typed
    QString textoFinal;

    QDate inicio() const;
    QDate fim() const;
};

// "Filtro: Conta Caixa - <account>         -         Período entre: <start> a <end>".
QString gfFiltroExtrato(const FiltroExtrato& pFiltro);

// The title's id as the statement's "Origem": one leading zero below 1000 (7 gives 07).
QString gfDocumentoExtrato(long plLancamentoId);

struct Extrato {
    comum::Resultado resultado;
    report::Dados dados;  // the work rows of the run, in key order
    QDate dataReferencia; // of the opening line
    double saldoAbertura = 0;
    double entradas = 0;
    double saidas = 0;
    double saldoFinal = 0;
};

// The opening balance from gfCalcularSaldoConta, then the rows of RelatorioExtrato; every
// settlement date is told to pfProgresso before its line is written.
Extrato msImprimirExtrato(const FiltroExtrato& pFiltro, qint16 piPermissao,
                          const std::function<void(const QDate&)>& pfProgresso = {});

// rptExtr with its "Extrato Sintético" box filled from the run.
std::unique_ptr<report::Relatorio> gfCriarRptExtr();
void gfPreencherResumoExtrato(report::Relatorio& poRelatorio, const Extrato& pExtrato, const QString& psFiltro);

} // namespace relatorios

#pragma once
// The simple cash flow: a day-by-day forecast of a period from the month-closing balances, for
// the whole unit (every cash box and bank account, with the titles bound to no account) or for
// one cash box or bank account (with the titles booked to it), printed on the line report
// rptFluxo from the rows of RelatorioFluxoCaixa.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace relatorios {

enum class AbrangenciaFluxo { Unidade, Caixa, Banco };

struct FiltroFluxoSimples {
    AbrangenciaFluxo abrangencia = AbrangenciaFluxo::Unidade;
    long contaId = 0; // the cash box or bank account
    QString textoConta;
    QString textoInicial; // dd/mm/yyyy as typed
    QString textoFinal;

    QDate inicio() const;
    QDate fim() const;
};

// The closing month the forecast starts from and the first day of the movements after it: the
// month before the start, unless the unit's last closed month is not later than that one.
struct ReferenciaFluxoSimples {
    QDate mesFechamento;
    QDate inicioMovimento;
};
ReferenciaFluxoSimples gfReferenciaFluxoSimples(const QDate& pdtInicio, const QDate& pdtUltimoMesFechado);

struct ResumoFluxoSimples {
    double fechamento = 0; // the closing balances of the reference month
    double movimento = 0;  // settled from the month after it to the start
    double atrasados = 0;  // titles due before the start
    double saldoAnterior = 0;
    double entradas = 0;
    double saidas = 0;
    double saldoAtual = 0;
};

struct FluxoSimples {
    comum::Resultado resultado;
    report::Dados dados; // the work rows of the run, in the order they were written
    ReferenciaFluxoSimples referencia;
    ResumoFluxoSimples resumo;
};

// The summary and daily headings of the scope: single texts whose blanks set them over the
// columns of the report.
QString gfCabecalhoResumoFluxo(AbrangenciaFluxo peAbrangencia);
QString gfCabecalhoDiarioFluxo(AbrangenciaFluxo peAbrangencia);

// Writes the rows of the run; each day is told to pfProgresso before its line is written.
FluxoSimples msImprimirFluxoSimples(const FiltroFluxoSimples& pFiltro, qint16 piPermissao,
                                    const std::function<void(const QDate&)>& pfProgresso = {});

// "Filtro: Período entre: <start> e <end>", and " - Conta: <account>" for one account.
QString gfFiltroFluxoSimples(const FiltroFluxoSimples& pFiltro);

// rptFluxo, its amounts set under the captions of the scope's headings.
std::unique_ptr<report::Relatorio> gfCriarRptFluxo(AbrangenciaFluxo peAbrangencia);
void gfPreencherRptFluxo(report::Relatorio& poRelatorio, const FiltroFluxoSimples& pFiltro);

} // namespace relatorios

#pragma once
// The result statement of the current operating unit for a period: the revenue and expense
// groups, their sub-groups and (analytic) accounts with what was booked to them, the result
// (revenues - expenses) and, on request, the stock at the start and end of the period valued at
// the last entry price. By accrual (transactions and manual titles dated in the period) or by
// cash (settlements dated in it). One work row of RelatorioPlanoConta per printed line.
//
// Every level counts by the same rules, so a group is the sum of its sub-groups and accounts:
// the transaction's or title's own unit, the direction that fits the group (revenues take exits
// and receivables, expenses entries and payables), and nothing cancelled.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace relatorios {

enum class RegimeApuracao { Competencia, Caixa };

struct FiltroDemonstracao {
    QString textoInicial; // dd/mm/yyyy as typed
    QString textoFinal;
    bool analitico = false;
    RegimeApuracao regime = RegimeApuracao::Competencia;
    long centroCusto = 0; // 0: every cost centre
    bool demonstrarEstoque = true;
    bool somenteExibidos = false; // only products shown in exits

    QDate inicio() const;
    QDate fim() const;
};

// "Filtro:  Sintético - Período entre: S e E     Regime de Apuração: ...".
QString gfFiltroDemonstracao(const FiltroDemonstracao& pFiltro);

// The amount of a group, sub-group or account (piSenso: the group's SensoID, 1 or 2).
double mfPegarTotalGrupo(long plGrupoId, int piSenso, const FiltroDemonstracao& pFiltro);
double mfPegarTotalSubGrupo(long plSubGrupoId, int piSenso, const FiltroDemonstracao& pFiltro);
double mfPegarTotalPlano(long plPlanoId, int piSenso, const FiltroDemonstracao& pFiltro);

struct EstoquesApurados {
    double inicial = 0; // EI, evening of the day before the start
    double final = 0;   // EF, evening of the end
};
// pfProgresso gets the status text before each product.
EstoquesApurados gfApurarEstoques(const FiltroDemonstracao& pFiltro,
                                  const std::function<void(const QString&)>& pfProgresso = {});

struct Demonstracao {
    comum::Resultado resultado;
    report::Dados dados; // the run's rows, in key order
    double receitas = 0;
    double despesas = 0;
    EstoquesApurados estoques;
    double resultadoApurado() const;
    double resultadoFinal() const;
};
Demonstracao msImprimirDemonstracao(const FiltroDemonstracao& pFiltro, qint16 piPermissao,
                                    const std::function<void(const QString&)>& pfProgresso = {});

// The design rptResul; psUnidade is the text of the main window's unit combo.
std::unique_ptr<report::Relatorio> gfCriarRptResul(const QString& psUnidade, const QString& psFiltro);

} // namespace relatorios

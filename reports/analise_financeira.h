#pragma once
// The financial analysis of the current operating unit at a base date: the money in every bank
// account and cash box, the payables open and overdue by due-date bucket, the overdue and open
// receivables, and the position they leave. One work row per printed line, in writing order.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace relatorios {

// The due-date buckets of a base date D: [D, D+11) the next ten days, [D+11, M1) the rest of
// the month, from M1 on the following months, where M1 is the first day of the month after that
// of D+11; the overdue receivables split at F0, the first day of D's month.
struct FaixasAnalise {
    QDate base, onzeDias, mesSeguinte, inicioMes;
    explicit FaixasAnalise(const QDate& pdtBase);
};

struct ContaAnalise {
    QString texto;
    double saldo = 0;
};

struct AnaliseFinanceira {
    comum::Resultado resultado;
    report::Dados dados; // the work rows of the run, in writing order
    QList<ContaAnalise> bancos;
    QList<ContaAnalise> caixas;
    double totalBancos = 0, totalCaixas = 0;
    double pagarDezDias = 0, pagarMes = 0, pagarSeguinte = 0, pagarVencidas = 0;
    double atrasoAnterior = 0, atrasoMes = 0;
    double receberDezDias = 0, receberMes = 0, receberSeguinte = 0;

    double fundos() const;   // line 1
    double pagar() const;    // line 2
    double apuracao() const; // line 3 = 1 - 2
    double atraso() const;   // line 4
    double receber() const;  // line 5
    double posicao() const;  // line 6 = 3 + 4 + 5
};

// Reads the figures at the base date and writes the lines of RelatorioAnaliseFinanceira.
AnaliseFinanceira msImprimirAnaliseFinanceira(const QDate& pdtBase, qint16 piPermissao);

// rptAnFin, its header filled for the unit's name and the base date.
std::unique_ptr<report::Relatorio> gfCriarRptAnFin(const QString& psUnidade, const QDate& pdtBase);

} // namespace relatorios

#pragma once
// The budget forecast (PrevisaoOrcamentaria): per operating unit, cost centre
// and year, the amount budgeted for each month; and the check that payables
// and exits of a cost centre stay within the month's budget.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace tesouraria {

// The forecast's month columns, January first.
const std::array<QString, 12>& gfColunasMeses();

// True when the company switched the budget check off (BloquearLancamentoOrcado
// 0 or Null); false when it is on or the company row is missing.
bool gfVerificarLiberacaoOrcamento();

inline const QString ksOrcamentoUltrapassado =
    QStringLiteral("Atenção!\rLançamento não permitido.\rO valor máximo orçado para este centro de custo foi "
                   "ultrapassado.\rFavor entre em contato com a pessoa responsável.");

// Called after the entry was written in the caller's transaction, so the
// month's payables include it. True while those payables (cancelled ones left
// out) do not exceed the month's budget of the cost centre in the current unit;
// otherwise the refusal box and false, and the caller rolls back. pdValor is
// not used: the stored titles already carry the entry's value.
bool gfVerificarValorOrcado(long plCentroCustoID, const QDate& pdtData, double pdValor);
// The same test without the box, for a check inside an open transaction.
bool orcamentoUltrapassado(long plCentroCustoID, const QDate& pdtData);

// The month's budget of the cost centre in the current unit; 0 without a row or value.
double gfValorOrcadoMes(long plCentroCustoID, int piAno, int piMes);
// Payables of the cost centre due in the period that count against its budget.
double gfSomarGastosCentroCusto(long plCentroCustoID, const QDate& pdtInicio, const QDate& pdtFim);

// The year as typed, completed the way a date completes it: "24" becomes
// "2024", "75" "1975"; four digits and texts that are no year stay as typed.
QString gfNormalizarAnoPrevisto(const QString& psAno);

struct PrevisaoCentroCusto {
    long id = 0;
    long centroCustoID = 0;
    QString codigo;
    QString descricao;
    std::array<std::optional<double>, 12> meses; // no value until first saved
    double totalOrcado() const;                  // a month without value counts 0
    bool totalNulo() const;                      // some month has no value
};

// Creates the year's missing rows of the current unit, one per cost centre,
// with empty months (only when piPermissao allows writing), in one
// transaction so two workstations listing a new year do not both create them.
comum::Resultado gfIncluirPrevisoesAno(int piAno, qint16 piPermissao);
// The year's rows of the current unit, by cost-centre code.
QList<PrevisaoCentroCusto> gfLerPrevisoesAno(int piAno);
std::optional<PrevisaoCentroCusto> gfLerPrevisao(long plPrevisaoID);
// Writes the twelve months (2 decimals) of the cost centre's row of the year.
int gfGravarMesesPrevisao(long plCentroCustoID, int piAno, const std::array<double, 12>& pMeses, qint16 piPermissao);
// Every row of the year in the current unit, all or none.
comum::Resultado gfExcluirPrevisoesAno(int piAno, qint16 piPermissao);

} // namespace tesouraria

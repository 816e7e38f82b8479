#pragma once
// The monthly tax summary of one operating unit: the taxes of the month's document
// headers and the fiscal movement of their lines, by the natures' types. Read only.
#include <QDate>
#include <QString>

namespace fiscal {

struct DemonstrativoMensal {
    QDate inicio, fim;
    double debitoICMS = 0, creditoICMS = 0, debitoIPI = 0, creditoIPI = 0;
    double baseSN = 0, valorSN = 0, basePIS = 0, valorPIS = 0, baseCOFINS = 0, valorCOFINS = 0;
    double baseII = 0, valorII = 0, despesasAduaneiras = 0, valorIOF = 0, valorISS = 0;
    double vendas = 0, devolucoesVendas = 0, servicos = 0, icmsST = 0, compras = 0, devolucoesCompras = 0;
    // A - B + C - D - IPI debit, from the figures rounded as shown.
    double faturamentoLiquido() const;
};

// The month's figures; mes 1 to 12.
DemonstrativoMensal gfApurarDemonstrativoMensal(long plUnidade, int piMes, int piAno);
// "Período de dd/mm/yyyy à dd/mm/yyyy".
QString gfTextoPeriodoDemonstrativo(const DemonstrativoMensal& pDemonstrativo);
// "mm/yyyy" as typed: the month and year when valid (the year of four digits).
bool gfLerMesAnoDemonstrativo(const QString& psTexto, int& piMes, int& piAno);

} // namespace fiscal

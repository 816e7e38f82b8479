#pragma once
// The commissions report: the commission payables falling due in a period, for every seller or
// one, with the gross value, the tax withheld and the net value the commission processing stored
// on each. It computes nothing.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <memory>

namespace relatorios {

struct FiltroComissoes {
    QDate inicio;
    QDate fim;
    long vendedorId = 0; // 0: every seller
};

struct ListagemComissoes {
    comum::Resultado resultado;
    report::Dados dados; // by seller, due date and title
    QString filtro;      // "Filtro: " and, when titles were found, the period
};

inline const QString ksGerandoRelatorio = QStringLiteral("Gerando Relatório. Aguarde...");

// Writes the rows of RelatorioComissao and reads them back.
ListagemComissoes msImprimirComissoes(const FiltroComissoes& pFiltro, qint16 piPermissao);

// rptComis (landscape): lblTitulo, lblEmpresa and lblFormula filled.
std::unique_ptr<report::Relatorio> gfCriarRptComis(const QString& psTitulo, const QString& psFiltro);

} // namespace relatorios

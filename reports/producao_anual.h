#pragma once
// Annual product output (frmRelProAnual): each product's sales month by month in one calendar
// year, in quantity or in value, the year's total and its share of the grand total ("Curva ABC").
// Work table RelatorioMensalProduto.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

namespace relatorios {

enum class OrdemProducaoAnual { Nenhuma, CurvaABC, Alfabetica, Referencia };

struct FiltroProducaoAnual {
    int ano = 0;
    bool quantidade = true;          // "Quantidade", else "Valor de Saída"
    bool considerarOutras = false;   // other exits (type 4) count too
    bool somenteControlados = false; // the product list only
    bool somenteExibidos = false;
    long subGrupoId = 0;
    QString textoSubGrupo;
    OrdemProducaoAnual ordem = OrdemProducaoAnual::Nenhuma;
};

struct ProducaoAnual {
    comum::Resultado resultado;
    report::Dados dados; // the rows with Total > 0, in the chosen order
    QString filtro;      // lblFiltro2
    QString titulo;
};

ProducaoAnual msImprimirProducaoAnual(const FiltroProducaoAnual& pFiltro, qint16 piPermissao);

// "9" gives 2009, "15" 2015, "123" 2123; four digits stay.
QString gfCompletarAno(const QString& psAno);

// The design rptSaidaProduto (landscape).
std::unique_ptr<report::Relatorio> gfCriarRptSaidaProduto();

} // namespace relatorios

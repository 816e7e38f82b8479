#pragma once
// Inventory (frmRelPr): the stock-controlled products on a date, the company's own stock or its
// goods held by one third party, valued at the sale price, the last purchase price up to the date
// or the plain average of the purchase prices from a start date to that date. Work table
// RelatorioProduto; the same rows print (rptProdu) or go to the spreadsheet.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <memory>

namespace relatorios {

// "Base do Valor Unitário".
enum class BaseValorInventario { Medio, UltimaEntrada, Venda };
// "Ponto de Equilíbrio" (optPonto's index).
enum class NivelInventario { Todos = 0, AbaixoMinimo = 1, AcimaMaximo = 2 };
// "Ordenação"; Nenhuma while no option is chosen.
enum class OrdemInventario { Nenhuma, ValorProduto, Referencia, Alfabetica, Ncm };

struct FiltroInventario {
    BaseValorInventario base = BaseValorInventario::Venda;
    QString textoValorInicial; // "Data Inicial" of the average, dd/mm/yyyy
    QString textoFinal;        // "Saldo existente em"
    long terceiroId = 0;       // > 0: "Terceirizada", the goods held by that supplier
    QString textoTerceiro;
    long subGrupoId = 0;
    QString referenciaInicial; // a range applies when the start code is filled
    QString referenciaFinal;
    NivelInventario nivel = NivelInventario::Todos;
    bool somenteExibidos = false;  // chkExibir
    bool somenteMaiorZero = false; // chkQuantidadeMaior
    OrdemInventario ordem = OrdemInventario::Nenhuma;
};

struct Inventario {
    comum::Resultado resultado;
    // Codigo, Descricao, ClassificacaoNcm, SituacaoTributariaICMS, ValorReais, Simbologia,
    // QuantidadeAtual, ValorTotal: the report's rows in the chosen order.
    report::Dados dados;
    QString filtro; // lblFormula
};

// Fills the workstation's rows, reads the report's rows and removes them again.
Inventario msImprimirInventario(const FiltroInventario& pFiltro, qint16 piPermissao);

// lblSituacao: "Situação existente em " + the balance date in words.
QString gfSituacaoInventario(const FiltroInventario& pFiltro);

// The design rptProdu.
std::unique_ptr<report::Relatorio> gfCriarRptProdu();

// The spreadsheet of the run's rows: the heading of rows 1 to 6, one row per product from row 7.
// Written to a side file first, so a failure leaves an existing psArquivo as it was.
comum::Resultado gfExportarInventario(const QString& psArquivo, const Inventario& pInventario, const QString& psUnidade,
                                      const FiltroInventario& pFiltro);

} // namespace relatorios

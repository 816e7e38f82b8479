#pragma once
// The print runs of the commercial report screens after their checks and the confirmation.
#include "reports/ordens_servico_relatorio.h"
#include "reports/pessoas_relatorio.h"
#include "reports/vendas_relatorio.h"

// The page-header texts of frmRelVe's reports, as the screen shows its filters.
struct TextosVendas {
    QString titulo;      // the screen's caption
    QString unidade;     // the main window's unit
    QString vendedor;    // lblVendedor or lblComprador
    QString cliente;     // lblCliente (drafts)
    QString centroCusto; // lblCentroCusto
    QString localidade;  // lblFiltro2
};
void gfImprimirVendas(const relatorios::FiltroVendas& pFiltro, const TextosVendas& pTextos, qint16 piPermissao);

enum class LayoutPessoas { Sintetico = 0, Analitico = 1, AnaliticoResumido = 2 };
void gfImprimirPessoas(LayoutPessoas peLayout, const relatorios::FiltroPessoas& pFiltro,
                       const relatorios::TextosPessoas& pTextos, qint16 piPermissao, const QString& psTag);
// The detailed rows into the spreadsheet psArquivo.
bool gfExportarPlanilhaPessoas(const relatorios::FiltroPessoas& pFiltro, qint16 piPermissao, const QString& psArquivo);

void gfImprimirOrdensServico(const relatorios::FiltroOrdensServico& pFiltro, const QString& psFiltro,
                             qint16 piPermissao, const QString& psTitulo);

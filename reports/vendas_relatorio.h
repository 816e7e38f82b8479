#pragma once
// The lists of frmRelVe: stored transactions of the current unit (sales, service sales, combined
// sales, other exits, purchase entries, other entries) and the proposals and orders, one work row
// per document, read back in the order chosen and removed again in the same run.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <memory>

namespace relatorios {

enum class OrdemVendas { Data = 0, NotaFiscal = 1, Transacao = 2 };

struct FiltroVendas {
    int direcao = 2;       // 1 entries, 2 exits, 3 other exits (an exit for every purpose of the lists)
    int tipoTransacao = 1; // TipoTransacaoID; 0 in the draft modes
    int tipoPrevia = 0;    // TipoPreviaTransacaoID of the draft modes
    QString familia;       // "P" orders, "O" proposals
    long pessoaId = 0;
    long vendedorId = 0;
    long estadoId = 0, cidadeId = 0, bairroId = 0;
    QDate inicial, final;
    double valorInicial = 0, valorFinal = 0; // 0 sets no bound
    long centroCustoId = 0;
    OrdemVendas ordem = OrdemVendas::Data;
    bool somenteNotas = false; // chkQuantidadeMaior
    bool unificadas = false;   // chkUnificadas
};

struct ListaVendas {
    comum::Resultado resultado;
    report::Dados dados;
    QString filtro; // lblFormula: "Filtro: " alone when nothing was found
};

// The invoice number of a transaction: a third party's number first, then (product rule only)
// the manual number, then the number of its NotaFiscal row.
QString gfNumeroNotaTransacao(long plTransacaoId, bool pbRegraProduto);

// Runs the list of the filter's mode: product, service or combined list, or the drafts' list.
// A cancelled transaction is listed with its values at zero, so it stays out of the sums.
ListaVendas gfMontarListaVendas(const FiltroVendas& pFiltro, qint16 piPermissao);

// rptSaida, rptEntra, rptServ, rptVeSer and rptGerPe.
std::unique_ptr<report::Relatorio> gfCriarRptSaida();
std::unique_ptr<report::Relatorio> gfCriarRptEntra();
std::unique_ptr<report::Relatorio> gfCriarRptServ();
std::unique_ptr<report::Relatorio> gfCriarRptVeSer();
std::unique_ptr<report::Relatorio> gfCriarRptGerPe();

} // namespace relatorios

#pragma once
// The two printouts of a production: the production sheet (rptOrPro, the items made) and the
// purchase order of materials (rptOrCompra: need, current own stock and quantity to buy). Their
// work rows (RelatorioProducao, RelatorioDiversos) are written and read back inside a database
// transaction that is always undone, so no work row is ever committed and no lock is held while
// the preview is on screen.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"
#include "stock/producao.h"

#include <QString>
#include <memory>

namespace estoque {

// What the sheet shows: the stored production, and the screen's observation.
struct FolhaProducao {
    QString titulo; // "Controle de Produção" or "Ordem de Produção"
    QString numero, produtor, lote, ordem, emissao, inicio, termino;
    report::Dados linhas; // Referencia, Descricao, TextoDescricaoLonga, Quantidade, Unidade
};
// The header values come from the item rows: a production without items has none.
FolhaProducao montarFolhaProducao(long plProducaoId, qint16 piPermissao);
std::unique_ptr<report::Relatorio> criarRptOrPro(const FolhaProducao& f, const QString& psObservacao);

// What the purchase order shows: the production as it stands on the screen.
struct OrdemCompraProducao {
    Producao producao;
    QString centroCusto;  // the chosen cost centre's text
    report::Dados linhas; // Campo01..Campo06
};
// One row per material: code, description, unit (upper case), need, own stock up to the working
// date and the quantity to buy (need - stock when the stock falls short, else 0), "##0.00000".
OrdemCompraProducao montarOrdemCompraProducao(const Producao& p, const QString& psCentroCusto, qint16 piPermissao);
std::unique_ptr<report::Relatorio> criarRptOrCompra(const OrdemCompraProducao& o);

} // namespace estoque

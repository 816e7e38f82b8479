#pragma once
// The printed requisition (rptReItens): its lines with the product's code, description and unit,
// the header of the requisition and the observation at the end. Nothing is written.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

namespace estoque {

// Columns Codigo, Descricao, quantidade, DescricaoUnidade of the requisition's lines.
report::Dados lerItensImpressao(long plRequisicaoId);

struct CabecalhoImpressaoRequisicao {
    long numero = 0;
    QString unidade{}; // the current unit's text
    QString data{};    // dd/mm/yyyy
    QString centroCusto{};
    QString requerente{};
    QString observacao{};
};
// The design with its labels filled in.
std::unique_ptr<report::Relatorio> criarRptReItens(const CabecalhoImpressaoRequisicao& c);

} // namespace estoque

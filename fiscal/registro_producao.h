#pragma once
// The production and stock register book: one section per product (its unit, NCM and
// IPI rate) with the period's stock-moving entries of the operating unit, one line per
// fiscal document, built in this workstation's rows of two work tables.
#include "common/gravacao.h"
#include "platform/report/dados.h"

#include <QDate>
#include <QString>
#include <functional>

namespace fiscal {

struct FiltroRegistroProducao {
    QDate inicio, fim;
    long unidade = 0;
    bool somenteControleEstoque = false;
    bool somenteComComposicao = false;
};

// The document kind of an invoice model ("NF", "NFE", ...); empty for any other.
QString gfEspecieDocumentoLivro(long plModeloNF);

// Clears and fills this workstation's rows in one transaction. pfMensagem receives the
// status texts ("Processando um total de N Produtos.").
comum::Resultado gfMontarRegistroProducao(const FiltroRegistroProducao& pFiltro,
                                          const std::function<void(const QString&)>& pfMensagem = {});
// The book's rows: each product with its movements (one empty line for a product
// without any), grouped by description, NCM, IPI rate and unit, movements by date.
report::Dados gfLerRegistroProducao();
// The book's own rows in a workbook: one row per movement line under its product.
comum::Resultado gfExportarRegistroProducao(const QString& psArquivo);

} // namespace fiscal

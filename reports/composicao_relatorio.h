#pragma once
// Product composition (frmRelCP): the bills of materials, each composed product with the
// sub-groups of its components and the components under them, as an indented tree (rptCProd) or
// with each component's minimum, maximum and current stock (rptRelPComp). Work table
// RelatorioComposicao, read back in the order written.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

namespace relatorios {

struct FiltroComposicao {
    long produtoId = 0; // 0: every composed product
    QString textoProduto;
    long subGrupoId = 0; // limits the composed products, not the components
    QString textoSubGrupo;
    bool comEstoque = false; // chkTipoRelatorio
};

struct ComposicaoProdutos {
    comum::Resultado resultado;
    report::Dados dados;
    QString filtro; // the stock layout's lblFiltro
};

// pfProgresso receives "i/n" for each composed product (panProcessar).
ComposicaoProdutos msImprimirComposicao(const FiltroComposicao& pFiltro, qint16 piPermissao,
                                        const std::function<void(const QString&)>& pfProgresso = {});

// The designs rptCProd (structure) and rptRelPComp (with stock).
std::unique_ptr<report::Relatorio> gfCriarRptCProd();
std::unique_ptr<report::Relatorio> gfCriarRptRelPComp();

} // namespace relatorios

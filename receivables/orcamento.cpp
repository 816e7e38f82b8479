#include "receivables/orcamento.h"

namespace {
VerificacaoOrcamento& verificacao()
{
    static VerificacaoOrcamento f;
    return f;
}
} // namespace

void gfDefinirVerificacaoOrcamento(VerificacaoOrcamento pfVerificar) { verificacao() = std::move(pfVerificar); }

bool gfOrcamentoPermiteDespesa(long plCentroCustoId, const QDate& pdtVencimento, double pdValor)
{
    return !verificacao() || verificacao()(plCentroCustoId, pdtVencimento, pdValor);
}

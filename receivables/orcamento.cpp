#include "receivables/orcamento.h"

namespace {
VerificacaoOrcamento& verificacao()
{
    static VerificacaoOrcamento f;
    return f;
}
} // namespace

void gfDefinirVerificacaoOrcamento(VerificacaoOrcamento pfVerificar) { verificacao() = std::move(pfVerificar); }

std::optional<QString> gfRecusaOrcamentoDespesa(long plCentroCustoId, const QDate& pdtVencimento, double pdValor)
{
    if (!verificacao()) return std::nullopt;
    return verificacao()(plCentroCustoId, pdtVencimento, pdValor);
}

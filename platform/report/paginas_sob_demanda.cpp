/*
 * Serves report pages by index from a small ordered cache, generating a block of neighbours on a
 * miss. Each request also records its index, so the next one can tell which way the reader is
 * moving.
 */
#include "platform/report/paginas_sob_demanda.h"

#include "platform/report/erro.h"
#include "platform/report/relatorio.h"

#include <algorithm>
#include <cstdlib>

namespace report {

PaginasSobDemanda::PaginasSobDemanda(Relatorio& relatorio, const Dados& dados)
    : relatorio_(relatorio), dados_(dados), total_(relatorio.contarPaginas(dados))
{}

const Pagina& PaginasSobDemanda::pagina(int indice)
{
    if (indice < 0 || indice >= total_)
        throw ErroRelatorio(QStringLiteral("Página %1 fora do relatório de %2 páginas.").arg(indice + 1).arg(total_));
    // Compared before ultimaPedida_ is overwritten; its initial -1 makes the first request count
    // as forward.
    const bool voltando = indice < ultimaPedida_;
    ultimaPedida_ = indice;
    if (auto it = guardadas_.find(indice); it != guardadas_.end()) return it->second;
    // Reading backwards, the pages before it come next.
    const int primeira = voltando ? std::max(0, indice - kPorMontagem + 1) : indice;
    // Asking for index 20 lays out 20 to 27 going forward, or 13 to 20 going back.
    const int ultima = std::min(total_ - 1, primeira + kPorMontagem - 1);
    int numero = primeira;
    ++montagens_;
    relatorio_.gerarPaginas(dados_, total_, primeira + 1, ultima + 1,
                            [&](const Pagina& p) { guardadas_.insert_or_assign(numero++, p); });
    descartarLonge(indice);
    const auto it = guardadas_.find(indice);
    if (it == guardadas_.end())
        throw ErroRelatorio(QStringLiteral("O relatório saiu com menos páginas do que contou."));
    return it->second;
}

void PaginasSobDemanda::descartarLonge(int indice)
{
    // The map is sorted, so the farthest page is at one end; ties drop the lower index.
    while (int(guardadas_.size()) > kGuardadas) {
        const auto primeira = guardadas_.begin();
        const auto ultima = std::prev(guardadas_.end());
        guardadas_.erase(std::abs(primeira->first - indice) >= std::abs(ultima->first - indice) ? primeira : ultima);
    }
}

} // namespace report

/*
 * Lists the texts of a finished document in reading order, one page after another, whatever order
 * the blocks hold them in.
 */
#include "platform/report/documento.h"

#include <algorithm>

namespace report {

QStringList Documento::textos(int pagina) const
{
    QStringList r;
    for (int p = 0; p < quantidadePaginas(); ++p) {
        if (pagina != 0 && p + 1 != pagina)
            continue;
        std::vector<const Texto*> ts;
        for (const Bloco& b : paginas[size_t(p)].blocos)
            for (const Primitiva& item : b.itens)
                if (const auto* t = std::get_if<Texto>(&item))
                    ts.push_back(t);
        // Only pointers are sorted, so the blocks keep their own order; texts at the same position
        // stay in the order they were held.
        std::stable_sort(ts.begin(), ts.end(), [](const Texto* a, const Texto* b) {
            if (a->posicao.y() != b->posicao.y())
                return a->posicao.y() < b->posicao.y();
            return a->posicao.x() < b->posicao.x();
        });
        for (const Texto* t : ts)
            r << t->texto;
    }
    return r;
}

} // namespace report

#pragma once
// The pages of a report that goes out page by page, laid out only when asked for: a preview of
// thousands of pages opens on its first page and holds a few pages at a time.
#include "platform/report/documento.h"

#include <map>

namespace report {

class Dados;
class Relatorio;

class PaginasSobDemanda {
public:
    // Counts the pages: the count's checks and errors (ErroRelatorio) come here.
    PaginasSobDemanda(Relatorio& relatorio, const Dados& dados);

    int quantidade() const { return total_; }
    // Page indice (from 0). One not held is laid out with a few next to it, on the side the
    // reader is going; the reference holds until the next call.
    const Pagina& pagina(int indice);
    // How many times pages were laid out.
    int montagens() const { return montagens_; }
    int guardadas() const { return int(guardadas_.size()); }

    static constexpr int kPorMontagem = 8;
    static constexpr int kGuardadas = 4 * kPorMontagem;

private:
    void descartarLonge(int indice);

    Relatorio& relatorio_;
    const Dados& dados_;
    int total_ = 0;
    int ultimaPedida_ = -1;
    int montagens_ = 0;
    std::map<int, Pagina> guardadas_;
};

} // namespace report

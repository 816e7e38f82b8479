/*
 * Opens windows by registered name, modally or not, running the caller's preparation between
 * creation and showing.
 */
#include "common/telas/abertura.h"

#include "platform/ui/janelas.h"

namespace comum {

namespace {

ui::Formulario* carregar(const QString& psNome, const ParametrosJanela& p)
{
    // Written before the window exists, because it may read them while loading.
    definirParametros(p);
    return ui::criarJanela(psNome);
}

} // namespace

ui::Formulario* abrirJanela(const QString& psNome, const ParametrosJanela& p,
                            const std::function<void(ui::Formulario&)>& preparar)
{
    ui::Formulario* f = carregar(psNome, p);
    if (f) {
        // Calling an empty std::function would throw.
        if (preparar) preparar(*f);
        f->mostrar();
    }
    return f;
}

ui::Formulario* abrirModal(const QString& psNome, const ParametrosJanela& p,
                           const std::function<void(ui::Formulario&)>& preparar)
{
    ui::Formulario* f = carregar(psNome, p);
    if (f) {
        if (preparar) preparar(*f);
        f->mostrarModal();
    }
    return f;
}

} // namespace comum

#pragma once
// Window arguments. A window reads what its caller hands it from the shared
// globals glParametro1..5, gsParametro1..4 and gdParametro1 (when it loads or
// becomes active); callers write them here, in one place, as they open it:
//
//   comum::abrirModal<frmNFeControlar>({.glParametro1 = transacao});
//   comum::abrirJanela(QStringLiteral("frmNFeCCe"), {.glParametro1 = t, .gsParametro1 = chave});
#include "common/parametros_janela.h"
#include "platform/ui/formulario.h"

#include <QString>
#include <functional>

namespace comum {

// The arguments written, then F (created and loaded on first use) shown: as an MDI
// child or a window of its own, or modally through the dialog seam.
template <class F>
F& abrirJanela(const ParametrosJanela& p)
{
    definirParametros(p);
    F& f = ui::formulario<F>();
    f.mostrar();
    return f;
}

// preparar(f) runs between the load and the showing (captions the caller fills).
template <class F, class Preparar>
int abrirModal(const ParametrosJanela& p, Preparar preparar)
{
    definirParametros(p);
    F& f = ui::formulario<F>();
    preparar(f);
    return f.mostrarModal();
}
template <class F>
int abrirModal(const ParametrosJanela& p)
{
    return abrirModal<F>(p, [](F&) {});
}

// The window registered under the name, after the arguments; nullptr (nothing
// shown, the arguments still written) when none is registered.
ui::Formulario* abrirJanela(const QString& psNome, const ParametrosJanela& p,
                            const std::function<void(ui::Formulario&)>& preparar = {});
ui::Formulario* abrirModal(const QString& psNome, const ParametrosJanela& p,
                           const std::function<void(ui::Formulario&)>& preparar = {});

} // namespace comum

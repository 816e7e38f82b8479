/*
 * Builds a register window by name and runs its own code search before showing it.
 */
#include "products/telas/abertura_item.h"

#include "platform/ui/formulario.h"
#include "platform/ui/janelas.h"

#include <QLineEdit>
#include <QPushButton>

namespace produtos::telas {

bool abrirCadastroNoCodigo(const QString& psJanela, const QString& psCodigo)
{
    ui::Formulario* f = ui::criarJanela(psJanela);
    if (!f) return false;
    // Either control may be absent: its step is skipped, and the window still opens and the answer
    // is still true.
    if (auto* codigo = f->findChild<QLineEdit*>(QStringLiteral("txtCodigo"))) codigo->setText(psCodigo.trimmed());
    if (auto* buscar = f->findChild<QPushButton*>(QStringLiteral("btnBuscarCodigo"))) buscar->click();
    f->mostrar();
    return true;
}

} // namespace produtos::telas

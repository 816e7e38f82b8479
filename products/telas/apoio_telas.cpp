#include "products/telas/apoio_telas.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "platform/ui/dialogos.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace produtos::telas {

bool aprovar(QWidget* poFormulario, const Checagem& pcChecagem)
{
    // The cores name only the failing field: the labels that passed turn black here.
    for (QWidget* w : poFormulario->findChildren<QWidget*>())
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && gfCorRotulo(w) == kCorFalhaCampo)
            gfMarcarCampoCorreto(w);
    if (!pcChecagem)
        return true;
    return gfMarcarFalhaCampo(poFormulario->findChild<QWidget*>(pcChecagem->campo),
                              poFormulario->findChild<QWidget*>(pcChecagem->rotulo), giNivelExperiencia,
                              pcChecagem->mensagem, true);
}

void avisarErro(const QString& psMensagem)
{
    ui::dialogos().mensagem(psMensagem, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
}

} // namespace produtos::telas

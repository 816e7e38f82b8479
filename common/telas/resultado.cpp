#include "common/telas/resultado.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "platform/ui/dialogos.h"

#include <QWidget>

namespace comum {

bool mostrarResultado(const Resultado& r, QWidget* pwJanela)
{
    if (r.ok) {
        if (!r.mensagem.isEmpty()) gfMostrarMensagemRodape(r.mensagem);
        return true;
    }
    if (!r.detalhe.isEmpty()) {
        gfMostrarMensagemRodape(r.mensagem);
        ui::dialogos().mensagem(r.detalhe, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return false;
    }
    QWidget* campo = (pwJanela && !r.campo.isEmpty()) ? pwJanela->findChild<QWidget*>(r.campo) : nullptr;
    if (campo || !r.campo.isEmpty() || r.caixa != Caixa::Nenhuma) {
        const ui::Icone icone = r.caixa == Caixa::Erro         ? ui::Icone::Critico
                                : r.caixa == Caixa::Informacao ? ui::Icone::Informacao
                                                               : ui::Icone::Exclamacao;
        ui::dialogos().mensagem(r.mensagem, ui::Botoes::Ok, icone, gsUsuario);
        if (campo && campo->isEnabled() && campo->isVisible()) campo->setFocus();
    } else if (!r.mensagem.isEmpty()) {
        // A failure with no text was told already (a refusal box of the write routine).
        gfMostrarMensagemRodape(r.mensagem);
    }
    return false;
}

} // namespace comum

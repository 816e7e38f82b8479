#include "products/telas/apoio_telas.h"

#include "common/checagens.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace produtos::telas {

bool aprovar(QWidget* poFormulario, const Checagem& pcChecagem)
{
    for (QWidget* w : poFormulario->findChildren<QWidget*>())
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && ui::corTexto(w) == kCorFalhaCampo)
            ui::definirCorTexto(w, Qt::black);
    if (!pcChecagem) return true;
    ui::dialogos().beep();
    if (auto* rotulo = poFormulario->findChild<QWidget*>(pcChecagem->rotulo)) ui::definirCorTexto(rotulo, kCorFalhaCampo);
    gfMostrarMensagemRodape(pcChecagem->mensagem);
    if (giNivelExperiencia == 1)
        ui::dialogos().mensagem(pcChecagem->mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    if (auto* campo = poFormulario->findChild<QWidget*>(pcChecagem->campo); campo && campo->isEnabled()) campo->setFocus();
    return false;
}

bool confirmar(const QString& psPergunta)
{
    return ui::dialogos().mensagem(psPergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

void avisarErro(const QString& psMensagem) { ui::dialogos().mensagem(psMensagem, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario); }

Ampulheta::Ampulheta() { ui::servicos().definirCursorOcupado(true); }
Ampulheta::~Ampulheta() { ui::servicos().definirCursorOcupado(false); }

} // namespace produtos::telas

#include "treasury/telas/montagem_tesouraria.h"

#include "common/checagens.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"

#include <QPushButton>

namespace tesouraria {

CursorOcupado::CursorOcupado() { ui::servicos().definirCursorOcupado(true); }
CursorOcupado::~CursorOcupado() { ui::servicos().definirCursorOcupado(false); }

bool gfConfirmar(const QString& psPergunta)
{
    return ui::dialogos().mensagem(psPergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

bool gfConfirmarGravacao() { return gfConfirmar(QStringLiteral("Confirma a gravação ?")); }
bool gfConfirmarExclusao() { return gfConfirmar(QStringLiteral("Confirma a exclusão ?")); }

QPushButton* gfCriarBotao(QWidget* poPai, const char* psNome, const char* psTexto)
{
    auto* b = criar<QPushButton>(poPai, psNome);
    b->setText(QString::fromUtf8(psTexto));
    b->setAutoDefault(false);
    return b;
}

void gfRecusarCampo(QWidget* poCampo, QWidget* poRotulo, const QString& psMensagem)
{
    ui::definirCorTexto(poRotulo, kCorFalhaCampo);
    gfMostrarMensagemRodape(psMensagem);
    if (giNivelExperiencia == 1) ui::dialogos().mensagem(psMensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    if (poCampo) poCampo->setFocus();
}

} // namespace tesouraria

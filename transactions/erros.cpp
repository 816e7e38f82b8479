#include "transactions/erros.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos.h"

namespace transacoes {

void mostrarErroInesperado(const std::exception& e)
{
    const auto* bd = dynamic_cast<const db::ErroBD*>(&e);
    ui::dialogos().mensagem(bd ? bd->descricao() : QString::fromUtf8(e.what()), ui::Botoes::Ok, ui::Icone::Critico,
                            gsUsuario);
}

void desfazerNoErro(const std::exception& e)
{
    gfMostrarMensagemRodape(kErroGravacao);
    try {
        if (goConexao->emTransacao()) goConexao->desfazer();
    } catch (...) {}
    mostrarErroInesperado(e);
}

} // namespace transacoes

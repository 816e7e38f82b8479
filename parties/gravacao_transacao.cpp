#include "parties/gravacao_transacao.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos.h"

namespace pessoas {

void mostrarErroInesperado(const std::exception& e)
{
    const auto* bd = dynamic_cast<const db::ErroBD*>(&e);
    ui::dialogos().mensagem(bd ? bd->descricao() : QString::fromUtf8(e.what()), ui::Botoes::Ok, ui::Icone::Critico,
                            gsUsuario);
}

int gravarEmTransacao(const std::function<int()>& pfComandos)
{
    int r = kSqlErro;
    try {
        db::EscopoTransacao transacao(*goConexao);
        r = pfComandos();
        if (r == kSqlExecutado) transacao.confirmar();
    } catch (const std::exception& e) {
        r = kSqlErro;
        mostrarErroInesperado(e);
    }
    if (r != kSqlExecutado) gfMostrarMensagemRodape(QStringLiteral("Erro na gravação do registro."));
    return r;
}

} // namespace pessoas

#include "treasury/tests/conexao_com_falha.h"

namespace tesouraria::teste {

ConexaoComFalha& FalhasConexao::falharEm(const QString& trecho)
{
    if (!vigia_) {
        vigia_.emplace();
        (*vigia_)->tipoFalha = db::TipoErro::Integridade;
        (*vigia_)->mensagemFalha = QStringLiteral("Falha simulada do banco de dados.");
    }
    (*vigia_)->falharEm = trecho;
    return vigia_->conexao();
}

void esperarErroBanco(ui::teste::Roteiro& roteiro)
{
    roteiro.esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
}

} // namespace tesouraria::teste

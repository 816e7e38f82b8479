#include "treasury/tests/conexao_com_falha.h"

#include "common/globais.h"
#include "platform/db/erro.h"

namespace tesouraria::teste {

int ConexaoComFalha::executar(const QString& sql, const QVariantList& p)
{
    if (!falharEm.isEmpty() && sql.contains(falharEm) && pular-- <= 0) {
        falharEm.clear();
        throw db::ErroBD(db::TipoErro::Integridade, QStringLiteral("Falha simulada do banco de dados."));
    }
    executadas << sql;
    return real_->executar(sql, p);
}

ConexaoComFalha& FalhasConexao::falharEm(const QString& trecho)
{
    if (!conexao_) {
        auto c = std::make_unique<ConexaoComFalha>(std::move(goConexao));
        conexao_ = c.get();
        goConexao = std::move(c);
    }
    conexao_->falharEm = trecho;
    return *conexao_;
}

void FalhasConexao::devolver()
{
    if (!conexao_)
        return;
    goConexao = conexao_->devolver();
    conexao_ = nullptr;
}

void esperarErroBanco(ui::teste::Roteiro& roteiro)
{
    roteiro.esperarMensagemContendo(QStringLiteral("Informe o seguinte erro para a Vantorel: "));
}

} // namespace tesouraria::teste

#include "platform/db/conexao.h"

namespace db {

std::unique_ptr<Conexao> Conexao::abrir(const ParametrosConexao& parametros)
{
    throw ErroBD(TipoErro::Outro, QStringLiteral("Tipo de acesso sem motor: ") + parametros.tipoAcesso);
}

} // namespace db

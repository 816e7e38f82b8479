#include "schema/passos.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/recordset.h"

#include <stdexcept>

namespace schema {

void ContextoPasso::sql(const QString& comando)
{
    // The shared write routine runs on goConexao: a context on another connection
    // would send the step's statements elsewhere.
    if (goConexao.get() != &conexao_)
        throw std::logic_error("o passo de atualização precisa rodar sobre goConexao");
    gfExecutarSQL(comando, 1, false);
}

void ContextoPasso::sqlDireto(const QString& comando)
{
    conexao_.executar(comando);
}

bool ContextoPasso::indiceExiste(const QString& nome)
{
    const QString sql =
        dialetoAccess() ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND LOWER(name) = ?")
                        : QStringLiteral("SELECT COUNT(*) FROM sys.indexes WHERE LOWER(name) = ?");
    db::Recordset rs = conexao_.consultar(sql, {nome.toLower()});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

} // namespace schema

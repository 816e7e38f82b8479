#include "common/casasdecimais.h"

#include "common/globais.h"

#include <stdexcept>

namespace casas {

Leitura ler(const QString& psColuna)
{
    // The column name goes into the statement, so only the two known ones pass.
    if (psColuna != kQuantidade && psColuna != kValorUnitario)
        throw std::invalid_argument("coluna de casas decimais desconhecida");
    if (!goConexao) throw std::logic_error("sem conexão com o banco de dados");

    Leitura r;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT %1 FROM Configuracao WHERE ClienteID = 7").arg(psColuna));
    if (rs.eof()) return r;
    r.temLinha = true;
    const db::Valor v = rs.campo(0);
    if (!v.isNull()) r.valor = v.toDouble();
    rs.fechar();
    return r;
}

} // namespace casas

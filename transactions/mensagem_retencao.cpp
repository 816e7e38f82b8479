#include "transactions/mensagem_retencao.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "transactions/valores_parametro.h"

namespace transacoes {

std::optional<MensagensRetencao> lerMensagensRetencao()
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT RetencaoIss, RetencaoInss, RetencaoPis, RetencaoIrrf FROM MensagemRetencao"));
    if (rs.eof()) return std::nullopt;
    MensagensRetencao m{rs["RetencaoIss"].toString(), rs["RetencaoInss"].toString(), rs["RetencaoPis"].toString(),
                        rs["RetencaoIrrf"].toString()};
    rs.fechar();
    return m;
}

int gravarMensagensRetencao(const MensagensRetencao& m, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("UPDATE MensagemRetencao SET RetencaoIss = ?, RetencaoInss = ?, "
                                        "RetencaoPis = ?, RetencaoIrrf = ?"),
                         piPermissao, true,
                         {textoOuNulo(m.iss), textoOuNulo(m.inss), textoOuNulo(m.pis), textoOuNulo(m.irrf)});
}

} // namespace transacoes

#include "common/gravacao.h"

#include "common/globais.h"
#include "platform/db/conexao.h"

namespace comum {

QString descricaoErro(const std::exception& e)
{
    const auto* bd = dynamic_cast<const db::ErroBD*>(&e);
    return bd ? bd->descricao() : QString::fromUtf8(e.what());
}

Resultado gravarEmTransacao(const std::function<Resultado()>& pfPassos, const QString& psFalha)
{
    if (!goConexao) {
        Resultado r = Resultado::falha(psFalha);
        r.detalhe = QStringLiteral("sem conexão com o banco de dados");
        return r;
    }
    if (goConexao->emTransacao()) return pfPassos();
    try {
        db::EscopoTransacao transacao(*goConexao);
        Resultado r = pfPassos();
        if (r.ok) transacao.confirmar();
        return r;
    } catch (const std::exception& e) {
        Resultado r = Resultado::falha(psFalha);
        r.detalhe = descricaoErro(e);
        return r;
    }
}

Resultado gravarEmTransacao(const std::function<bool()>& pfPassos, const QString& psFalha)
{
    return gravarEmTransacao(std::function<Resultado()>(
                                 [&] { return pfPassos() ? Resultado::sucesso() : Resultado::falha(psFalha); }),
                             psFalha);
}

} // namespace comum

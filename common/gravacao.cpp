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
    return gravarEmTransacao(*goConexao, pfPassos, psFalha);
}

Resultado gravarEmTransacao(db::Conexao& poConexao, const std::function<Resultado()>& pfPassos, const QString& psFalha)
{
    if (poConexao.emTransacao()) return pfPassos();
    try {
        db::EscopoTransacao transacao(poConexao);
        Resultado r = pfPassos();
        if (r.ok) transacao.confirmar();
        return r;
    } catch (const std::exception& e) {
        Resultado r = Resultado::falha(psFalha);
        r.detalhe = descricaoErro(e);
        r.excecao = std::current_exception();
        return r;
    }
}

Resultado gravarEmTransacao(const std::function<bool()>& pfPassos, const QString& psFalha)
{
    return gravarEmTransacao(std::function<Resultado()>(
                                 [&] { return pfPassos() ? Resultado::sucesso() : Resultado::falha(psFalha); }),
                             psFalha);
}

bool gravarEmTransacaoRepassando(const std::function<bool()>& pfPassos)
{
    const Resultado r = gravarEmTransacao(pfPassos);
    if (r.excecao) std::rethrow_exception(r.excecao);
    return r.ok;
}

bool gravarEmTransacaoRepassando(db::Conexao& poConexao, const std::function<bool()>& pfPassos)
{
    const Resultado r = gravarEmTransacao(poConexao, [&] {
        return pfPassos() ? Resultado::sucesso() : Resultado::falha(kErroGravacao);
    });
    if (r.excecao) std::rethrow_exception(r.excecao);
    return r.ok;
}

} // namespace comum

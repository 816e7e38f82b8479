#include "common/gravacao.h"

#include "common/avisos_adiados.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/guarda_transacao.h"

#include <QList>
#include <optional>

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

namespace {

struct AvisoAdiado {
    QString texto;
    ui::Icone icone;
    QString titulo;
};

// The outermost frame open on a connection, with the first failure a frame inside it
// answered (a nested frame runs in the outer transaction): without savepoints an inner
// failure may have left half its writes, so the outer frame never commits over it, even
// when its steps dropped that answer.
struct QuadroAberto {
    db::Conexao* conexao = nullptr;
    std::optional<Resultado> falhaInterna;
    std::optional<Resultado> recusa; // the first refusal a row writer left (anotarRecusaNaGravacao)
    QList<AvisoAdiado> avisos;       // shown once the transaction is over
};

thread_local QuadroAberto* gpQuadro = nullptr;

// A failure that says no more than that the save failed gives way to the refusal behind it.
void preferirRecusa(const QuadroAberto* quadro, Resultado& r, const QString& psFalha)
{
    if (r.ok || !quadro || !quadro->recusa || r.excecao) return;
    if (r.mensagem.isEmpty() || r.mensagem == psFalha || r.mensagem == kErroGravacao) r = *quadro->recusa;
}

Resultado passosAninhados(db::Conexao& poConexao, const std::function<Resultado()>& pfPassos, const QString& psFalha)
{
    QuadroAberto* quadro = (gpQuadro && gpQuadro->conexao == &poConexao) ? gpQuadro : nullptr;
    try {
        Resultado r = pfPassos();
        preferirRecusa(quadro, r, psFalha);
        if (!r.ok && quadro && !quadro->falhaInterna) quadro->falhaInterna = r;
        return r;
    } catch (const std::exception& e) {
        if (quadro && !quadro->falhaInterna) {
            Resultado f = Resultado::falha(psFalha);
            f.detalhe = descricaoErro(e);
            quadro->falhaInterna = f;
        }
        throw;
    }
}

} // namespace

Resultado gravarEmTransacao(db::Conexao& poConexao, const std::function<Resultado()>& pfPassos, const QString& psFalha)
{
    if (poConexao.emTransacao()) return passosAninhados(poConexao, pfPassos, psFalha);
    QuadroAberto quadro;
    quadro.conexao = &poConexao;
    QuadroAberto* const anterior = gpQuadro;
    gpQuadro = &quadro;
    struct Restaurar {
        QuadroAberto* anterior;
        ~Restaurar() { gpQuadro = anterior; }
    } restaurar{anterior};
    Resultado r;
    try {
        db::EscopoTransacao transacao(poConexao);
        r = pfPassos();
        if (r.ok && quadro.falhaInterna) r = *quadro.falhaInterna;
        preferirRecusa(&quadro, r, psFalha);
        if (r.ok) transacao.confirmar();
    } catch (const std::exception& e) {
        r = Resultado::falha(psFalha);
        r.detalhe = descricaoErro(e);
        r.excecao = std::current_exception();
    }
    gpQuadro = anterior;
    ui::transacaoDeGravacaoEncerrada();
    for (const AvisoAdiado& a : quadro.avisos) ui::dialogos().mensagem(a.texto, ui::Botoes::Ok, a.icone, a.titulo);
    return r;
}

void anotarRecusaNaGravacao(const Resultado& pRecusa)
{
    if (gpQuadro && goConexao && gpQuadro->conexao == goConexao.get() && !gpQuadro->recusa) gpQuadro->recusa = pRecusa;
}

void mostrarAviso(const QString& psTexto, ui::Icone pIcone, const QString& psTitulo)
{
    if (gpQuadro && goConexao && gpQuadro->conexao == goConexao.get() && goConexao->emTransacao()) {
        gpQuadro->avisos.append({psTexto, pIcone, psTitulo});
        return;
    }
    ui::dialogos().mensagem(psTexto, ui::Botoes::Ok, pIcone, psTitulo);
}

Resultado gravarEmTransacao(const std::function<bool()>& pfPassos, const QString& psFalha)
{
    return gravarEmTransacao(std::function<Resultado()>(
                                 [&] { return pfPassos() ? Resultado::sucesso() : Resultado::falha(psFalha); }),
                             psFalha);
}

Resultado executarEDesfazer(const std::function<Resultado()>& pfPassos, const QString& psFalha)
{
    std::optional<Resultado> passos;
    Resultado quadro = gravarEmTransacao(
        [&] {
            passos = pfPassos();
            return Resultado::falha({}); // nothing stays
        },
        psFalha);
    return passos && !quadro.excecao ? *passos : quadro;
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

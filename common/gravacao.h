#pragma once
// The one frame of multi-statement saves and the result every core save answers.
// Cores never show anything: the screens hand the result to mostrarResultado
// (common/telas/resultado.h), which puts the text where the user reads it.
#include <QString>
#include <exception>
#include <functional>

namespace db {
class Conexao;
}

namespace comum {

inline const QString kErroGravacao = QStringLiteral("Erro na gravação do registro.");
inline const QString kErroExclusao = QStringLiteral("Erro na exclusão do registro.");

// The box a refusal is shown in instead of the status bar.
enum class Caixa { Nenhuma, Aviso, Erro, Informacao };

struct [[nodiscard]] Resultado {
    bool ok = true;
    QString mensagem; // what the user reads: the failure, or a note on success
    QString campo;    // objectName of the control a refused value came from
    QString detalhe;  // the description of an error no step expected (database text)
    Caixa caixa = Caixa::Nenhuma;
    // The exception the frame caught, for a routine whose callers expect it thrown on.
    std::exception_ptr excecao = nullptr;

    static Resultado sucesso(const QString& psNota = {}) { return {true, psNota, {}, {}}; }
    static Resultado falha(const QString& psMensagem, const QString& psCampo = {})
    {
        return {false, psMensagem, psCampo, {}};
    }
    // A refusal the user must acknowledge: "Atenção:" and the reason, in the error box.
    static Resultado atencao(const QString& psMotivo)
    {
        return emCaixa(QStringLiteral("Atenção: ") + QChar('\r') + psMotivo, Caixa::Erro);
    }
    static Resultado emCaixa(const QString& psMensagem, Caixa pcCaixa)
    {
        Resultado r = falha(psMensagem);
        r.caixa = pcCaixa;
        return r;
    }
    explicit operator bool() const { return ok; }
};

// The answer of gfExecutarSQL's statements (0 ran, anything else failed after their own
// message) as a result: a failure carries psFalha for the status bar.
inline Resultado resultadoSql(int piResultado, const QString& psFalha = kErroGravacao)
{
    return piResultado == 0 ? Resultado::sucesso() : Resultado::falha(psFalha);
}

// Runs pfPassos in one transaction on goConexao and commits only when it answers ok.
// A failure or an exception rolls every step back; an exception answers a failure
// with psFalha and its description in `detalhe`. Inside a transaction already open
// the steps run in it, and the outer frame decides.
Resultado gravarEmTransacao(const std::function<Resultado()>& pfPassos, const QString& psFalha = kErroGravacao);
// The same on another connection than goConexao (a workstation's second one, a worker's).
Resultado gravarEmTransacao(db::Conexao& poConexao, const std::function<Resultado()>& pfPassos,
                            const QString& psFalha = kErroGravacao);
// The same for steps that answer only whether they all ran: false fails with psFalha.
Resultado gravarEmTransacao(const std::function<bool()>& pfPassos, const QString& psFalha = kErroGravacao);

// A row writer whose callers see only whether its statement ran leaves here why it refused
// (inside the frame open on goConexao; nothing outside one): the frame answers that refusal in
// the place of the plain failure its steps then answer.
void anotarRecusaNaGravacao(const Resultado& pRecusa);

// Runs pfPassos in one transaction on goConexao that is always rolled back: work rows written
// only to be read back. Answers what the steps answered, or the frame's failure when they threw.
Resultado executarEDesfazer(const std::function<Resultado()>& pfPassos, const QString& psFalha = kErroGravacao);

// The frame for routines whose callers expect a database error thrown on: the steps'
// answer, or, after the rollback, the exception they raised thrown again.
bool gravarEmTransacaoRepassando(const std::function<bool()>& pfPassos);
// The same on another connection than goConexao (the schema's creation and upgrade).
bool gravarEmTransacaoRepassando(db::Conexao& poConexao, const std::function<bool()>& pfPassos);

// The description of an exception as the user should read it (the database's own text).
QString descricaoErro(const std::exception& e);

} // namespace comum

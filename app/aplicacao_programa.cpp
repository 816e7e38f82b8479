#include "app/aplicacao_programa.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/tratadores.h"

#include <QDebug>

namespace {

void tratarErroBD(const db::ErroBD& e)
{
    qWarning().noquote() << "Erro de banco de dados fora de uma janela:" << e.descricao();
    // Left open it would keep every other workstation out; the box below must not open inside it.
    if (goConexao && goConexao->emTransacao()) {
        try {
            goConexao->desfazer();
        } catch (const db::ErroBD&) {}
    }
    ui::dialogos().mensagem(e.descricao(), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
}

} // namespace

bool entregarSemQuedaPorErroBD(const std::function<bool()>& pfEntrega)
{
    try {
        return pfEntrega();
    } catch (const db::ErroBD& e) {
        tratarErroBD(e);
        return false;
    }
}

void gfInstalarTratamentoErroBD()
{
    ui::definirTratamentoDeErro([](const std::exception& e) {
        const auto* erro = dynamic_cast<const db::ErroBD*>(&e);
        if (erro) tratarErroBD(*erro);
        return erro != nullptr;
    });
}

AplicacaoTelvarin::AplicacaoTelvarin(int& argc, char** argv) : QApplication(argc, argv)
{
    gfInstalarTratamentoErroBD();
}

bool AplicacaoTelvarin::notify(QObject* receptor, QEvent* evento)
{
    return entregarSemQuedaPorErroBD([&] { return QApplication::notify(receptor, evento); });
}

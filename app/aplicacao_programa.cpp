#include "app/aplicacao_programa.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos.h"

#include <QDebug>

bool entregarSemQuedaPorErroBD(const std::function<bool()>& pfEntrega)
{
    try {
        return pfEntrega();
    } catch (const db::ErroBD& e) {
        qWarning().noquote() << "Erro de banco de dados fora de uma janela:" << e.descricao();
        // Left open it would keep every other workstation out; the box below must not open inside it.
        if (goConexao && goConexao->emTransacao()) {
            try {
                goConexao->desfazer();
            } catch (const db::ErroBD&) {}
        }
        ui::dialogos().mensagem(e.descricao(), ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
        return false;
    }
}

bool AplicacaoTelvarin::notify(QObject* receptor, QEvent* evento)
{
    return entregarSemQuedaPorErroBD([&] { return QApplication::notify(receptor, evento); });
}

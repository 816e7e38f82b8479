#include "docprint/configuracao.h"

namespace lumidoc {

const QString kTituloLumidoc = QStringLiteral("Lumidoc");

QString ReadNfeSetting(const registro::Registro& registro, const QString& nome, const QString& padrao)
{
    const QString chave = QStringLiteral("nfe");
    try {
        if (!registro.existeChave(chave)) {
            ui::dialogos().mensagem(QStringLiteral("ATENÇÃO! Não foi encontrado a chave de registro.\r"
                                                   "Isto pode causar serios problemas de configuração."),
                                    ui::Botoes::Ok, ui::Icone::Exclamacao, kTituloLumidoc);
            return padrao;
        }
        const std::optional<QString> valor = registro.ler(chave, nome);
        return valor ? valor->left(255) : padrao;
    } catch (const registro::ErroRegistro& e) {
        ui::dialogos().mensagem(QStringLiteral("Ocorreu um erro ao tentar localizar um parametro no arquivo de configuração!\r"
                                               "Verifique se o arquivo de configuração existe e está configurado corretamente.\r")
                                    + e.descricao(),
                                ui::Botoes::Ok, ui::Icone::Exclamacao, kTituloLumidoc);
        return padrao;
    }
}

ui::Resposta ShowMessageDialog(const QString& mensagem, ui::Icone tipo, ui::Botoes botoes, int botaoPadrao)
{
    return ui::dialogos().mensagem(mensagem, botoes, tipo, kTituloLumidoc, botaoPadrao);
}

void mostrarMensagem(const QString& mensagem)
{
    ui::dialogos().mensagem(mensagem, ui::Botoes::Ok, ui::Icone::Nenhum, kTituloLumidoc);
}

} // namespace lumidoc

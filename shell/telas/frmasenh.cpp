#include "shell/telas/frmasenh.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "platform/ui/dialogos.h"
#include "shell/telas/apoio_telas_acesso.h"
#include "shell/usuarios.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace apoio_acesso;

frmasenh::frmasenh()
{
    setObjectName(QStringLiteral("frmasenh"));
    setWindowTitle(QStringLiteral("Alteração de Senha"));
    auto* titulo = rotulo("lblTitulo", QStringLiteral("Manutenção da Senha do Usuário"), this);
    lblAtual = rotulo("lblAtual", QStringLiteral("Senha atual"), this);
    txt_atual = caixa("txt_atual", this, true);
    lblNova = rotulo("lblNova", QStringLiteral("Nova senha"), this);
    txt_nova = caixa("txt_nova", this, true);
    lblConf = rotulo("lblConf", QStringLiteral("Confirmação"), this);
    txt_conf = caixa("txt_conf", this, true);
    btnGravar = botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = botao("btnSair", QStringLiteral("&Sair"), this);
    auto* g = new QGridLayout(this);
    g->addWidget(titulo, 0, 0, 1, 2);
    g->addWidget(lblAtual, 1, 0);
    g->addWidget(txt_atual, 1, 1);
    g->addWidget(lblNova, 2, 0);
    g->addWidget(txt_nova, 2, 1);
    g->addWidget(lblConf, 3, 0);
    g->addWidget(txt_conf, 3, 1);
    g->addWidget(btnGravar, 4, 0);
    g->addWidget(btnSair, 4, 1);
    for (QLineEdit* t : {txt_atual, txt_nova, txt_conf})
        connect(t, &QLineEdit::returnPressed, btnGravar, &QPushButton::click);
    connect(btnGravar, &QPushButton::clicked, this, &frmasenh::msGravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmasenh::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmasenh::msLimpar()
{
    txt_atual->clear();
    txt_nova->clear();
    txt_conf->clear();
    gfMostrarMensagemRodape(QString());
}

void frmasenh::msGravar()
{
    if (!campoInformado(lblAtual, txt_atual, txt_atual->text(), giNivelExperiencia)
        || !campoInformado(lblNova, txt_nova, txt_nova->text(), giNivelExperiencia)
        || !campoInformado(lblConf, txt_conf, txt_conf->text(), giNivelExperiencia))
        return;
    if (!gfConferirSenhaUsuario(glUsuarioID, txt_atual->text())) {
        avisarCampo(QStringLiteral("Senha atual não confere."), lblAtual, txt_atual, giNivelExperiencia);
        return;
    }
    if (txt_conf->text().trimmed() != txt_nova->text().trimmed()) {
        avisarCampo(QStringLiteral("Confirmação de senha não confere."), lblConf, txt_conf, giNivelExperiencia);
        return;
    }
    marcarRotulo(lblAtual, false);
    marcarRotulo(lblConf, false);
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    if (gfGravarSenhaUsuario(glUsuarioID, txt_nova->text(), false) != kSqlExecutado)
        return;
    ui::dialogos().mensagem(QStringLiteral("Gravação efetuada com êxito."), ui::Botoes::Ok, ui::Icone::Nenhum, gsUsuario);
    msLimpar();
    txt_atual->setFocus();
}

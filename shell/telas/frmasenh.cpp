/*
 * Builds the password change window in its constructor and runs the change from the save button,
 * which Enter in any of the three boxes also clicks. Loading centres the window and empties it.
 * Saving tests the boxes in a fixed order (all filled, current password right, confirmation
 * equal), then asks the user and writes for the person in glUsuarioID. The first step that fails
 * ends the attempt before anything is written.
 */
#include "shell/telas/frmasenh.h"

#include "common/telas/checagens.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"
#include "shell/usuarios.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmasenh::frmasenh()
{
    setObjectName(QStringLiteral("frmasenh"));
    setWindowTitle(QStringLiteral("Alteração de Senha"));
    auto* titulo = ui::rotulo("lblTitulo", QStringLiteral("Manutenção da Senha do Usuário"), this);
    lblAtual = ui::rotulo("lblAtual", QStringLiteral("Senha atual"), this);
    txt_atual = ui::caixaSenha("txt_atual", this);
    lblNova = ui::rotulo("lblNova", QStringLiteral("Nova senha"), this);
    txt_nova = ui::caixaSenha("txt_nova", this);
    lblConf = ui::rotulo("lblConf", QStringLiteral("Confirmação"), this);
    txt_conf = ui::caixaSenha("txt_conf", this);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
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
    // The || chain stops at the first box that fails, so one press reports one field, from top to
    // bottom.
    if (!gfConsistirCampoObrigatorio(txt_atual, lblAtual, giNivelExperiencia)
        || !gfConsistirCampoObrigatorio(txt_nova, lblNova, giNivelExperiencia)
        || !gfConsistirCampoObrigatorio(txt_conf, lblConf, giNivelExperiencia))
        return;
    if (!gfConferirSenhaUsuario(glUsuarioID, txt_atual->text())) {
        gfMarcarFalhaCampo(txt_atual, lblAtual, giNivelExperiencia, QStringLiteral("Senha atual não confere."));
        return;
    }
    // Both sides are trimmed and case counts: "abc " agrees with "abc", "Abc" does not.
    if (txt_conf->text().trimmed() != txt_nova->text().trimmed()) {
        gfMarcarFalhaCampo(txt_conf, lblConf, giNivelExperiencia, QStringLiteral("Confirmação de senha não confere."));
        return;
    }
    gfMarcarCampoCorreto(lblAtual);
    gfMarcarCampoCorreto(lblConf);
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    // Any result but kSqlExecutado leaves here without the success message, and this method keeps
    // the boxes as typed for another try.
    if (gfGravarSenhaUsuario(glUsuarioID, txt_nova->text(), false) != kSqlExecutado)
        return;
    ui::dialogos().mensagem(QStringLiteral("Gravação efetuada com êxito."), ui::Botoes::Ok, ui::Icone::Nenhum, gsUsuario);
    // The window stays open after a save, so the typed passwords are wiped from it.
    msLimpar();
    txt_atual->setFocus();
}

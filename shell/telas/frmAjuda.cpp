#include "shell/telas/frmAjuda.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAjuda::frmAjuda()
{
    setObjectName(QStringLiteral("frmAjuda"));
    setWindowTitle(QStringLiteral("Ajuda em Tempo Real"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    lblZelk = ui::rotulo("lblZelk", QString(), this);
    lblMsn = ui::rotulo("lblMsn", QString(), this);
    btnOk = ui::botao("btnOk", QStringLiteral("OK"), this);
    l->addWidget(ui::rotulo("lblTexto1", QStringLiteral("A Ajuda em Tempo Real é uma forma de suporte rápida,"), this));
    l->addWidget(ui::rotulo("lblTexto2", QStringLiteral("barata e eficiente."), this));
    l->addWidget(ui::rotulo("lblTexto3", QStringLiteral("Você  pode ficar  em contato direto com nossa equipe e"), this));
    l->addWidget(lblZelk);
    l->addWidget(ui::rotulo("lblTexto4", QStringLiteral("Para  acessar a  Ajuda em Tempo Real  basta entrar em"), this));
    l->addWidget(ui::rotulo("lblTexto5", QStringLiteral("nosso site:"), this));
    l->addWidget(lblMsn);
    l->addWidget(btnOk);
    connect(btnOk, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmAjuda::aoCarregar()
{
    gfCentralizarFormulario(this);
    lblMsn->setText(gsSuporteSite);
    lblZelk->setText(QStringLiteral("solucionar dúvidas relativas ao Vantorel ") + gsTituloSistema + QLatin1Char('.'));
}

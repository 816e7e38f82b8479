#include "shell/telas/frmSupor.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "shell/telas/apoio_telas_acesso.h"
#include "shell/telas/frmSob.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace apoio_acesso;

frmSupor::frmSupor()
{
    setObjectName(QStringLiteral("frmSupor"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(rotulo("lblContato", QStringLiteral("Para obter suporte entre em contato conosco:"), this));
    lblMsn = rotulo("lblMsn", QString(), this);
    lblEmail = rotulo("lblEmail", QString(), this);
    lblFone = rotulo("lblFone", QString(), this);
    lblSistema = rotulo("lblSistema", QString(), this);
    btnOk = botao("btnOk", QStringLiteral("OK"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblMsn, lblEmail, lblFone, lblSistema, btnOk})
        l->addWidget(w);
    connect(btnOk, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmSupor::aoCarregar()
{
    setWindowTitle(QStringLiteral(" Suporte ao Vantorel ") + gsTituloSistema);
    gfCentralizarFormulario(this);
    lblMsn->setText(QStringLiteral("Suporte On-Line: ") + gsSuporteSite);
    lblEmail->setText(QStringLiteral("Endereço Eletrônico: ") + gsSuporteEmail);
    lblFone->setText(QStringLiteral("Telefone: ") + gsSuporteTelefone);
    lblSistema->setText(gfTextoVersaoBase());
}

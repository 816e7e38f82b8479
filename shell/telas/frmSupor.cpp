#include "shell/telas/frmSupor.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/diario_programa.h"
#include "shell/telas/frmSob.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSupor::frmSupor()
{
    setObjectName(QStringLiteral("frmSupor"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblContato", QStringLiteral("Para obter suporte entre em contato conosco:"), this));
    lblMsn = ui::rotulo("lblMsn", QString(), this);
    lblEmail = ui::rotulo("lblEmail", QString(), this);
    lblFone = ui::rotulo("lblFone", QString(), this);
    lblSistema = ui::rotulo("lblSistema", QString(), this);
    txtDiario = new QPlainTextEdit(this);
    txtDiario->setObjectName(QStringLiteral("txtDiario"));
    txtDiario->setReadOnly(true);
    btnOk = ui::botao("btnOk", QStringLiteral("OK"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{lblMsn, lblEmail, lblFone, lblSistema, txtDiario, btnOk})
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
    txtDiario->setPlainText(ui::linhasDoDiario().join(QLatin1Char('\n')));
}

#include "shell/telas/frmSob.h"

#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "shell/telas/frmSupor.h"
#include "common/versao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString gfTextoVersaoBase()
{
    long versao = 0;
    gfVerificarVersaoBD(versao);
    return gfTextoVersao(versao);
}

frmSob::frmSob()
{
    setObjectName(QStringLiteral("frmSob"));
    definirFilhoMdi(false);
    lblSistema = ui::rotulo("lblSistema", QString(), this);
    tit_prop = ui::rotulo("tit_prop", QString(), this);
    btnOk = ui::botao("btnOk", QStringLiteral("OK"), this);
    btnSuporte = ui::botao("btnSuporte", QStringLiteral("Suporte"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblSistema);
    l->addWidget(tit_prop);
    auto* b = new QHBoxLayout;
    b->addWidget(btnOk);
    b->addWidget(btnSuporte);
    l->addLayout(b);
    connect(btnOk, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnSuporte, &QPushButton::clicked, this, [this] {
        descarregar();
        ui::formulario<frmSupor>().mostrarModal();
    });
}

void frmSob::aoCarregar()
{
    setWindowTitle(QStringLiteral(" Sobre o Vantorel ") + gsTituloSistema);
    gfCentralizarFormulario(this);
    lblSistema->setText(gfTextoVersaoBase());
    tit_prop->setText(gsNomeEmpresa);
}

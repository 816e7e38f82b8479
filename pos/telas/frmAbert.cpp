#include "pos/telas/frmAbert.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "pos/telas/frmFCaix.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbert::frmAbert(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAbert"));
    setWindowTitle(QStringLiteral("Abertura de Caixa"));
    auto* principal = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    principal->addLayout(f);
    cmbCaixa = ui::lista("cmbCaixa", this);
    cmbOperador = ui::lista("cmbOperador", this);
    cmbTransportador = ui::lista("cmbTransportador", this);
    cmbCliente = ui::lista("cmbCliente", this);
    f->addRow(ui::rotulo("lblCaixa", QStringLiteral("Caixa Registradora"), this), cmbCaixa);
    f->addRow(ui::rotulo("lblOperador", QStringLiteral("Operador/Vendedor"), this), cmbOperador);
    f->addRow(ui::rotulo("lblTransportador", QStringLiteral("Transportador"), this), cmbTransportador);
    f->addRow(ui::rotulo("lblCliente", QStringLiteral("Cliente"), this), cmbCliente);
    btnGravar = ui::botao("btnGravar", QStringLiteral("Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnLimpar, btnSair}));
    connect(btnGravar, &QPushButton::clicked, this, &frmAbert::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmAbert::aoCarregar() { gfCentralizarFormulario(this); }

void frmAbert::gravar()
{
    // The point of sale opens only for a validated operator, who also chooses its cost centre.
    if (!gfValidarUsuario()) return;
    comum::abrirModal<frmFCaix>({});
}

/*
 * Small chooser placed in front of the web-store screens. It takes a mode and a product key from
 * the globals at load, offers the platforms in a combo, and on Continuar closes itself and opens
 * the screen telaDoModo gives for the mode, handing both numbers on.
 */
#include "products/telas/frmProdutoWeb.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/teclado.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmProdutoWeb::frmProdutoWeb(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProdutoWeb"));
    setWindowTitle(QStringLiteral("Web"));
    auto* principal = new QVBoxLayout(this);
    lblSite = ui::rotulo("lblSite", QStringLiteral("Comércio Eletrônico"), this);
    cboSite = ui::criar<ui::Combo>("cboSite", this);
    cboSite->definirEnterClica(true);
    principal->addLayout(ui::linhaCampo({lblSite, cboSite}));
    btnContinuar = ui::botao("btnContinuar", QStringLiteral("&Continuar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnContinuar, btnSair}));
    resize(380, 110);
    ui::enterPressiona(cboSite, btnContinuar);
    connect(btnContinuar, &QPushButton::clicked, this, &frmProdutoWeb::continuar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// A mode other than 1, 2 or 3 gives an empty name, and continuar then closes the chooser without
// opening anything.
QString frmProdutoWeb::telaDoModo(long plModo)
{
    switch (plModo) {
    case 1: return QStringLiteral("frmProdutoWebTray");
    case 2: return QStringLiteral("frmExportacaoProdutoWebTray");
    case 3: return QStringLiteral("frmImportacaoProdutoWebTray");
    default: return {};
    }
}

void frmProdutoWeb::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Both globals are copied at load, so later changes to them do not affect what Continuar
    // passes on.
    modo_ = glParametro2;
    produto_ = glParametro1;
    msMontarComboSite();
}

void frmProdutoWeb::msMontarComboSite()
{
    cboSite->limpar();
    cboSite->adicionarItem(QStringLiteral("Tray Commerce"), 1);
    cboSite->adicionarItem(QStringLiteral("Force Web"), 100);
    cboSite->definirIndice(0);
}

void frmProdutoWeb::continuar()
{
    // "Force Web" has no screens of its own: both platforms reach the same one.
    const QString tela = telaDoModo(modo_);
    // Closing comes first, so the chooser is not left behind the next modal screen. modo_ and
    // produto_ are still read afterwards, so the form object has to outlive this call.
    descarregar();
    if (!tela.isEmpty()) comum::abrirModal(tela, {.glParametro1 = produto_, .glParametro2 = modo_});
}

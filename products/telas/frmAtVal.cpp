/*
 * Asks whether a currency's latest index should be carried into the products' prices in reais, and
 * performs the update if so. Loading takes the currency from a global parameter and the permission
 * from the form that was active, and keeps both in members for the later click. Continuing then
 * either runs the update and shows its result or does nothing, and closes the form in both cases.
 */
#include "products/telas/frmAtVal.h"

#include "common/globais.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "products/atualizacao_valores.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmAtVal::frmAtVal(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAtVal"));
    setWindowTitle(QStringLiteral("Atualização de valores em Reais de Itens"));
    auto* principal = new QVBoxLayout(this);
    auto* fra = ui::moldura("fraAtualizacao", QString(), this);
    optAtualizacao0 = ui::criar<QRadioButton>("optAtualizacao_0", fra);
    optAtualizacao0->setText(
        QStringLiteral("Desejo atualizar os valores em Reais dos Itens que possuem esta moeda como "
                       "padrão, de acordo com o último índice"));
    optAtualizacao1 = ui::criar<QRadioButton>("optAtualizacao_1", fra);
    optAtualizacao1->setText(
        QStringLiteral("Desejo atualizar somente o índice da moeda sem alterar os valores em Reais "
                       "dos Itens na base de dados"));
    ui::empilhar(optAtualizacao0);
    ui::empilhar(optAtualizacao1);
    principal->addWidget(fra);
    btnContinuar = ui::botao("btnContinuar", QStringLiteral("&Continuar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnContinuar, btnSair}));
    connect(btnContinuar, &QPushButton::clicked, this, &frmAtVal::continuar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmAtVal::aoCarregar()
{
    gfCentralizarFormulario(this);
    // The currency register opens this only when its user may write there.
    ui::Formulario* chamador = ui::formularioAtivo();
    // The active form has to be the caller at this moment, since its tag supplies the permission.
    // With no active form, or when this one is already active, the permission falls to 0.
    permissao_ = chamador && chamador != this ? qint16(chamador->tag().toInt()) : 0;
    // Copied at load time, so a later change to the shared global does not alter which currency
    // gets updated.
    moeda_ = glParametro1;
    optAtualizacao0->setChecked(true);
}

// The second option needs no work here: choosing it simply closes the form without touching the
// products.
void frmAtVal::continuar()
{
    if (optAtualizacao0->isChecked()) {
        // Scoped to this block, so the busy cursor ends before the form is unloaded.
        ui::CursorOcupado ocupado;
        comum::mostrarResultado(produtos::atualizarValoresPelaMoeda(moeda_, permissao_), this);
    }
    descarregar();
}

#include "shell/telas/frmExtraBox.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "platform/ui/controles.h"
#include "platform/ui/janelas.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

// 240 twips at the screen's 15 twips per pixel.
constexpr int kMargemPixels = 16;

// A window whose subsystem is not part of this build opens nothing.
void abrir(const char* nome, bool modal, const comum::ParametrosJanela& parametros = {})
{
    if (modal)
        comum::abrirModal(QString::fromLatin1(nome), parametros);
    else if (ui::Formulario* f = comum::abrirJanela(QString::fromLatin1(nome), parametros))
        f->setFocus();
}

} // namespace

frmExtraBox::frmExtraBox()
{
    setObjectName(QStringLiteral("frmExtraBox"));
    setWindowTitle(QString());
    definirFilhoMdi(false);
    setWindowFlag(Qt::Tool);
    btnCheque = ui::botao("btnCheque", QStringLiteral("Cheques"), this);
    btnUnirVenda = ui::botao("btnUnirVenda", QStringLiteral("Unir Vendas"), this);
    btnWebIn = ui::botao("btnWebIn", QStringLiteral("Web In"), this);
    btnWebOut = ui::botao("btnWebOut", QStringLiteral("Web Out"), this);
    auto* g = new QGridLayout(this);
    g->addWidget(btnCheque, 0, 0);
    g->addWidget(btnUnirVenda, 0, 1);
    g->addWidget(btnWebIn, 1, 0);
    g->addWidget(btnWebOut, 1, 1);
    for (int i = 0; i < 6; ++i) {
        Command[i] = ui::botao(QStringLiteral("Command%1").arg(i + 4).toLatin1().constData(), QString(), this);
        g->addWidget(Command[i], 2 + i / 2, i % 2);
    }
    connect(btnCheque, &QPushButton::clicked, this, [] { abrir("frmPCheque", false); });
    connect(btnUnirVenda, &QPushButton::clicked, this, [] { abrir("frmUnirVenda", false); });
    connect(btnWebIn, &QPushButton::clicked, this, [] { abrir("frmProdutoWeb", true, {.glParametro2 = 3}); });
    connect(btnWebOut, &QPushButton::clicked, this, [] { abrir("frmProdutoWeb", true, {.glParametro2 = 2}); });
}

void frmExtraBox::aoCarregar() { move(kMargemPixels, kMargemPixels); }

void gfAlternarCaixaAtalhos()
{
    frmExtraBox* caixa = ui::formularioCarregado<frmExtraBox>();
    if (caixa && caixa->isVisible()) {
        caixa->hide();
        return;
    }
    ui::formulario<frmExtraBox>().mostrar();
}

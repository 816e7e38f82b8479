#include "shell/telas/frmExtraBox.h"

#include "common/globais.h"
#include "platform/ui/controles.h"
#include "platform/ui/janelas.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

// 240 twips at the screen's 15 twips per pixel.
constexpr int kMargemPixels = 16;

void abrir(const char* nome, bool modal)
{
    ui::Formulario* f = ui::criarJanela(QString::fromLatin1(nome));
    if (!f)
        return; // the window's subsystem is not part of this build
    if (modal) {
        f->mostrarModal();
    } else {
        f->mostrar();
        f->setFocus();
    }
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
    connect(btnWebIn, &QPushButton::clicked, this, [] {
        glParametro2 = 3;
        abrir("frmProdutoWeb", true);
    });
    connect(btnWebOut, &QPushButton::clicked, this, [] {
        glParametro2 = 2;
        abrir("frmProdutoWeb", true);
    });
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

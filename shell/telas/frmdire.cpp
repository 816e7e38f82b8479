/*
 * Runs the start-up work while a splash window loads, then hands over to the login window. The
 * constructor only lays out empty labels and a stopped single-shot timer; loading fills the labels
 * and starts the timer. The timer and the double click both end in msAbrirLogin, where saindo_
 * lets the first call through and turns later ones away.
 */
#include "shell/telas/frmdire.h"

#include "common/globais.h"
#include "shell/telas/frmfire.h"
#include "shell/inicializacao.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

frmdire::frmdire(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName("frmdire");
    definirFilhoMdi(false);
    setWindowFlags(Qt::SplashScreen);
    auto* l = new QVBoxLayout(this);
    picProduto = new QLabel(this);
    picProduto->setObjectName("picProduto");
    picProduto->setAlignment(Qt::AlignCenter);
    QFont f = picProduto->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    picProduto->setFont(f);
    l->addWidget(picProduto);
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName("lblEmpresa");
    lblEmpresa->setAlignment(Qt::AlignCenter);
    l->addWidget(lblEmpresa);
    lblVersao = new QLabel(this);
    lblVersao->setObjectName("lblVersao");
    lblVersao->setAlignment(Qt::AlignCenter);
    l->addWidget(lblVersao);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(5000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmdire::msAbrirLogin);
    resize(480, 280);
}

void frmdire::aoCarregar()
{
    const long versao = gfExecutarInicializacao();
    picProduto->setText("Vantorel " + gsTituloSistema);
    // Its five seconds run from the end of the checks.
    Timer1->start();
    // Without a primary screen the pointer is null and the window keeps its position.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());
    lblVersao->setText("Versão: " + gfTextoVersao(versao));
    // A label without a buddy shows an ampersand as itself: no doubling needed here.
    lblEmpresa->setText(gsNomeEmpresa);
}

void frmdire::mouseDoubleClickEvent(QMouseEvent* e)
{
    Formulario::mouseDoubleClickEvent(e);
    msAbrirLogin();
}

void frmdire::msAbrirLogin()
{
    if (saindo_)
        return;
    saindo_ = true;
    Timer1->stop();
    // Override cursors stack, so a single restore would undo just the latest one; the loop empties
    // the stack before the login shows.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // The login is shown before the splash unloads, so there is no moment with neither window
    // open.
    ui::formulario<frmfire>().mostrar();
    descarregar(ui::MotivoDescarga::Codigo);
}

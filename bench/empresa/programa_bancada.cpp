/*
 * Gives windows under measurement a real main window on screen, and answers the modal boxes and
 * print previews they raise without a person. The main window hands footer and cursor calls to its
 * base class first, then shows them. The simulated user runs on a zero-interval timer, so
 * whichever event loop is turning, even a modal one, gets its box clicked or its preview painted
 * and closed. Both classes change application-wide settings that their destructors put back or
 * clear.
 */
#include "bench/empresa/programa_bancada.h"

#include "platform/ui/dialogos.h"
#include "platform/ui/dialogos_qt.h"
#include "platform/ui/formulario.h"
#include "platform/ui/visualizacao_paginas.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace empresa {

JanelaPrincipalBancada::JanelaPrincipalBancada()
{
    area_ = new QMdiArea(&janela_);
    janela_.setCentralWidget(area_);
    rodape_ = new QLabel(&janela_);
    janela_.statusBar()->addWidget(rodape_, 1);
    janela_.showMaximized();
    QApplication::processEvents();
    ui::definirAreaMdi(area_);
}

// Runs before the members are destroyed, so the area is withdrawn while it still exists.
JanelaPrincipalBancada::~JanelaPrincipalBancada() { ui::definirAreaMdi(nullptr); }

void JanelaPrincipalBancada::definirTextoRodape(const QString& texto)
{
    JanelaPrincipalTeste::definirTextoRodape(texto);
    rodape_->setText(texto);
}

void JanelaPrincipalBancada::definirCursorOcupado(bool ocupado)
{
    JanelaPrincipalTeste::definirCursorOcupado(ocupado);
    if (ocupado) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++cursores_;
    } else {
        // Qt stacks override cursors, so each one set here needs its own restore; two busy calls
        // are undone by one idle call.
        for (; cursores_ > 0; --cursores_) QApplication::restoreOverrideCursor();
    }
}

int JanelaPrincipalBancada::alturaJanelaPrincipal() const { return janela_.height(); }

UsuarioDoPrograma::UsuarioDoPrograma(std::function<void(int)> aoVerPagina)
    : aoVerPagina_(std::move(aoVerPagina)), anterior_(&ui::dialogos())
{
    ui::definirDialogos(nullptr);
    // Looked at whenever an event loop turns: a box's or the preview's own, or a progress's.
    relogio_.setInterval(0);
    QObject::connect(&relogio_, &QTimer::timeout, this, [this] { olhar(); });
    relogio_.start();
}

UsuarioDoPrograma::~UsuarioDoPrograma()
{
    relogio_.stop();
    ui::definirDialogos(anterior_);
}

void UsuarioDoPrograma::olhar()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
        ++perguntas_;
        if (QPushButton* padrao = caixa->defaultButton()) padrao->click();
        return;
    }
    auto* previa = qobject_cast<ui::VisualizacaoPaginas*>(modal);
    // A preview not yet drawn is left for the next tick.
    if (!previa || !previa->isVisible() || previa->imagem().isNull()) return;
    previa->repaint();
    ++visualizacoes_;
    if (aoVerPagina_) aoVerPagina_(previa->paginas());
    // Comes last, since closing ends the preview's modal loop.
    previa->reject();
}

void instalarDialogosDoPrograma()
{
    static const bool instalados = (ui::instalarTelasQt(), true);
    (void)instalados;
}

} // namespace empresa

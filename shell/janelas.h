#pragma once
// Windows that the menus and the toolbar open, by name. Each subsystem registers
// its windows once at start-up; a menu entry whose window is not registered is
// shown disabled.
//
//   gfRegistrarJanela<frmUsuar>("frmUsuar");
//
// The factory hands out the one instance of the window (ui::formulario<F>()),
// creating and loading it on first use.
#include "platform/ui/formulario.h"

#include <QString>
#include <QStringList>
#include <functional>

using FabricaJanela = std::function<ui::Formulario&()>;

void gfRegistrarJanela(const QString& psNomeJanela, FabricaJanela pfFabrica);

template <class F>
void gfRegistrarJanela(const QString& psNomeJanela)
{
    gfRegistrarJanela(psNomeJanela, []() -> ui::Formulario& { return ui::formulario<F>(); });
}

// Removes a registration (tests).
void gfRemoverRegistroJanela(const QString& psNomeJanela);
bool gfJanelaRegistrada(const QString& psNomeJanela);
QStringList gfJanelasRegistradas();

// The window, created and loaded when not loaded yet; nullptr when none is registered
// under the name. Letter case of the name is ignored.
ui::Formulario* gfCriarJanela(const QString& psNomeJanela);

#pragma once
// Windows that the menus and the toolbar open, by name, and the screen whose
// rights each one checks. Each subsystem registers its windows once at start-up:
//
//   ui::registrarJanela<frmUsuar>(194);                 // checks screen 194
//   ui::registrarJanela<frmLocPasta>(ui::kTelaPeloNome); // checks the screen named after it
//   ui::registrarJanela<frmSob>();                      // checks nothing
//
// The window's name is its class name. The form base runs the access check of the
// registered screen whenever the window becomes the active one; a menu entry whose
// window is not registered is shown disabled.
#include "platform/ui/formulario.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace ui {

using FabricaJanela = std::function<Formulario&()>;

// The class name without its namespace ("schema::frmatual" gives "frmatual").
QString nomeSemNamespace(const char* nomeClasse);
template <class F>
QString nomeJanela()
{
    return nomeSemNamespace(F::staticMetaObject.className());
}

// A factory under a name, without a screen: stand-ins of tests, windows built by hand.
void registrarJanela(const QString& psNome, FabricaJanela pfFabrica);

// The window F under its class name, handed out as its one instance
// (ui::formulario<F>()), with the screen its activation checks.
template <class F>
void registrarJanela(long plTela = kSemTela)
{
    detalhe::registrarTela(std::type_index(typeid(F)), plTela);
    registrarJanela(nomeJanela<F>(), []() -> Formulario& { return formulario<F>(); });
}

// F opened under another window's name (a stand-in); its own screen is not touched.
template <class F>
void registrarJanelaComo(const QString& psNome)
{
    registrarJanela(psNome, []() -> Formulario& { return formulario<F>(); });
}

// Letter case of names is ignored.
void removerRegistroJanela(const QString& psNome);
bool janelaRegistrada(const QString& psNome);
QStringList janelasRegistradas();

// The window, created and loaded when not loaded yet; nullptr when none is
// registered under the name.
Formulario* criarJanela(const QString& psNome);

// Runs a registration for the screens it gives the classes only; the names stay as
// they were. Tests create their windows by hand and put stand-ins under names.
void registrarSomenteTelas(const std::function<void()>& pfRegistrar);

} // namespace ui

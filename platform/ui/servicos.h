#pragma once
#include <QString>
#include <functional>

namespace ui {

// What the library may ask of the main window. frmMDI implements it; tests and
// headless runs use ServicosSemTela.
class ServicosJanelaPrincipal {
public:
    virtual ~ServicosJanelaPrincipal() = default;

    virtual void definirTextoRodape(const QString& texto) = 0; // status-bar panel 1
    virtual QString textoRodape() const = 0;
    // Selected item data of the operating-unit combo; 0 when none.
    virtual long unidadeAtual() const = 0;
    virtual QString nomeUnidadeAtual() const = 0;
    virtual void definirCursorOcupado(bool ocupado) = 0;
    virtual void habilitarMenu(const QString& nome, bool habilitado) = 0;
    virtual bool menuHabilitado(const QString& nome) const = 0;
    // Whether a menu entry is shown (the company's activities hide some); shown by default.
    virtual bool menuVisivel(const QString& /*nome*/) const { return true; }
    virtual void habilitarBotao(int numero, bool habilitado) = 0;
    virtual bool botaoHabilitado(int numero) const = 0;
    // Height of the main window in pixels, for placing its child windows; 0 when
    // there is none on screen.
    virtual int alturaJanelaPrincipal() const { return 0; }
    // Refills the operating-unit combo (a unit was created, renamed or deleted);
    // the refill selects the group's default unit again. Nothing without a main window.
    virtual void remontarListaUnidades() {}
};

ServicosJanelaPrincipal& servicos();
void definirServicos(ServicosJanelaPrincipal* s); // nullptr puts the headless one back
// How the headless services show the busy pointer (the program sets the application's
// cursor through ui::instalarTelasQt); empty: not at all.
void definirCursorSemJanela(std::function<void(bool ocupado)> cursor);

} // namespace ui

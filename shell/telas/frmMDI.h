#pragma once
// The main window: menus and toolbar of the dispatch table, the operating-unit
// combo, the status bar, the background picture and the minute timer. It serves
// the library as the main-window services (status bar, current unit, menus).
#include "platform/ui/servicos.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class QFrame;

namespace ui {
class Combo;
}

class frmMDI : public QMainWindow, public ui::ServicosJanelaPrincipal {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* pai = nullptr);
    ~frmMDI() override;

    // The one main window; created and loaded on first use.
    static frmMDI& instancia();
    static frmMDI* existente();

    // The load: first-start parameters, unit combo, activities and invoice style,
    // status bar, caption, then shown, then the daily-processing gate and the rest.
    void carregar();

    // --- the events, public so that tests act as the user and the clock would ---
    void msTrocarUnidade();    // click on cmbUnidade
    void msAtualizarRelogio(); // Timer2 tick
    void msCarregarImagemFundo();
    // The shutdown: closes the connection and ends the program.
    void msEncerrar();

    bool mfVerificarConfiguracao();
    bool mfVerificarExperiencia();
    bool mfConsistirFrenteCaixa();

    QAction* menu(const QString& nome) const;
    QAction* botao(int numero) const; // 1 to 24
    QAction* botao(const QString& chave) const;
    bool menuVisivel(const QString& nome) const override;
    bool botaoVisivel(int numero) const;
    QString textoPainel(int numero) const; // 1 to 4
    QString dicaPainel(int numero) const;
    QString textoAtividades() const;

    // Marks that the user has seen what is new (installed with the what-is-new window).
    static void definirMarcacaoNovaVersao(std::function<void(long plUsuarioID)> pfMarcar);

    ui::Combo* cmbUnidade = nullptr;
    QMdiArea* areaMdi = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QTimer* Timer2 = nullptr;
    QFrame* fraUnidade = nullptr;

    // --- ui::ServicosJanelaPrincipal ---
    void definirTextoRodape(const QString& texto) override;
    QString textoRodape() const override;
    long unidadeAtual() const override;
    QString nomeUnidadeAtual() const override;
    void definirCursorOcupado(bool ocupado) override;
    void habilitarMenu(const QString& nome, bool habilitado) override;
    bool menuHabilitado(const QString& nome) const override;
    void habilitarBotao(int numero, bool habilitado) override;
    bool botaoHabilitado(int numero) const override;
    int alturaJanelaPrincipal() const override;
    void remontarListaUnidades() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void montarMenus();
    void montarBarra();
    void montarRodape();
    // The activity and invoice-style columns of the menu table.
    void aplicarRegrasVisibilidade();
    void atualizarPainelData();
    void atualizarDisponibilidade();

    QHash<QString, QAction*> menus_;
    // The wish of the program and the child windows; an entry without its window stays off.
    QHash<QString, bool> menuPedido_;
    std::array<QAction*, 24> botoes_{};
    std::array<bool, 24> botaoPedido_{};
    std::array<QLabel*, 4> paineis_{};
    bool verificandoJornada_ = false;
    bool encerrando_ = false;
};

#pragma once
// The base of every form: one instance per form class handed out by the
// registry (creating it runs its load), shown as a child of the MDI area or
// modally, with activation, query-unload and unload handlers and a Tag. Each
// activation first runs the access check of the form's screen.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <typeindex>

class QMdiArea;
class QMdiSubWindow;

namespace ui {

// Why a form is being unloaded (the values the system's handlers compare).
enum class MotivoDescarga {
    Usuario = 0,         // the close box
    Codigo = 1,          // the program unloads it
    Sistema = 2,         // the session ends
    Tarefas = 3,         // the task manager
    JanelaPrincipal = 4, // the main window is closing
    Dono = 5
};

// The screen a form checks at activation (see ui::registrarJanela).
inline constexpr long kSemTela = 0;       // none: no check
inline constexpr long kTelaPeloNome = -1; // the screen named after the form

class Formulario : public QDialog {
    Q_OBJECT

public:
    explicit Formulario(QWidget* pai = nullptr);
    ~Formulario() override;

    // Runs the load handler once. The registry calls it when it creates the form.
    void carregar();
    // Loaded and not unloaded.
    bool carregado() const { return carregadoJa_ && !descarregado_; }

    // Non-modal: inside the MDI area for an MDI child when the area exists,
    // otherwise as a window of its own. Brings the form to the front.
    void mostrar();
    // Modal, through the dialog seam; returns when the form is unloaded or hidden.
    int mostrarModal();
    // Query-unload, then unload; the form goes away unless a handler cancelled.
    bool descarregar(MotivoDescarga motivo = MotivoDescarga::Codigo);

    bool filhoMdi() const { return filhoMdi_; }
    void definirFilhoMdi(bool filho) { filhoMdi_ = filho; }

    // The form's own key handlers see every key before its controls do.
    bool previaTeclado() const { return previaTeclado_; }
    void definirPreviaTeclado(bool previa);

    QString tag() const;
    void definirTag(const QString& valor);

    // The form becomes the active form (the activation handler runs when another
    // form, or none, was active before). The MDI area and window activation call
    // it; tests may call it to act as the user switching forms.
    void ativar();
    bool ativo() const;

    // What carries the frame: the MDI sub-window, or the form itself.
    QWidget* moldura();

    // The screen whose rights the activation checks: the one registered for the
    // form's class, kSemTela when none is. A form serving several screens answers
    // the one of its current mode.
    virtual long telaAcesso() const;

    // Keys of the form-level handlers (used by the keyboard preview).
    void tratarTeclaPrevia(int& codigo, Qt::KeyboardModifiers modificadores)
    {
        aoTeclarFormulario(codigo, modificadores);
    }
    void tratarCaracterePrevio(int& caractere) { aoDigitarFormulario(caractere); }

signals:
    void ativado();
    void descarregado();

protected:
    virtual void aoCarregar() {}
    virtual void aoAtivar() {}
    virtual void aoDesativar() {}
    // false cancels the unload.
    virtual bool aoConsultarDescarga(MotivoDescarga motivo) { return true; }
    virtual bool aoDescarregar() { return true; }
    // With the keyboard preview on: set the code to 0 to swallow the key.
    virtual void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) {}
    virtual void aoDigitarFormulario(int& caractere) {}

    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend void marcarFormularioAtivo(Formulario* f);
    void desativar();

    bool carregadoJa_ = false;
    bool carregando_ = false;
    bool descarregado_ = false;
    bool descarregando_ = false;
    bool filhoMdi_ = true;
    bool previaTeclado_ = false;
    QPointer<QMdiSubWindow> subjanela_;
};

// The MDI area of the main window, where MDI children show. nullptr: none.
void definirAreaMdi(QMdiArea* area);
QMdiArea* areaMdi();

// The active form, if any.
Formulario* formularioAtivo();

// The access check that every activation of a form with a screen runs before the
// form's own handler (the program installs it; without one nothing is checked). A
// check that closes the form ends the activation there.
using VerificacaoAcesso = std::function<void(Formulario& poFormulario, long plTela)>;
void definirVerificacaoAcesso(VerificacaoAcesso pfVerificar);

namespace detalhe {
Formulario* procurarFormulario(std::type_index tipo);
void registrarFormulario(std::type_index tipo, Formulario* f);
void registrarTela(std::type_index tipo, long tela);
long telaRegistrada(std::type_index tipo);
} // namespace detalhe

// The one instance of F, created and loaded on first use. The form's name is its
// objectName, or its class name when it sets none.
template <class F>
F& formulario()
{
    if (Formulario* f = detalhe::procurarFormulario(std::type_index(typeid(F))))
        return *static_cast<F*>(f);
    auto* novo = new F();
    detalhe::registrarFormulario(std::type_index(typeid(F)), novo);
    novo->carregar();
    return *novo;
}

// The loaded instance of F, or nullptr; never creates one.
template <class F>
F* formularioCarregado()
{
    return static_cast<F*>(detalhe::procurarFormulario(std::type_index(typeid(F))));
}

// Loaded forms, in the order they were loaded.
QList<Formulario*> formulariosCarregados();
Formulario* formularioPorNome(const QString& nome);

// Deletes every loaded form at once, without running any handler (end of the
// program, end of a test).
void destruirFormularios();

} // namespace ui

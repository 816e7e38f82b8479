#include "platform/ui/formulario.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScreen>
#include <unordered_map>
#include <vector>

#include "platform/ui/dialogos.h"
#include "platform/ui/geometria.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "platform/ui/tratadores.h"

namespace ui {

namespace {

struct RegistroFormulario {
    std::type_index tipo;
    QPointer<Formulario> formulario;
};

std::vector<RegistroFormulario>& registros()
{
    static std::vector<RegistroFormulario> lista;
    return lista;
}

void retirarDoRegistro(const Formulario* f)
{
    auto& lista = registros();
    for (auto it = lista.begin(); it != lista.end();) {
        if (it->formulario == f || it->formulario.isNull())
            it = lista.erase(it);
        else
            ++it;
    }
}

QPointer<QMdiArea> gArea;
QPointer<Formulario> gAtivo;

std::unordered_map<std::type_index, long>& telas()
{
    static std::unordered_map<std::type_index, long> t;
    return t;
}

VerificacaoAcesso& verificacao()
{
    static VerificacaoAcesso v;
    return v;
}

// False when the check closed the form.
bool passarVerificacao(Formulario* f)
{
    const long tela = f->telaAcesso();
    if (tela == kSemTela || !verificacao()) return true;
    QPointer<Formulario> vivo(f);
    verificacao()(*f, tela);
    return vivo && f->carregado();
}

Formulario* formularioDe(QObject* o)
{
    for (QObject* p = o; p; p = p->parent())
        if (auto* f = qobject_cast<Formulario*>(p)) return f;
    return nullptr;
}

// Gives the forms with keyboard preview the keys of their focused controls first.
class FiltroPrevia : public QObject {
public:
    static void instalar()
    {
        static FiltroPrevia* filtro = nullptr;
        if (!filtro && qApp) {
            filtro = new FiltroPrevia(qApp);
            qApp->installEventFilter(filtro);
        }
    }

protected:
    explicit FiltroPrevia(QObject* pai) : QObject(pai) {}

    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !alvo->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(alvo);
        // Only the control that has the focus; the same key passing up to its
        // parents is not seen again.
        if (!w->hasFocus()) return false;
        Formulario* f = formularioDe(w);
        if (!f || !f->previaTeclado()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        QPointer<Formulario> vivo(f);
        int codigo = codigoTecla(*k);
        const bool temCodigo = codigo != 0; // a key without a code is never swallowed by leaving it 0
        f->tratarTeclaPrevia(codigo, k->modifiers());
        if (!vivo || (codigo == 0 && temCodigo)) return true;
        int c = codigoCaractere(*k);
        if (c != 0) {
            f->tratarCaracterePrevio(c);
            if (!vivo || c == 0) return true;
        }
        return false;
    }
};

// Room for the whole minimum size.
bool cabe(const QSize& tamanho, const QSize& espaco)
{
    return tamanho.width() <= espaco.width() && tamanho.height() <= espaco.height();
}

// What the window manager puts around a window: known once it is on screen,
// a usual title bar and border before.
QSize margensMoldura(const QWidget* janela)
{
    const QSize m = janela->frameGeometry().size() - janela->size();
    return m.width() > 0 || m.height() > 0 ? m : QSize(16, 40);
}

} // namespace

void marcarFormularioAtivo(Formulario* f)
{
    if (!f || gAtivo == f || !f->carregado()) return;
    QPointer<Formulario> anterior = gAtivo;
    gAtivo = f;
    if (anterior) anterior->desativar();
    if (gAtivo == f && passarVerificacao(f)) {
        QPointer<Formulario> vivo(f);
        executarTratador([f] { f->aoAtivar(); });
        if (vivo) executarTratador([f] { emit f->ativado(); });
    }
}

Formulario::Formulario(QWidget* pai) : QDialog(pai) {}

Formulario::~Formulario()
{
    // The base destructors still drop the focus of the controls, whose hooks reach into the
    // derived window already gone: they read this mark and stay quiet.
    setProperty(kPropriedadeJanelaDestruida, true);
    // So do their signals (a field's editingFinished on that focus loss): the window's
    // slots and lambdas would run on the derived part already destroyed.
    for (QObject* controle : findChildren<QObject*>()) QObject::disconnect(controle, nullptr, this, nullptr);
    retirarDoRegistro(this);
}

void Formulario::carregar()
{
    if (carregadoJa_ || carregando_) return;
    if (objectName().isEmpty()) setObjectName(nomeSemNamespace(metaObject()->className()));
    carregando_ = true;
    carregadoJa_ = true;
    // A load handler may end the program by throwing; the form stays consistent.
    const auto fim = qScopeGuard([this] { carregando_ = false; });
    aoCarregar();
}

void Formulario::mostrar()
{
    if (!carregadoJa_) carregar();
    if (!carregado()) return;
    QMdiArea* area = gArea.data();
    if (filhoMdi_ && area) {
        if (!subjanela_) {
            subjanela_ = area->addSubWindow(this);
            subjanela_->setAttribute(Qt::WA_DeleteOnClose, false);
        }
        if (!ajustado_ && area->isVisible()) ajustarAoEspaco();
        subjanela_->show();
        show();
        area->setActiveSubWindow(subjanela_);
        marcarFormularioAtivo(this);
    } else {
        show();
        raise();
        activateWindow();
    }
}

int Formulario::mostrarModal()
{
    if (!carregadoJa_) carregar();
    if (!carregado()) return QDialog::Rejected;
    QPointer<Formulario> vivo(this);
    const int r = dialogos().exibirModal(*this);
    if (vivo && isVisible() && !isModal()) hide();
    return r;
}

bool Formulario::descarregar(MotivoDescarga motivo)
{
    if (descarregado_) return true;
    if (descarregando_) return false;
    descarregando_ = true;
    QPointer<Formulario> vivo(this);
    auto fim = qScopeGuard([this, vivo] {
        if (vivo) descarregando_ = false;
    });
    const bool pode = aoConsultarDescarga(motivo) && vivo && aoDescarregar();
    if (!vivo) return true;
    fim.dismiss();
    descarregando_ = false;
    if (!pode) return false;

    descarregado_ = true;
    lembrarLugar();
    retirarDoRegistro(this);
    if (gAtivo == this) gAtivo = nullptr;
    done(result()); // ends a modal loop
    hide();
    emit descarregado();
    if (subjanela_) {
        subjanela_->hide();
        subjanela_->deleteLater(); // takes the form with it
    } else {
        deleteLater();
    }
    return true;
}

void Formulario::definirPreviaTeclado(bool previa)
{
    previaTeclado_ = previa;
    if (previa) FiltroPrevia::instalar();
}

QString Formulario::tag() const { return ui::tag(this); }

void Formulario::definirTag(const QString& valor) { ui::definirTag(this, valor); }

void Formulario::ativar() { marcarFormularioAtivo(this); }

bool Formulario::ativo() const { return gAtivo == this; }

void Formulario::desativar() { aoDesativar(); }

long Formulario::telaAcesso() const { return detalhe::telaRegistrada(std::type_index(typeid(*this))); }

QWidget* Formulario::moldura()
{
    if (subjanela_) return subjanela_;
    return this;
}

void Formulario::setVisible(bool visivel)
{
    if (visivel && !ajustado_ && isWindow() && carregadoJa_) ajustarAoEspaco();
    QDialog::setVisible(visivel);
}

void Formulario::ajustarAoEspaco()
{
    ajustado_ = true;
    const std::optional<QRect> lembrada = geometriaLembrada(objectName());
    if (subjanela_) {
        QWidget* viewport = subjanela_->parentWidget();
        if (!viewport) return;
        const QRect espaco = viewport->rect();
        const QSize margens = (subjanela_->sizeHint() - sizeHint()).expandedTo(QSize(0, 0));
        const QSize desejado = subjanela_->sizeHint();
        if (!cabe(minimumSizeHint().expandedTo(minimumSize()) + margens, espaco.size())) rolarConteudo(this);
        const QRect alvo = lembrada ? *lembrada : QRect(subjanela_->pos(), desejado);
        subjanela_->setGeometry(encaixar(alvo, espaco));
        return;
    }
    QScreen* tela = screen();
    if (!tela) return;
    const QRect espaco = tela->availableGeometry();
    const QSize margens = margensMoldura(this);
    QSize desejado = testAttribute(Qt::WA_Resized) ? size() : sizeHint();
    const bool rolar = !cabe(minimumSizeHint().expandedTo(minimumSize()) + margens, espaco.size());
    if (rolar) rolarConteudo(this);
    if (!lembrada && !rolar) {
        // Qt's own size fits; a place the program chose is kept inside the room.
        if (testAttribute(Qt::WA_Moved)) {
            const QRect aqui(pos(), desejado + margens);
            const QRect dentro = encaixar(aqui, espaco);
            if (dentro.topLeft() != aqui.topLeft()) move(dentro.topLeft());
        }
        return;
    }
    QRect moldura =
        lembrada ? QRect(lembrada->topLeft(), lembrada->size() + margens) : QRect(pos(), desejado + margens);
    if (!lembrada && !testAttribute(Qt::WA_Moved)) moldura.moveCenter(espaco.center());
    moldura = encaixar(moldura, espaco);
    resize(moldura.size() - margens);
    move(moldura.topLeft());
}

void Formulario::lembrarLugar()
{
    if (!ajustado_) return;
    if (subjanela_) {
        if (!subjanela_->isMaximized() && !subjanela_->isMinimized())
            lembrarGeometria(objectName(), subjanela_->geometry());
    } else if (isWindow() && !isMaximized() && !isMinimized()) {
        lembrarGeometria(objectName(), QRect(pos(), size()));
    }
}

bool Formulario::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isWindow()) marcarFormularioAtivo(this);
    return QDialog::event(e);
}

void Formulario::closeEvent(QCloseEvent* e)
{
    if (descarregado_ || descarregar(MotivoDescarga::Usuario))
        e->accept();
    else
        e->ignore();
}

void Formulario::keyPressEvent(QKeyEvent* e)
{
    // Enter and Esc do nothing by themselves on the system's forms; a focused
    // button still takes Enter before it gets here.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: e->accept(); return;
    default: QDialog::keyPressEvent(e);
    }
}

void definirAreaMdi(QMdiArea* area)
{
    if (gArea == area) return;
    if (gArea) QObject::disconnect(gArea, &QMdiArea::subWindowActivated, nullptr, nullptr);
    gArea = area;
    // A register opened over a maximised window keeps its own size, and the window
    // under it stays maximised when it closes.
    if (area) area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A window that closes gives the front back to the one used last before it (the
    // window that opened a register), not to the next one in the order they opened.
    if (area) area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    if (area)
        QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* sub) {
            if (sub)
                if (auto* f = qobject_cast<Formulario*>(sub->widget())) marcarFormularioAtivo(f);
        });
}

QMdiArea* areaMdi() { return gArea.data(); }

void definirVerificacaoAcesso(VerificacaoAcesso pfVerificar) { verificacao() = std::move(pfVerificar); }

Formulario* formularioAtivo() { return gAtivo.data(); }

namespace detalhe {

Formulario* procurarFormulario(std::type_index tipo)
{
    for (const RegistroFormulario& r : registros())
        if (r.tipo == tipo && r.formulario && r.formulario->carregado()) return r.formulario;
    return nullptr;
}

void registrarFormulario(std::type_index tipo, Formulario* f) { registros().push_back(RegistroFormulario{tipo, f}); }

void registrarTela(std::type_index tipo, long tela) { telas()[tipo] = tela; }

long telaRegistrada(std::type_index tipo)
{
    const auto it = telas().find(tipo);
    return it == telas().end() ? kSemTela : it->second;
}

} // namespace detalhe

QList<Formulario*> formulariosCarregados()
{
    QList<Formulario*> r;
    for (const RegistroFormulario& reg : registros())
        if (reg.formulario && reg.formulario->carregado()) r.append(reg.formulario);
    return r;
}

Formulario* formularioPorNome(const QString& nome)
{
    for (Formulario* f : formulariosCarregados())
        if (f->objectName().compare(nome, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

void destruirFormularios()
{
    std::vector<RegistroFormulario> lista;
    lista.swap(registros());
    gAtivo = nullptr;
    for (RegistroFormulario& r : lista) {
        if (!r.formulario) continue;
        QWidget* moldura = r.formulario->moldura();
        delete moldura;
    }
}

} // namespace ui

#pragma once
// The builders of every screen's controls: each control is made with its object
// name, which the screen's own code and the tests find it by. Arguments go as in Qt
// (the text, then the parent), after the name.
#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>
#include <algorithm>
#include <deque>
#include <functional>
#include <type_traits>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QFileSystemModel;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace ui {

class CaixaMascara;
class Combo;
class GrupoOpcoes;

template <class W>
W* criar(const char* nome, QWidget* pai)
{
    auto* w = new W(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

QLabel* rotulo(const char* nome, const QString& texto, QWidget* pai);
// Enter presses it only when it has the focus.
QPushButton* botao(const char* nome, const QString& texto, QWidget* pai);
// tamanho: the longest text; 0 leaves the box's own limit.
QLineEdit* caixa(const char* nome, QWidget* pai, int tamanho = 0);
QLineEdit* caixaSenha(const char* nome, QWidget* pai);
QCheckBox* marca(const char* nome, const QString& texto, QWidget* pai);
// A fixed list (the user picks, does not type).
Combo* lista(const char* nome, QWidget* pai);
// A titled frame whose controls stack from top to bottom.
QGroupBox* moldura(const char* nome, const QString& titulo, QWidget* pai);
// A titled frame whose controls sit in a grid, handed back in grade.
QGroupBox* molduraGrade(const char* nome, const QString& titulo, QWidget* pai, QGridLayout*& grade);
// A sunken panel showing a value the window fills in (panTotal, panChave...).
// alinhamento 0 leaves the label's own; larguraMinima 0 leaves it free.
QLabel* painel(const char* nome, QWidget* pai, Qt::Alignment alinhamento = {}, int larguraMinima = 0);
// The window's buttons in a row at its right-hand side, in the order given.
QHBoxLayout* linhaBotoes(std::initializer_list<QPushButton*> botoes);
// A field with its lookup buttons side by side: the buttons at their own width, the
// other controls sharing the rest of the row.
QHBoxLayout* linhaCampo(std::initializer_list<QWidget*> controles);
// Option buttons <nome>_1, <nome>_2, ... with the indices 1, 2, ..., stacked in the parent.
void opcoes(GrupoOpcoes* grupo, const char* nome, const QStringList& textos, QWidget* pai);
// The folder tree `Dir1` of the folder-choosing windows, over a model of drives and folders.
QTreeView* arvorePastas(QWidget* pai, QFileSystemModel*& modelo);

// Puts the control at the end of its parent's layout and gives it back.
QWidget* empilharWidget(QWidget* w);
template <class W>
W* empilhar(W* w)
{
    empilharWidget(w);
    return w;
}

// The focus to a control that can take it (shown and enabled), its window made
// the active one again; others are left alone.
void focarSePuder(QWidget* w);

// What a bound control shows of a member and how its text is read back.
void mostrarCampo(QLineEdit* c, const QString& v);
void lerCampo(const QLineEdit* c, QString& v); // without the surrounding spaces
void mostrarCampo(CaixaMascara* c, const QString& v);
void lerCampo(const CaixaMascara* c, QString& v); // without the mask's literals
void mostrarCampo(QLabel* c, const QString& v);
void lerCampo(const QLabel* c, QString& v);
void mostrarCampo(Combo* c, const QString& v);
void lerCampo(const Combo* c, QString& v);
void mostrarCampo(QCheckBox* c, bool v);
void lerCampo(const QCheckBox* c, bool& v);
void mostrarCampo(QPlainTextEdit* c, const QString& v);
void lerCampo(const QPlainTextEdit* c, QString& v); // as typed, line breaks and spaces kept
// The id of a tag; 0 when it holds none.
void definirTagCampo(Combo* c, long v);
long tagCampo(const Combo* c);
void definirTagCampo(QObject* c, long v);
long tagCampo(const QObject* c);

// A bound control (and its label) enabled or not; nullptr is left alone.
void habilitarVinculado(QWidget* w, bool habilitado);

// Controls bound to the members of a model M: mostrar() puts the members in the
// controls, ler() reads them back, so a window's show/read pair is written once.
//
//   ui::Vinculos<EnderecoVenda> v;
//   v.ligar(txtCep, &EnderecoVenda::cep);
//   v.ligarTag(panCidade, &EnderecoVenda::cidadeId);
//   (a number: v.ligar(txtLimite, &M::limite, formatar, interpretar))
//   v.espelharTag(cmbCliente, &CabecalhoVenda::pessoaId); // shown, never read back
//
// Each binding is a field that may also carry its label, the check of what was typed, when
// it takes part and when it is enabled, declared where it is bound:
//   v.ligarTexto(txtCotacao, mostrar, ler).rotulo(lblCotacao).checar(obrigatorio).quando(emMoeda);
template <class M>
class Vinculos {
public:
    using LeituraTexto = std::function<void(M&, const QString&)>;
    class Campo {
    public:
        // The label the check points at and habilitar() follows.
        Campo& rotulo(QWidget* r)
        {
            rotulo_ = r;
            return *this;
        }
        // The check of what was typed, given the control and its label: false stops consistir().
        Campo& checar(std::function<bool(QWidget* controle, QWidget* rotulo)> c)
        {
            checar_ = std::move(c);
            return *this;
        }
        // The field is shown, read and checked only while the model answers true.
        Campo& quando(std::function<bool(const M&)> q)
        {
            quando_ = std::move(q);
            return *this;
        }
        // habilitar() enables the control and its label while the model answers true.
        Campo& habilitadoSe(std::function<bool(const M&)> h)
        {
            habilitado_ = std::move(h);
            return *this;
        }

    private:
        friend class Vinculos;
        bool ativo(const M& m) const { return !quando_ || quando_(m); }
        QWidget* controle_ = nullptr;
        QWidget* rotulo_ = nullptr;
        std::function<void(const M&)> mostrar_;
        std::function<void(M&)> ler_;
        std::function<bool(QWidget*, QWidget*)> checar_;
        std::function<bool(const M&)> quando_;
        std::function<bool(const M&)> habilitado_;
    };

    template <class C, class V>
    Campo& ligar(C* controle, V M::*membro)
    {
        return adicionar(
            controle, [=](const M& m) { mostrarCampo(controle, m.*membro); },
            [=](M& m) { lerCampo(controle, m.*membro); });
    }
    // A number shown in its format and read back with its parser.
    template <class C>
    Campo& ligar(C* controle, double M::*membro, QString (*formatar)(double), double (*interpretar)(const QString&))
    {
        return ligarTexto(
            controle, [=](const M& m) { return formatar(m.*membro); },
            [=](M& m, const QString& texto) { m.*membro = interpretar(texto); });
    }
    // Any value of the model through the control's text: what is shown, and what the text read
    // (trimmed as the control reads) puts back. Either may be empty: shown only, or read only.
    template <class C>
    Campo& ligarTexto(C* controle, std::function<QString(const M&)> mostrar, LeituraTexto ler)
    {
        std::function<void(const M&)> m;
        std::function<void(M&)> l;
        if (mostrar) m = [=](const M& modelo) { mostrarCampo(controle, mostrar(modelo)); };
        if (ler)
            l = [=](M& modelo) {
                QString texto;
                lerCampo(controle, texto);
                ler(modelo, texto);
            };
        return adicionar(controle, std::move(m), std::move(l));
    }
    // An id kept in the control's tag (a combo's, or any control's).
    template <class C>
    Campo& ligarTag(C* controle, long M::*membro)
    {
        return adicionar(
            controle, [=](const M& m) { definirTagCampo(controle, m.*membro); },
            [=](M& m) { m.*membro = tagCampo(controle); });
    }
    // An id the model holds and the control's tag only shows, for the shared checks and the
    // windows that read it there: ler() leaves the model alone. id is a member (&M::pessoaId)
    // or what answers it from the model ([](const M& m) { return m.cliente.pessoaId; }).
    template <class C, class Id>
    Campo& espelharTag(C* controle, Id id)
    {
        return adicionar(controle, [=](const M& m) { definirTagCampo(controle, long(std::invoke(id, m))); }, {});
    }

    // A field the given closures show and read (a value the control's text does not hold as is).
    template <class C>
    Campo& ligarCom(C* controle, std::function<void(const M&)> mostrar, std::function<void(M&)> ler)
    {
        return adicionar(controle, std::move(mostrar), std::move(ler));
    }

    void mostrar(const M& m) const
    {
        for (const Campo& c : campos_)
            if (c.mostrar_ && c.ativo(m)) c.mostrar_(m);
    }
    // The given controls' fields only (a window that fills some of them at one point).
    void mostrar(const M& m, std::initializer_list<const QWidget*> controles) const
    {
        for (const Campo& c : campos_)
            if (c.mostrar_ && c.ativo(m)
                && std::find(controles.begin(), controles.end(), c.controle_) != controles.end())
                c.mostrar_(m);
    }
    void ler(M& m) const
    {
        for (const Campo& c : campos_)
            if (c.ler_ && c.ativo(m)) c.ler_(m);
    }
    // The checks of the fields taking part, in the order bound; false at the first that fails.
    bool consistir(const M& m) const
    {
        for (const Campo& c : campos_)
            if (!consistir(c, m)) return false;
        return true;
    }
    // The same for the given controls only, in the order given.
    bool consistir(const M& m, std::initializer_list<const QWidget*> controles) const
    {
        for (const QWidget* w : controles)
            for (const Campo& c : campos_)
                if (c.controle_ == w && !consistir(c, m)) return false;
        return true;
    }
    void habilitar(const M& m) const
    {
        for (const Campo& c : campos_) {
            if (!c.habilitado_) continue;
            const bool h = c.habilitado_(m);
            habilitarVinculado(c.controle_, h);
            habilitarVinculado(c.rotulo_, h);
        }
    }

private:
    template <class C>
    Campo& adicionar(C* controle, std::function<void(const M&)> mostrar, std::function<void(M&)> ler)
    {
        Campo& c = campos_.emplace_back();
        if constexpr (std::is_convertible_v<C*, QWidget*>) c.controle_ = controle;
        c.mostrar_ = std::move(mostrar);
        c.ler_ = std::move(ler);
        return c;
    }
    static bool consistir(const Campo& c, const M& m)
    {
        return !c.checar_ || !c.ativo(m) || c.checar_(c.controle_, c.rotulo_);
    }

    std::deque<Campo> campos_; // a field keeps its place while others are bound
};

} // namespace ui

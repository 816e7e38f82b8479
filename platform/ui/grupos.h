#pragma once
// Control arrays of the system's forms: option buttons and check boxes that
// share a name and are told apart by an index (optConexao(0), optConexao(3)).
#include <QMap>
#include <QObject>

class QButtonGroup;
class QCheckBox;
class QRadioButton;

namespace ui {

// One choice among option buttons. Indices need not be consecutive.
class GrupoOpcoes : public QObject {
    Q_OBJECT

public:
    explicit GrupoOpcoes(QObject* pai = nullptr);

    void adicionar(int indice, QRadioButton* opcao);
    QRadioButton* opcao(int indice) const { return opcoes_.value(indice, nullptr); }
    QList<int> indices() const { return opcoes_.keys(); }

    // -1 when none is chosen.
    int indiceMarcado() const;
    // Chooses an option as the program would; its click runs.
    void marcar(int indice);
    bool marcado(int indice) const;
    // Leaves no option chosen (no click runs).
    void desmarcar();

signals:
    // An option became the chosen one, by the user or the program.
    void clique(int indice);

private:
    QMap<int, QRadioButton*> opcoes_;
    QButtonGroup* grupo_;
};

// Check boxes by index; each one ticks on its own.
class GrupoMarcacao : public QObject {
    Q_OBJECT

public:
    explicit GrupoMarcacao(QObject* pai = nullptr);

    void adicionar(int indice, QCheckBox* caixa);
    QCheckBox* caixa(int indice) const { return caixas_.value(indice, nullptr); }
    QList<int> indices() const { return caixas_.keys(); }

    bool marcado(int indice) const;
    void definirMarcado(int indice, bool marcado);
    QList<int> marcados() const;

signals:
    // A box was ticked or unticked, by the user or the program.
    void clique(int indice);

private:
    QMap<int, QCheckBox*> caixas_;
};

} // namespace ui

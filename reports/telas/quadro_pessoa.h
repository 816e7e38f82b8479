#pragma once
// The party filter of the commercial report screens: "Todos" or one party of a class, chosen in
// a typed-prefix list or found by its CPF/CNPJ.
#include <QObject>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {
class Combo;
class GrupoOpcoes;
} // namespace ui

namespace filtros {

class QuadroPessoa : public QObject {
    Q_OBJECT
public:
    // psOpcao and the two indexes name the option buttons ("optCliente", 0, 1 gives optCliente_0
    // "Todos" and optCliente_1 with psRotulo).
    QuadroPessoa(QWidget* poPai, const QString& psTitulo, const QString& psOpcao, int piTodos, int piNomeado,
                 const QString& psRotulo, const QString& psSufixo);

    QGroupBox* moldura = nullptr;
    ui::GrupoOpcoes* opcoes = nullptr;
    QRadioButton* optTodos = nullptr;
    QRadioButton* optNomeado = nullptr;
    QLineEdit* txtDocumento = nullptr; // txtCliente ...
    ui::Combo* cmbPessoa = nullptr;    // cmbCliente ...
    QPushButton* btnRaio = nullptr;    // btnRaioCliente ...
    QString classes = QStringLiteral("1");

    bool todos() const;
    long pessoaId() const; // 0 when none is chosen
    void escolherTodos();
    // The named option needs a chosen party.
    bool consistir() const;

private:
    void aplicarOpcao(bool pbTodos);
    int todos_, nomeado_;
};

} // namespace filtros

#pragma once
// System users: a party becomes a user with a group, a login, a password and an
// experience level, or stops being one.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmUsuar : public ui::Formulario {
    Q_OBJECT
public:
    frmUsuar();

    static constexpr int kTodos = 0;
    static constexpr int kFuncionarios = 1;

    ui::GrupoOpcoes* OptPessoa;
    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QPushButton* btnBuscarDescricao;
    QLabel* lblGrupo;
    ui::Combo* cmbGrupo;
    QPushButton* btnBuscarGrupo;
    QLabel* lblLogin;
    QLineEdit* txtLogin;
    QLabel* lblSenha;
    QLineEdit* txtSenha;
    QGroupBox* fraExperiencia;
    ui::GrupoOpcoes* optExperiencia;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontar(long plPessoaID);
    void msGravar();
    void msExcluir();

protected:
    void aoCarregar() override;

private:
    void preencherPessoas();
    void preencherGrupos();
};

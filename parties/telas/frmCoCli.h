#pragma once
// A picker of the row chosen in its grid, handed back in glParametro1. Its list
// and its search fields do nothing yet: the grid opens empty.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmCoCli : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCoCli(QWidget* pai = nullptr);

    long selecionado() const { return selecionado_; }

    QLineEdit* txtFone1;
    ui::Combo* cmbBairro;
    ui::Combo* cmbAtividade;
    QLineEdit* txtEmail;
    ui::CaixaMascara* txtDataNascimento;
    ui::Grade* grdVenda;
    QPushButton* btnRequisitar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar() {}
    void msMontarGridVenda(int piColuna, bool pbConsistir) {}
    void msConfigurarGridVenda();

protected:
    void aoCarregar() override;

private:
    long selecionado_ = 0;
    long parametro1_ = 0;
    long parametro2_ = 0;
};

#pragma once
// The nature search dialog: the chosen NaturezaID goes back in glParametro2;
// "&Sair" leaves it as the caller put it.
#include "platform/ui/formulario.h"

class QLineEdit;
class QPushButton;
namespace ui {
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmPesNatur : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPesNatur(QWidget* pai = nullptr);

    QLineEdit* txtProcurar;
    ui::GrupoOpcoes* optProcurar; // 1 "Código", 2 "Descrição"
    QPushButton* btnRaioPesquisa;
    ui::Grade* grdGrade;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

    void msConfigurarGrid();
    void msMontarGrid();
    void msLimpar();
    void msPesquisar();

protected:
    void aoCarregar() override;

private:
    long escolhida_ = 0;
};

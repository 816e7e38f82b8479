#pragma once
// Several parties of a set of roles at once: the subject comes in gsParametro1 and
// the roles in gsParametro2 ("2", "1,4"); "&Requisitar" hands the ticked ids back
// in gsParametro3, joined by ",".
#include "platform/ui/formulario.h"

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace ui {
class GrupoOpcoes;
class ListaMarcavel;
} // namespace ui

class frmPPessoa : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPPessoa(QWidget* pai = nullptr);

    ui::ListaMarcavel* lstPessoa;
    ui::GrupoOpcoes* optOrdem; // 1 Nome, 2 Código
    QLineEdit* txtProcurar;
    QPushButton* btnProcurar;
    QGroupBox* fraProgresso;
    QProgressBar* pgbProgresso;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

    void msMontarLista();
    void msRequisitar();

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void procurar();

    QString classes_;
};

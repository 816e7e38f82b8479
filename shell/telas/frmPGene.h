#pragma once
// Several cash boxes or bank accounts at once (gsParametro1 "Caixa" or "Conta
// Corrente"); the chosen ids go back comma-joined in gsParametro3.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace ui {
class GrupoOpcoes;
class ListaMarcavel;
} // namespace ui

class frmPGene : public ui::Formulario {
    Q_OBJECT
public:
    frmPGene();

    ui::GrupoOpcoes* optProcurar;
    QLineEdit* txtProcurar;
    QPushButton* btnProcurar;
    QGroupBox* fraProgresso;
    QProgressBar* pgbProgresso;
    QCheckBox* chkTodas;
    ui::ListaMarcavel* lstGenerico;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

    void msListItensCabecalho();
    void msMontarLista();
    void msLimpar();
    void msProcurar();
    void msRequisitar();

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    QString tipo_;
};

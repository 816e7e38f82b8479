#pragma once
// User groups: name and the point-of-sale special permission; opens the
// permissions editor for the loaded group. Group 1 is shown but never changed.
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QPushButton;
namespace ui {
class Combo;
}

class frmGUsua : public ui::Formulario {
    Q_OBJECT
public:
    frmGUsua();

    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QCheckBox* chkPermissaoEspecial;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;
    QPushButton* btnPermissoes;

    void msLimpar();
    void msMontar(long plGrupoID);
    void msGravar();
    void msExcluir();
    void msPermissoes();

protected:
    void aoCarregar() override;

private:
    long grupoCarregado() const;
    QString nomeGuardado_;
};

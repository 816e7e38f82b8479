#pragma once
// "Duplicar Tabelas de Preço": copies every price of one table into another, whose
// own prices stay.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class Combo;
}

class frmCTpre : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCTpre(QWidget* pai = nullptr);

    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QLabel* lblDescricaoDestino;
    ui::Combo* cmbDescricaoDestino;
    QPushButton* btnGravar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();

protected:
    void aoCarregar() override;

private:
    qint16 permissao() const;
    void gravar();
};

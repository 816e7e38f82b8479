#pragma once
// "Ajustes da Nota Fiscal": moves every field of one invoice kind's layout by the same twips down
// and across. Opened by the layout editor with the kind in glParametro1; writes with its permission.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmANF : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmANF(QWidget* pai = nullptr);

    QLabel *lblHorizontal, *lblVertical;
    QLineEdit *txtHorizontal, *txtVertical;
    QPushButton *btnGravar, *btnSairProduto;

    void msAlterar();

protected:
    void aoCarregar() override;

private:
    long tipo_ = 0;
    qint16 permissao_ = 0;
};

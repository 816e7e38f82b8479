#pragma once
// "Importar CFOP - Excel": the CFOP workbook the user chooses read into the nature
// register, with the row being written on show.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

class frmNaturImportarCFOP : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNaturImportarCFOP(QWidget* pai = nullptr);

    QLabel* lblDescricao;
    QLabel* lblCodigo;
    QPushButton* btnLimpar;
    QPushButton* btnImportar;
    QPushButton* btnSair;

    void msImportarCFOP_Excel();

protected:
    void aoCarregar() override;

private:
    qint16 permissao_ = 0; // the nature register's
};

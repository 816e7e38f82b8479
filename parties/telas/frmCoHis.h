#pragma once
// The standard-text picker: the chosen text goes back in gsParametro1 and its
// HistoricoID in glParametro1.
#include "platform/ui/formulario.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Grade;
}

class frmCoHis : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCoHis(QWidget* pai = nullptr);

    QRadioButton* optDescricao;
    QRadioButton* optHistorico;
    QLineEdit* txtProcurar;
    QPushButton* btnProcurar;
    ui::Grade* grdVenda;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

protected:
    void aoCarregar() override;

private:
    void montarLista();
    void procurar();
    void escolher();
    QString escolhido_;
};

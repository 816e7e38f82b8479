#pragma once
// The production and stock register book: a period and two product filters; prints the
// book and exports its own rows to a workbook.
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class CaixaMascara;
}

class frmRegistroProducao : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRegistroProducao(QWidget* pai = nullptr);

    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QCheckBox* chkControleEstoque = nullptr;
    QCheckBox* chkProdutoComposicao = nullptr;
    QLabel* lblProcessar = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btn_Imprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    // Checks the dates and builds this workstation's rows; false after its message.
    bool mfMontar();
    void msProcessar();
    void btn_Imprimir_Click();

protected:
    void aoCarregar() override;
};

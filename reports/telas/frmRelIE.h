/*
 * Declares a filter form whose validation, printing and print click are separate methods. The
 * widget pointers are public and start out null.
 */
#pragma once
// Stock-item list: order, sub-group and cost centre.
#include "platform/ui/formulario.h"

// The form holds these types by pointer alone, so forward declarations are enough and includers
// are spared the widget headers.
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace filtros {
class QuadroRegistro;
}
namespace ui {
class Combo;
}

class frmRelIE : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelIE(QWidget* pai = nullptr);

    QGroupBox* fraOrdenar = nullptr;
    QRadioButton* optAlfabetica = nullptr;
    QRadioButton* optReferencia = nullptr;
    QRadioButton* optValorVenda = nullptr;
    QRadioButton* optNCM = nullptr;
    filtros::QuadroRegistro* fraGrupo = nullptr;
    QLabel* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QPushButton* btnLimparCusto = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};

/*
 * Declares the cost of goods sold form, whose widgets are public pointers filled by the
 * constructor and whose printing is split into clearing, checking and running the report.
 */
#pragma once
// Cost of goods sold per product: valuation basis, period, sub-group.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace filtros {
class QuadroRegistro;
}
namespace ui {
class CaixaMascara;
}

class frmReCPr : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmReCPr(QWidget* pai = nullptr);

    QCheckBox* chkExibir = nullptr;
    QGroupBox* fraConsiderar = nullptr;
    // The position is the numeric value of the BaseCustoVendas enumerator, as msImprimir() casts
    // the index of the checked button; reordering the buttons would change the basis used.
    QRadioButton* optConsiderar[3] = {nullptr, nullptr, nullptr};
    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    filtros::QuadroRegistro* fraGrupo = nullptr;
    QProgressBar* pgbBarra = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};

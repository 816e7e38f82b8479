/*
 * Declares a form with a start and an end date, a cost-centre combo with its own clear button, and
 * print and exit buttons. The widget pointers are public and start null, so they need assigning
 * before use. The class overrides aoCarregar from ui::Formulario.
 */
#pragma once
// Item-requisitions report screen: a period and, optionally, one cost centre.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmRelRq : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelRq(QWidget* pai = nullptr);

    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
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

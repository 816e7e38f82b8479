/*
 * Declares the ranking screen; its widget pointers are null until the constructor sets them, and
 * no filter is stored between prints.
 */
#pragma once
// Ranking of the products by the value or quantity of their exits in a period.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class CaixaMascara;
}

class frmRelRI : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelRI(QWidget* pai = nullptr);

    QGroupBox* fraTipo = nullptr;
    // Index 0 is value and 1 is quantity; both belong to fraTipo, which makes them exclusive.
    QRadioButton* optTipo[2] = {nullptr, nullptr};
    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};

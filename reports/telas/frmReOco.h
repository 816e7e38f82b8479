/*
 * Declares a form whose controls are public and stay null until the constructor creates them,
 * while the handlers that keep the party combo in step with its radio buttons are private.
 */
#pragma once
// Occurrences report screen: a period on the occurrence or return date, every
// party or one.
#include "platform/ui/formulario.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmReOco : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmReOco(QWidget* pai = nullptr);

    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* fraTipo = nullptr;
    // Index 0 selects by occurrence date, 1 by scheduling or return date.
    std::array<QRadioButton*, 2> optTipo{};
    QGroupBox* fraPessoa = nullptr;
    // Index 0 stands for every party, 1 for the one in cmbCliente.
    std::array<QRadioButton*, 2> optCliente{};
    ui::Combo* cmbCliente = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;

private:
    void optCliente_Click(int indice);
    void cmbCliente_Click();
};

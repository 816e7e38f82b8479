/*
 * Declares the form that narrows the lot/serial report and prints it. Two handlers can settle the
 * client, one from the typed document and one from the combo, and optCliente_Click switches both
 * inputs on or off. Printing relies on mfConsistirFiltros having passed.
 */
#pragma once
// Traceability of the sold serials: client, product, production and sale periods, lot, serial.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace filtros {
class QuadroRegistro;
}
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmRelLote : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelLote(QWidget* pai = nullptr);

    QGroupBox* fraCliente = nullptr;
    // Index 0 is all clients and index 1 is one client; the same numbers are passed to
    // optCliente_Click.
    QRadioButton* optCliente[2] = {nullptr, nullptr};
    QLineEdit* txtCliente = nullptr;
    QPushButton* btnRaioCliente = nullptr;
    // The tag holds the id of the chosen client, or 0 for none; the report reads it from there.
    ui::Combo* cmbCliente = nullptr;
    filtros::QuadroRegistro* fraProduto = nullptr;
    QGroupBox* fraDataProducao = nullptr;
    QLabel* lblDataProducaoInicial = nullptr;
    ui::CaixaMascara* txtDataProducaoInicial = nullptr;
    QLabel* lblDataProducaoFinal = nullptr;
    ui::CaixaMascara* txtDataProducaoFinal = nullptr;
    QGroupBox* fraDataVenda = nullptr;
    QLabel* lblDataInicial = nullptr;
    // The sale period uses the plain names, while the production period has Producao in its own.
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QLabel* lblLote = nullptr;
    QLineEdit* txtLote = nullptr;
    QLabel* lblSerie = nullptr;
    QLineEdit* txtSerie = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void optCliente_Click(int piIndice);
    void cmbCliente_Click();
    void btnRaioCliente_Click();
    bool mfConsistirFiltros();
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};

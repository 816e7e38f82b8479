/*
 * Declares the margin report form, which keeps reading the filters apart from printing them.
 * filtro() is const and just reads the widgets, so it can be called without changing the screen;
 * it does no validation of its own.
 */
#pragma once
// Profit margin by product: the period of the transactions and stock-controlled products only.
#include "platform/ui/formulario.h"
#include "reports/margem_lucro.h"

// Pointers need no full types, but filtro() returns a report struct by value, hence the
// margem_lucro.h include above.
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class CaixaMascara;
} // namespace ui

class frmRelML : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelML(QWidget* pai = nullptr);

    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QCheckBox* chkControlarEstoque = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroMargemLucro filtro() const;
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};

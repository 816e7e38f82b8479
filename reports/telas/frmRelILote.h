/*
 * Declares the form that gathers the inventory filters and prints from them. Call
 * mfConsistirFiltros before msImprimir, as btnImprimir_Click does, because printing does not
 * repeat the checks.
 */
#pragma once
// Inventory of the unsold serials: sub-group, product, production number.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace filtros {
class QuadroRegistro;
}

class frmRelILote : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelILote(QWidget* pai = nullptr);

    // Both frames share one type, and msLimpar returns each to option 0.
    filtros::QuadroRegistro* fraGrupo = nullptr;
    filtros::QuadroRegistro* fraProduto = nullptr;
    QLabel* lblProducao = nullptr;
    QLineEdit* txtProducao = nullptr;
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

/*
 * Declares the service-order form. The screen is read through two const methods, filtro() for the
 * values that select orders and textos() for the wording shown with them, and msImprimir combines
 * both. Neither validates, so mfConsistirFiltros has to succeed first.
 */
#pragma once
// Service-order report: the orders of a period by their date, call or conclusion date, status,
// cost centre, client, seller and technician.
#include "platform/ui/formulario.h"
#include "reports/ordens_servico_relatorio.h"

// Widget types stay forward-declared, while the two returned report structs need the full header
// included above.
class QGroupBox;
class QLabel;
class QPushButton;

namespace filtros {
class QuadroPessoa;
}
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmRelOS : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelOS(QWidget* pai = nullptr);

    QGroupBox* fraData = nullptr;
    ui::GrupoOpcoes* optData = nullptr; // 0 optDataOS, 1 optDataChamado, 2 optDataConclusao
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QLabel* lblSituacao = nullptr;
    // No selected row is reported as id 0 by filtro(), and the same holds for cmbCusto.
    ui::Combo* cboSituacao = nullptr;
    QLabel* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QPushButton* btnLimparCusto = nullptr;
    // The three frames are handled alike: reset by escolherTodos(), checked by consistir() and
    // read by pessoaId().
    filtros::QuadroPessoa* quadroCliente = nullptr;
    filtros::QuadroPessoa* quadroVendedor = nullptr;
    filtros::QuadroPessoa* quadroTecnico = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroOrdensServico filtro() const;
    relatorios::TextosOrdensServico textos() const;
    void btnImprimir_Click();
    void msImprimir();

protected:
    void aoCarregar() override;
};

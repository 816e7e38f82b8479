#pragma once
// Sales, services and purchases reports and the proposal and order reports: one screen for the
// thirteen report menu entries. The mode (glParametro1 direction, glParametro2 transaction kind,
// glParametro3 draft kind, gsParametro1 draft family) and glTelaID are copied when it loads.
#include "platform/ui/formulario.h"
#include "reports/vendas_relatorio.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace filtros {
class QuadroPessoa;
}
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmRelVe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelVe(QWidget* pai = nullptr);

    filtros::QuadroPessoa* quadroCliente = nullptr;  // optCliente(0), optCliente(1)
    filtros::QuadroPessoa* quadroVendedor = nullptr; // optCliente(2), optCliente(3)
    QGroupBox* fraLocalidades = nullptr;
    QLabel* lblEstado = nullptr;
    ui::Combo* cmbEstado = nullptr;
    QPushButton* btnLimparEstado = nullptr;
    QLabel* lblCidade = nullptr;
    ui::Combo* cmbCidade = nullptr;
    QPushButton* btnLimparCidade = nullptr;
    QLabel* lblBairro = nullptr;
    ui::Combo* cmbBairro = nullptr;
    QPushButton* btnLimparBairro = nullptr;
    QGroupBox* fraDataTransacao = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* fraFaixa = nullptr;
    QLabel* lblFaixaInicial = nullptr;
    QLineEdit* txtFaixaInicial = nullptr;
    QLabel* lblFaixaFinal = nullptr;
    QLineEdit* txtFaixaFinal = nullptr;
    QLabel* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QPushButton* btnLimparCusto = nullptr;
    QGroupBox* fraOrdem = nullptr;
    ui::GrupoOpcoes* optOrdem = nullptr;
    QGroupBox* fraFiltro = nullptr;
    QCheckBox* chkQuantidadeMaior = nullptr;
    QCheckBox* chkUnificadas = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroVendas filtro() const;
    void btnImprimir_Click();
    void msImprimir();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;
    long telaAcesso() const override;

private:
    void habilitarMenusFiscais(bool pbHabilitar);
    long tela_ = 23;
    int direcao_ = 2, tipoTransacao_ = 1, tipoPrevia_ = 0;
    QString familia_;
};

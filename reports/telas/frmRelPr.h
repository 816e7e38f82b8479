/*
 * Declares the inventory screen with its widgets as public members, so other code can reach them
 * directly. Each pointer is null until the constructor fills it, and Qt's parent ownership frees
 * the widgets with the form. The two private methods keep dependent fields in step with the base
 * and the stock allocation, while filtro gathers the state that printing and exporting share.
 */
#pragma once
// Inventory: the value base, the balance date, own stock or the goods held by one supplier, the
// product filters, the stock level and the report's order; printed or exported to a spreadsheet.
#include "platform/ui/formulario.h"
#include "reports/inventario_relatorio.h"
#include "reports/telas/filtros_estoque.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRelPr : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelPr(QWidget* pai = nullptr);

    QLabel* lblTitulo = nullptr;
    QRadioButton* optvMediio = nullptr;
    QRadioButton* optUvCompra = nullptr;
    QRadioButton* optPvenda = nullptr;
    QLabel* lblDataValorInicial = nullptr;
    // Enabled only while optvMediio is the chosen base; escolherBase empties it on each change.
    ui::CaixaMascara* txtDataValorInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    ui::GrupoOpcoes* optProducao = nullptr; // 0 "Própria", 1 "Terceirizada"
    QLabel* lblCliente = nullptr;
    QLineEdit* txtCliente = nullptr;
    // Its tag holds the chosen person's ID, or "0" for none.
    ui::Combo* cmbCliente = nullptr;
    QPushButton* btnRaioCliente = nullptr;
    filtros::ParRegistro grupo;
    // Points into grupo, as does cmbGrupo.
    ui::GrupoOpcoes* optGrupo = nullptr;
    ui::Combo* cmbGrupo = nullptr;
    QLabel* lblReferenciaInicial = nullptr;
    QLineEdit* txtReferenciaInicial = nullptr;
    QLabel* lblReferenciaFinal = nullptr;
    QLineEdit* txtReferenciaFinal = nullptr;
    ui::GrupoOpcoes* optPonto = nullptr;
    QCheckBox* chkExibir = nullptr;
    QCheckBox* chkQuantidadeMaior = nullptr;
    QRadioButton* optValorVenda = nullptr;
    QRadioButton* optReferencia = nullptr;
    QRadioButton* optAlfabetica = nullptr;
    QRadioButton* optNCM = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    // Call after mfConsistirFiltros has returned true; it does no checks itself.
    relatorios::FiltroInventario filtro() const;
    void msImprimir();
    void btnImprimir_Click();
    void btnExportar_Click();

protected:
    void aoCarregar() override;

private:
    void escolherBase();
    void escolherAlocacao(int indice);
};

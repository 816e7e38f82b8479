/*
 * Declares a form that keeps its widgets in public pointers and hands its state out as one
 * fiscal::FiltroSintegra. Outside callers can clear it, check its data, click the export and read
 * the filter. Loading comes in through the aoCarregar override, while the private Exportar takes
 * its folder as an argument.
 */
#pragma once
// The Sintegra file of the current unit and a period, with the record types ticked.
#include "fiscal/sintegra.h"
#include "platform/ui/formulario.h"

// Forward declarations are enough, as the class only holds pointers to these types; code that
// calls into a widget has to include its header.
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmSintegra : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmSintegra(QWidget* pai = nullptr);

    // The pointers start null, so a widget must have been created before code reads it.
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* fraFinalidade = nullptr;
    ui::Combo* cmbFinalidade = nullptr;
    QCheckBox* chkEntrada = nullptr;
    QCheckBox* chkSaidas = nullptr;
    QCheckBox* chkTipo50 = nullptr;
    QCheckBox* chkTipo51 = nullptr;
    QCheckBox* chkTipo53 = nullptr;
    QCheckBox* chkTipo54 = nullptr;
    QCheckBox* chkTipo74 = nullptr;
    QCheckBox* chkExibir = nullptr;
    QLabel* lblSaldoInventario = nullptr;
    ui::CaixaMascara* txtDataIventario = nullptr;
    QCheckBox* chkTipo75 = nullptr;
    QCheckBox* chkTipo60 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* chkTipo90 = nullptr;
    QRadioButton* optTodosEstados = nullptr;
    QRadioButton* optUmEstado = nullptr;
    QLabel* lblEstado = nullptr;
    ui::Combo* cmbEstado = nullptr;
    QRadioButton* optTotalidade = nullptr;
    QRadioButton* optInterST = nullptr;
    QRadioButton* optInterTodasST = nullptr;
    QLabel* lblPasta = nullptr;
    QGroupBox* fraProgresso = nullptr;
    QProgressBar* prgProgresso = nullptr;
    QLabel* lblProgresso = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirDados();
    void btnExportar_Click();
    // Const, so asking for the filter cannot reassign the form's members.
    fiscal::FiltroSintegra filtro() const;

protected:
    void aoCarregar() override;

private:
    void MontarComboFinalidade();
    void chkTipo74_Click();
    void Exportar(const QString& psPasta);
};

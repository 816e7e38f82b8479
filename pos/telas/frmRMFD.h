#pragma once
// Fiscal-memory readings by date ("D" in gsParametro1) or by Z-reduction number, normal or from
// the MFD, printed or written to the printer's return file, which the program then shows.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class GrupoOpcoes;
} // namespace ui

class frmRMFD : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRMFD(QWidget* pai = nullptr);

    QGroupBox *fraFaixa, *fraTipo, *fraLeitura;
    QLabel *lblDataInicial, *lblDataFinal;
    ui::CaixaMascara *txtDataInicial, *txtDataFinal;
    ui::GrupoOpcoes *optTipo, *optLeitura; // 1 Normal, 2 MDF; 1 Simplificada, 2 Completa
    QCheckBox* chkSerial;
    QPushButton *btnImprimir, *btnExportar, *btnSair;

    void msLimpar();
    bool porData() const { return porData_; }

protected:
    void aoCarregar() override;

private:
    void ler(bool pbExportar);
    bool porData_ = true;
};

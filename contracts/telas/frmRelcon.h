#pragma once
// "Relatório de Contratos e Objetos": the objects of each client's contracts in a date range
// on one of four dates, every client or one.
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

class frmRelcon : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelcon(QWidget* pai = nullptr);

    QGroupBox *fraTipo, *fraData, *fraPessoa;
    std::array<QRadioButton*, 4> optTipo{};
    QLabel *lblDataInicial, *lblDataFinal;
    ui::CaixaMascara *txtDataInicial, *txtDataFinal;
    std::array<QRadioButton*, 2> optCliente{};
    ui::Combo* cmbCliente;
    QPushButton *btnImprimir, *btnLimpar, *btnSair;

    void msLimpar();
    bool mfConsistirCampos();
    void msImprimir();

protected:
    void aoCarregar() override;

private:
    void escolherTodas(bool pbTodas);
};

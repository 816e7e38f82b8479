#pragma once
// The simple cash flow screens: frmReFlu forecasts the whole unit, frmReCon one cash box or bank
// account; both print the day-by-day forecast of a period on rptFluxo.
#include "platform/ui/formulario.h"
#include "reports/fluxo_simples.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui {
class CaixaMascara;
} // namespace ui

// The period and the buttons the two screens share, and their print run.
class TelaFluxoSimples : public ui::Formulario {
    Q_OBJECT
public:
    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    virtual bool mfConsistirFiltros();
    virtual relatorios::FiltroFluxoSimples filtro() const;
    void msImprimir();
    void btnImprimir_Click();

protected:
    TelaFluxoSimples(const QString& psNome, const QString& psTitulo, QWidget* pai);
    void aoCarregar() override;

    QVBoxLayout* layout_ = nullptr;
};

class frmReFlu : public TelaFluxoSimples {
    Q_OBJECT
public:
    explicit frmReFlu(QWidget* pai = nullptr);
};

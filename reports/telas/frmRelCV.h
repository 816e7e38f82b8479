#pragma once
// Commissions report screen: the due-date period and every seller or one.
#include "platform/ui/formulario.h"
#include "reports/comissoes_relatorio.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

namespace relatorios {
// Writes the rows and shows rptComis; false (and no report) when the rows could not be written.
bool gfImprimirComissoes(const FiltroComissoes& pFiltro, qint16 piPermissao, const QString& psTag,
                         const QString& psUnidade);
} // namespace relatorios

class frmRelCV : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelCV(QWidget* pai = nullptr);

    QGroupBox* framaDataTransacao = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* fraGrupo = nullptr;
    ui::GrupoOpcoes* optCliente = nullptr;
    ui::Combo* cmbCliente = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;

private:
    void escolherVendedor(bool escolher);
};

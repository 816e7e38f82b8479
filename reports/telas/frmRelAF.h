#pragma once
// Financial analysis screen: the base date; the print fills the grids of bank accounts and cash
// boxes with their balances and shows rptAnFin.
#include "platform/ui/formulario.h"
#include "reports/analise_financeira.h"

#include <optional>

class QLabel;
class QPushButton;

namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

namespace relatorios {
// Writes the analysis' rows and shows its report; nothing (and no report) when the rows could not
// be written.
std::optional<AnaliseFinanceira> gfImprimirAnaliseFinanceira(const QDate& pdtBase, qint16 piPermissao,
                                                             const QString& psTag, const QString& psUnidade);
} // namespace relatorios

class frmRelAF : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelAF(QWidget* pai = nullptr);

    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    ui::Grade* grdContaMovimento = nullptr;
    ui::Grade* grdContaCaixa = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};

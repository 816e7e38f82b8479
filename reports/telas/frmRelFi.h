#pragma once
// Financial situation screen: the receivables or payables of the current unit by a date kind and
// period, situation, party, document kind and cost centre, each title with its total and the
// grand total on every page of rptDespe.
#include "platform/ui/formulario.h"
#include "reports/situacao_financeira.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

namespace relatorios {
// Writes the titles' rows and shows rptDespe titled psTitulo; nothing (and no report) when the
// rows could not be written.
std::optional<SituacaoFinanceira> gfImprimirSituacaoFinanceira(const FiltroSituacaoFinanceira& pFiltro,
                                                               qint16 piPermissao, const QString& psTag,
                                                               const QString& psTitulo);
} // namespace relatorios

class frmRelFi : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelFi(QWidget* pai = nullptr);

    QGroupBox* framaDataTransacao = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* frameFiltro = nullptr;
    ui::GrupoOpcoes* optFiltro = nullptr;
    QGroupBox* frameSenso = nullptr;
    ui::GrupoOpcoes* optSenso = nullptr;
    QGroupBox* frameSituacao = nullptr;
    QCheckBox* chkAtrasado = nullptr;
    QCheckBox* chkPago = nullptr;
    QCheckBox* chkPrevisto = nullptr;
    QLabel* lblCliente = nullptr;
    ui::Combo* cmbCliente = nullptr;
    QLineEdit* txtCliente = nullptr;
    QPushButton* btnRaioCliente = nullptr;
    QPushButton* btnLimparPessoa = nullptr;
    QLabel* lblTipoPagamento = nullptr;
    ui::Combo* cmbTipoPagamento = nullptr;
    QPushButton* btnLimparTipoPagamento = nullptr;
    QGroupBox* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QPushButton* btnLimparCusto = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroSituacaoFinanceira filtro() const;
    void msImprimirLancamento();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};

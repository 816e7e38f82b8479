#pragma once
// "Relatório de Cobrança - Contratos": the collection letter of one contract of the current
// unit for a reference month, with the client's purchases of a sales period.
#include "contracts/carta_cobranca.h"
#include "platform/ui/formulario.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
}

class frmCobra : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCobra(QWidget* pai = nullptr);

    QLabel* lblNumero;
    QLineEdit* txtNumero;
    QPushButton *bntRaioNumero, *btnBinoculoNumero;
    QLabel *lblCliente, *lblContato, *lblDataContrato, *lblValorMensal, *lblDataInicioContrato, *lblDataFinalContrato,
        *lblQuantidade, *lblPrimeiraParcela;
    QLabel *lblReferencia, *lblDataEmissao, *lblDataVendaInicial, *lblDataVendaFinal, *lblCabecalho;
    ui::CaixaMascara *txtReferencia, *txtDataEmissao, *txtDataVendaInicial, *txtDataVendaFinal;
    QCheckBox* chkUnidade;
    QLineEdit* txtCabecalho;
    QPlainTextEdit* txtAnotacao;
    QPushButton *btnImprimir, *btnLimpar, *btnSair;

    void msLimpar();
    void msPesquisarContrato();
    bool mfConsistirCampos();
    void msImprimir();

protected:
    void aoCarregar() override;

private:
    std::optional<contratos::ContratoCobranca> contrato_;
};

#pragma once
// "Configuração de Venda Rápida/Expressa e Cupom": the unit's express-sale defaults. Opened
// from the special routines; its writes carry the right of its own screen, not the express
// sale's, so that who sells is not thereby who configures.
#include "platform/ui/controles.h"
#include "platform/ui/formulario.h"
#include "pos/configuracao_venda_rapida.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
} // namespace ui

class frmVendaConfig : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmVendaConfig(QWidget* pai = nullptr);

    QGroupBox* fraOpcao; // Tag: shows the ConfiguracaoVendaRapidaID (0: the unit has no row)
    QLabel *lblCusto, *lblTipoPagamento, *lblCondicoes, *lblCliente, *lblNatureza, *lblModeloNF, *lblSerie;
    QLabel *lblImpressora, *lblAcessoProduto, *lblUltimoCupomFiscal;
    ui::Combo *cmbCusto, *cmbTipoPagamento, *cmbCondicoes, *cmbCliente, *cmbNatureza, *cmbModeloNF, *cmbSerie;
    ui::Combo *cboImpressora, *cboAcessoProduto;
    QLineEdit* txtUltimoCupomFiscal;
    QCheckBox *chkNotaManual, *chkSolicitarSenha, *chkControlarComanda;
    QPushButton *btnGravar, *btnSair;

protected:
    void aoCarregar() override;

private:
    void msConfigurarTela();
    void msCarregarConfiguracao();
    void gravar();
    void escolherId(long& plMembro, long plId);
    bool impressoraFiscal_ = false;
    // The unit's row and the ids searched in lists; the tags of fraOpcao, cmbCondicoes,
    // cmbCliente, cmbNatureza and cmbModeloNF only show them.
    balcao::ConfiguracaoVendaRapida configuracao_;
    ui::Vinculos<balcao::ConfiguracaoVendaRapida> escolhas_;
};

#pragma once
// Company parameters. gbRetorno at load chooses the mode: True at the first start
// ("&Continuar" saves and the start-up goes on, "&Sair" ends the program), False
// from the menu ("&Gravar" saves after a question; every close restarts the program).
#include "platform/ui/formulario.h"
#include "shell/parametros_empresa.h"

#include <QList>
#include <utility>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmConfi : public ui::Formulario {
    Q_OBJECT
public:
    frmConfi();

    QGroupBox* fraNome;
    QLineEdit* txtNome;
    QGroupBox* fraCNPJ;
    QLineEdit* txtCNPJ;
    QGroupBox* fraTipoEmpresa;
    QCheckBox* chkIndustria;
    QCheckBox* chkComercio;
    QCheckBox* chkServico;
    QCheckBox* chkBalcao;
    ui::Combo* cmbEstado;
    QGroupBox* fraSimples;
    ui::Combo* cmbSimples;
    QLabel* lblLeiTransparencia;
    ui::Combo* cmbLeiTransparencia;
    ui::Combo* cboTipoAtendimento;
    QLabel* lblAliquotaFrete;
    QLineEdit* txtAliquotaFrete;
    QLabel* imgLogo;
    QLabel* panLocalContrato;
    QPushButton* btnBuscarLocalLogotipo;
    QCheckBox* chkExibir;
    ui::GrupoOpcoes* optDeducaoST;
    QLabel* lblRedutoFixoST;
    QLineEdit* txtRedutoFixoST;
    QTabWidget* tabConfiguracao;
    QCheckBox *chkDIFAL, *chkDescontoEspecial, *chkAliquotaICMS, *chkRevendedorConsumidor, *chkNotaUnificada,
        *chkObrigaTransporte, *chkDescricaoLonga, *chkDuplicidadeItem, *Check1, *chkLote, *chkImpressoraFiscal,
        *chkPermitirAlterarPedido, *chkPermitirDataOS, *chkPermitirAlterarCNPJ, *chkBloquearOrcado, *PermitirCRM,
        *optPermitirPedidoAprovado, *chkPedido, *chkGerarCodigoAutomatico, *chkBloqueioNegativo;
    ui::GrupoOpcoes* optAliquotaAplicado;
    ui::GrupoOpcoes* optModalidadeCalculo;
    QPushButton* btnGravar;
    QPushButton* btnContinuar;
    QPushButton* btnSair;

    bool modoInicial() const { return modoInicial_; }
    void msMontar();
    bool mfConsistir();
    bool msAlterar(); // false when the save was refused (its message shown)

protected:
    void aoCarregar() override;
    void aoAtivar() override;
    bool aoDescarregar() override;

private:
    void msLigarControles(); // the handlers of the controls the constructor built
    void msRegrasAtividade(QCheckBox* mudou);
    void msRegraST();
    void msTomarModo();
    ParametrosEmpresa msColher() const;
    QList<std::pair<QCheckBox*, bool ParametrosEmpresa::*>> marcas_;
    ParametrosEmpresa lidos_;
    bool modoInicial_ = false;
    bool montando_ = false;
    bool encerrando_ = false;
};

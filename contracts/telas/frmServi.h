#pragma once
// "Serviços": the catalogue of the services the company renders, with the ISS rate of each
// service per city on its second tab. Other screens open it as a plain register.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Abas;
class Combo;
class Grade;
} // namespace ui

class frmServi : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmServi(QWidget* pai = nullptr);

    ui::Abas* SSTab1;
    QLabel *lblCodigo, *lblDescricao, *lblGrupo, *lblUnidade, *lblValorReal, *lblPercentualComissao, *lblNatureza,
        *lblCusto, *lblTipoServico, *lblPercentualImpostos;
    QLineEdit* txtCodigo;
    QPushButton *btnBuscarCodigo, *btnBinoculoReferencia;
    ui::Combo* cmbDescricao; // Tag: ServicoID of the loaded service
    ui::Combo* cmbGrupo;     // the sub-group
    QPushButton* btnBuscarGrupo;
    ui::Combo* cmbUnidade;
    QPushButton* btnBuscarUnidade;
    QLineEdit *txtValorReal, *txtPercentualComissao;
    ui::Combo* cmbNatureza;
    QPushButton* btnBuscarNatureza;
    ui::Combo *cmbCusto, *cmbTipoServico;
    QLineEdit* txtPercentualImpostos;
    QGroupBox* fraPercentuais;
    QLabel *lblISS, *lblPIS, *lblCofins, *lblCSSL, *lblIRRF, *lblINSS;
    QLineEdit *txtISS, *txtPIS, *txtCofins, *txtCSSL, *txtIRRF, *txtINSS;
    QCheckBox *chkISS, *chkINSS, *chkPIS, *chkIRRF;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnSair;
    // City rates.
    QLabel *lblCidade, *lblISSDest;
    ui::Combo* cmbCidade;
    QPushButton* btnBuscarCidade;
    QLineEdit* txtISSDest; // Tag: ServicoAliquotaID of the loaded rate
    ui::Grade* grdISS;
    QPushButton *btnGravarISS, *btnExcluirISS, *btnLimparISS, *btnSairISS;

    void msLimpar();
    void msMontar();
    void msLimparISS();
    void msMontarGridISS();

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void montarDadosGerais(QWidget* aba);
    void montarCidades(QWidget* aba);
    void escolherDescricao();
    void mfPegarISSGrupo();
    bool mfConsistirCampos();
    bool mfVerificarDuplicidade();
    void gravar();
    void excluir();
    void msMontarISS(long plId);
    void gravarISS();
    void excluirISS();
    void aplicarSimples();
    long servicoCarregado() const;
    qint16 permissao() const { return qint16(tag().toInt()); }

    long modoTributos_ = 0;
    long tipoEscolhido_ = -1; // the service type last chosen since loading (-1: none)
};

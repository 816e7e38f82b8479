/*
 * Form for editing one nature of operation, with the widgets themselves as its working copy. A
 * stored record reaches them through msMontarNatureza and mostrarNatureza, and lerTela builds a
 * record back from them. The id of the loaded nature is kept in the tag of cmbDescricao rather
 * than in a member. A save runs the field checks, then the duplicate check, then a confirmation,
 * and only then lerTela, because the field checks also fill in rates that lerTela reads.
 */
#pragma once
// The register of natures of operation, tab "1. Dados Gerais": one nature at a
// time. The tab's state goes to and from transacoes::Natureza; the load, the
// duplicate-code check and the save are the core's.
#include "platform/ui/formulario.h"
#include "transactions/natureza.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class AbaNaturezaLote;

class frmNatur : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNatur(QWidget* pai = nullptr);

    QLabel* lblTitulo;
    ui::Abas* tabNatureza;
    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QPushButton* btnBinoculoNatureza;
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QLabel* lblAbreviacao;
    QLineEdit* txtAbreviacao;
    QGroupBox* fraClassificacao;
    QPlainTextEdit* txtClassificacao;
    QGroupBox* fraNatureza;
    ui::GrupoOpcoes* optNatureza; // 1, 2, 4, 5, 6, 7, 8: the kind itself
    QGroupBox* fraSenso;
    // The index is one less than the sensoID that lerTela stores, so exit, index 1, is stored as
    // 2.
    ui::GrupoOpcoes* optSenso; // 0 entry, 1 exit, 2 fiscal
    QGroupBox* fraPlano;
    QLabel* lblPlano;
    ui::Combo* cmbPlano;
    QPushButton* btnListarPlano;
    QLabel* lblMensagem;
    ui::Combo* cboMensagem;
    QPushButton* btnBuscarObservacao;
    QGroupBox* fraCST;
    QLabel* lblPIS;
    ui::Combo* cmbPIS;
    QLabel* lblCOFINS;
    ui::Combo* cmbCOFINS;
    QLabel* lblIPI;
    ui::Combo* cmbIPI;
    QLabel* lblIPIEnq;
    ui::Combo* cmbIPIEnq;
    QGroupBox* fraDescontos;
    QLabel* lblBCDescPIS;
    ui::CaixaMascara* txtBCDescPIS;
    QLabel* lblBCDescCOFINS;
    ui::CaixaMascara* txtBCDescCOFINS;
    QGroupBox* fraImpostos;
    // This caption and lblImpostoII serve both tax regimes: the checks mark them for the SN rates
    // under regimeSimples and for PIS and COFINS otherwise.
    QLabel* lblImpostoI;
    QLabel* lblImpostoII;
    ui::CaixaMascara* txtAliquotaPIS;
    ui::CaixaMascara* txtAliquotaCOFINS;
    ui::CaixaMascara* txtAliquotaSNTotal;
    ui::CaixaMascara* txtAliquotaSNICMS;
    QGroupBox* fraControle;
    QCheckBox* chkInfluencia;
    QCheckBox* chkFrenteCaixa;
    QCheckBox* chkControlarTerceiro;
    QCheckBox* chkControlarIndustriazacaoTerceiro;
    QCheckBox* chkNaoCalcularIcmsSt;
    QCheckBox* chkLivre;
    QCheckBox* chkLeiTransparenciaFiscal;
    QGroupBox* fraICMS;
    QRadioButton* optIsento;
    QRadioButton* optOutras;
    QGroupBox* fraIPI;
    QRadioButton* optIPIIsentas;
    QRadioButton* optIPIOutras;
    QGroupBox* fraFCI;
    QLabel* lblGerarFCI;
    ui::Combo* cmbGerarFCI;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnImportar;
    QPushButton* btnSair;
    AbaNaturezaLote* abaLote; // "2. Alterações em Lote"

    // The nature loaded (0: a new one).
    long naturezaCarregada() const;
    bool regimeSimples() const { return simples_; }

    void msMontarCombos();
    void msLimparCampos();
    void msMontarNatureza();
    bool mfConsistirCampos();
    bool mfConsistirCodigoDuplicado();
    // The account picked in the chart picker (glParametro1), if its direction fits.
    void msMontarComboPlanoConta();

protected:
    void aoCarregar() override;

private:
    void montarLayout();
    void ligarEventos();
    void aplicarAtividadesERegime();
    // Also called directly when the direction is already marked, so that its rules run again even
    // though the option does not change.
    void aplicarSenso(int piIndice);
    void listarPlanos();
    void listarEnquadramentos();
    void abrirPicker();
    void abrirPesquisa();
    void buscarObservacao();
    void gravar();
    void excluir();
    transacoes::Natureza lerTela() const;
    void mostrarNatureza(const transacoes::Natureza& n);
    bool consistirCodigoEscolhido(ui::Combo* poCombo, QLabel* poRotulo);

    // Decides which pair of rates is mandatory; mfConsistirCampos overwrites the other pair with
    // 0,00.
    bool simples_ = false;
};

#pragma once
// The tab "2. Alterações em Lote" of the nature register: the natures of one direction and
// kind, and one set of tax and control settings written to all of them.
#include <QList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

class AbaNaturezaLote : public QWidget {
    Q_OBJECT
public:
    explicit AbaNaturezaLote(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optSensoAliquotas;   // 0 entry, 1 exit
    ui::GrupoOpcoes* optNaturezaAliquota; // the kind itself
    ui::Grade* grdNatureza;
    QLabel* lblPlanoAliquotas;
    ui::Combo* cmbPlanoAliquotas;
    QLabel *lblPISAliquotas, *lblCOFINSAliquotas, *lblIPIAliquotas, *lblIPIEnqAliquotas;
    ui::Combo *cmbPISAliquotas, *cmbCOFINSAliquotas, *cmbIPIAliquotas, *cmbIPIEnqAliquotas;
    QLabel *lblBCDescPISAliquotas, *lblBCDescCOFINSAliquotas;
    QLineEdit *txtBCDescPISAliquotas, *txtBCDescCOFINSAliquotas;
    QGroupBox* fraImpostosAliquotas;
    QLabel *lblImpostoIAliquotas, *lblImpostoIIAliquotas;
    QLineEdit *txtAliquotaPISAliquotas, *txtAliquotaCOFINSAliquotas, *txtAliquotaSNTotalAliquotas,
        *txtAliquotaSNICMSAliquotas;
    QRadioButton *optIsentoAliquotas, *optOutrasAliquotas, *optIPIIsentasAliquotas, *optIPIOutrasAliquotas;
    QLabel* lblGerarFCIAliquotas;
    ui::Combo* cmbGerarFCIAliquotas;
    QCheckBox *chkLeiTransparenciaFiscalAliquotas, *chkInfluenciaAliquotas, *chkControlarTerceiroAliquotas,
        *chkFrenteCaixaAliquotas, *chkControlarIndustriazacaoTerceiroAliquotas, *chkNaoCalcularIcmsStAliquotas,
        *chkLivreAliquotas;
    QPushButton* btnGravarAliquota;
    QPushButton* btnLimparAliquotas;
    QPushButton* btnSair;

    // The register's write permission and regime.
    std::function<qint16()> permissao;
    void aplicarRegime(bool pbSimples);

    void msLimparAliquotas();
    void msMontarGrid();
    bool mfConsistirAliquotas();
    QList<long> naturezasListadas() const { return listadas_; }

signals:
    void sair();

private:
    void aplicarSenso(int piIndice);
    void gravar();

    bool simples_ = false;
    QList<long> listadas_;
};

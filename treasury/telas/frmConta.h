#pragma once
// The register of the company's bank accounts, current and investment (ContaMovimento).
#include "common/telas/cadastro_simples.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
namespace ui {
class CaixaMascara;
}

class frmConta : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmConta(QWidget* pai = nullptr);

    QLabel* lblDigitoConta;
    QLineEdit* txtDigitoConta;
    QLabel* lblAgencia;
    QLineEdit* txtAgencia;
    QLabel* lblDigitoAgencia;
    QLineEdit* txtDigitoAgencia;
    QLabel* lblBanco;
    ui::Combo* cmbBanco;
    QPushButton* btnBuscarBanco;
    QCheckBox* chkContaInvestimento;
    QCheckBox* chkDesativada;
    QGroupBox* fraSaldo;
    QLabel* lblDataSaldo;
    ui::CaixaMascara* txtDataSaldo;
    QLabel* lblValorSaldo;
    ui::CaixaMascara* txtValorSaldo;
    // The remittance model and the company's code at the bank, shown for current accounts.
    QGroupBox* fraCobranca;
    QLabel* lblTipo;
    ui::Combo* cboTipo;
    QLabel* lblCodigoEmpresa;
    QLineEdit* Text1;

protected:
    void preencherLista() override;
    QStringList colunasExtras() const override;
    void limparExtras() override;
    void montarExtras(const db::Recordset& rs) override;
    bool consistirExtras() override;
    void valoresExtras(QStringList& colunas, QVariantList& valores, bool insercao) override;

private:
    bool mfConsistirTamanhoConta();
    bool mfConsistirCobranca();
};

#pragma once
// The register of links from a supplier's product codes to own products, opened
// modally by "&Relacionar" of the supplier XML screen; writes with permission granted.
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
}

class frmImpXMLVincular : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmImpXMLVincular(QWidget* pai = nullptr);

    QLabel* lblSequencia = nullptr;
    QLineEdit* txtSequencia = nullptr;
    QPushButton* btnRaioSequencia = nullptr;
    QPushButton* btnBinoculoSequencia = nullptr;
    QLabel* lblCliente = nullptr;
    QLineEdit* txtCliente = nullptr;
    ui::Combo* cmbCliente = nullptr;
    QPushButton* btnRaioCliente = nullptr;
    QPushButton* btnBinoculoCliente = nullptr;
    QLabel* lblProduto = nullptr;
    QLineEdit* txtProduto = nullptr;
    ui::Combo* cmbProduto = nullptr;
    QPushButton* btnRaioProduto = nullptr;
    QPushButton* btnBinoculoReferencia = nullptr;
    QLabel* lblCodigoProduto = nullptr;
    QLineEdit* txtCodigoProduto = nullptr;
    QLabel* lblNaturezaFornecedor = nullptr;
    QLineEdit* txtNaturezaFornecedor = nullptr;
    ui::Combo* cmbNaturezaFornecedor = nullptr;
    QPushButton* btnRaioNaturezaFornecedor = nullptr;
    QLabel* lblNaturezaEntrada = nullptr;
    QLineEdit* txtNaturezaEntrada = nullptr;
    ui::Combo* cmbNaturezaEntrada = nullptr;
    QPushButton* btnRaioNaturezaEntrada = nullptr;
    QLabel* lblSitICMS = nullptr;
    ui::Combo* cboSitICMS = nullptr;
    QLabel* lblIPI = nullptr;
    ui::Combo* cmbIPI = nullptr;
    QLabel* lblPIS = nullptr;
    ui::Combo* cmbPIS = nullptr;
    QLabel* lblCOFINS = nullptr;
    ui::Combo* cmbCOFINS = nullptr;
    QCheckBox* chk_NaoCreditarICMS = nullptr;
    QCheckBox* chk_NaoCreditarIPI = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msCarregar(long plID);
    void msGravar();

protected:
    void aoCarregar() override;

private:
    void buscarFornecedor();
    void buscarProduto();
    void buscarNatureza(QLineEdit* codigo, ui::Combo* combo, QLabel* rotulo, int senso);
    long id_ = 0;
};

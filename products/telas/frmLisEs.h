#pragma once
// "Lista de Produtos em Estoque": the stock-keeping products with their physical,
// reserved and available quantities in the current unit, printed through the report
// engine, and opened in the product register by a double click.
#include "platform/ui/formulario.h"
#include "products/listas_produto.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmLisEs : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmLisEs(QWidget* pai = nullptr);

    QLineEdit* txtDescricao;
    QPushButton* btnRaioFiltro;
    QLabel* panEstoque;
    QCheckBox* chkExibir;
    QLabel* lblGrupo;
    ui::Combo* cmbGrupo;
    QLabel* lblMarca;
    ui::Combo* cmbMarca;
    QLabel* lblQuantidadeRegistros;
    QLineEdit* txtQuantidadeRegistros;
    QCheckBox* chkNacional;
    QCheckBox* chkImportado;
    QGroupBox* fraProcesso;
    QProgressBar* prgProgresso;
    QLabel* lblProcessando;
    ui::Grade* grdLista;
    QPushButton* btnImprimir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarGridLista();
    void msImprimir();

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void msConfigurarGridLista();
    bool mfConsistirCampos();
    void abrirProduto();

    QList<produtos::LinhaEstoque> linhas_;
};

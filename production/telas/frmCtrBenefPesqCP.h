#pragma once
// "Pesquisa de Estoque por Cliente x Produto": the movement of one product (or one of its grid
// variants) in one customer's transactions over a period, from the opening balance on with the
// running balance in date order. It writes nothing.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmCtrBenefPesqCP : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCtrBenefPesqCP(QWidget* pai = nullptr);

    QLabel *lblCodigoCliente, *lblProduto, *lblDataInicial, *lblDataFinal;
    QLineEdit* txtCliente;
    QPushButton* btnRaioCodigoCliente;
    ui::Combo* cmbCliente; // Tag: PessoaID
    QLineEdit* txtProduto;
    QPushButton* btnRaioProduto;
    ui::Combo* cmbProduto;   // Tag: ProdutoID
    QLabel* panProdutoGrade; // the chosen variant, upper case
    ui::CaixaMascara *txtDataInicial, *txtDataFinal;
    QPushButton* bntRaioPesquisar;
    ui::Grade* grdEstoque;
    QPushButton *btnImprimir, *btnLimpar, *btnSair;

    bool mfConsistirPesquisa();
    void msMontarGrid();
    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void escolherProduto(long plProdutoId);
    void limparProduto();
    long gradeId_ = 0;
    QString gradeCodigo_;
};

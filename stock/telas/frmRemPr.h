#pragma once
// "Itens Utilizados na Produção": the materials a production needs, with the quantity really
// used (own production) or to send to the producer (outsourced), the compositions of the items
// made and the stock of the material in hand.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Arvore;
class Grade;
} // namespace ui

class frmRemPr : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRemPr(QWidget* pai = nullptr);

    ui::Arvore* trvComposicao;
    ui::Grade* grdProduto;
    QLabel *lblCodigo, *panItem, *panQuantidadeNecessaria;
    QLabel* lblQuantidadeEnviada;
    QLineEdit* txtQuantidadeEnviada; // Tag: the loaded ProducaoProdutoID
    QLabel *lblEstoqueTerceiro, *panEstoqueProprio, *panEstoqueTerceiro, *panEstoqueGeral;
    QPushButton *btnGravar, *btnBaixar, *btnSair;

    void msMontarArvore();
    void msMontarGrid();
    void msLimparDetalhe();

protected:
    void aoCarregar() override;

private:
    void escolherMaterial();
    void gravar();
    void baixar();
    qint16 permissao() const { return qint16(tag().toInt()); }

    long producao_ = 0;
    long produtor_ = 0;
    bool terceirizada_ = false;
};

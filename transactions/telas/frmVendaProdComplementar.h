#pragma once
// "Descrição Complementar": the free complementary description of one transaction item,
// handed back in gsParametro4 on "&Continuar". It never writes: the transaction form stores
// the text with the line. A stored line (glParametro2 above 0) shows its description.
#include "platform/ui/formulario.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmVendaProdComplementar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmVendaProdComplementar(QWidget* pai = nullptr);

    QLabel* lblProduto;            // "[ code ] description"; Tag ProdutoID
    QLabel* lblTransacao;          // caption and Tag: TransacaoID
    QLabel* lblTransacaoProdutoId; // caption: TransacaoProdutoID
    QPlainTextEdit* txtDescricao;
    QPushButton* btnGravar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarDescricao();

protected:
    void aoCarregar() override;
};

// Opens the dialog for a product being put on a new line (no stored line); the text comes
// back in gsParametro4, which it empties first.
void gfAbrirDescricaoComplementarProduto(const QString& psRotuloProduto);

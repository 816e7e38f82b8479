#pragma once
// "Pacote e Kit's de Venda": the contents of a sale kit, one product and its quantity per item.
// A product is held once per kit; an item under edit changes its quantity only.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmPVenda : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPVenda(QWidget* pai = nullptr);

    QLabel* lblDescricao;
    ui::Combo* cmbDescricao; // Tag: PacoteVendaID
    QPushButton* btnBuscarTabela;
    QLabel* lblProduto;
    QLineEdit* txtProduto; // Tag: PacoteVendaItemID under edit
    QPushButton* btnRaioProduto;
    ui::Combo* cmbProduto; // Tag: ProdutoID
    QPushButton* btnBuscarProduto;
    QLabel* lblQuantidade;
    QLineEdit* txtQuantidade;
    QLabel* panValorTotal;
    ui::Grade* grdProduto;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msLimparProdutos();
    void msMontarGridProduto();
    void msMontarProdutos(long plProdutoId);

protected:
    void aoCarregar() override;

private:
    qint16 permissao() const;
    long pacote() const;
    long itemEmEdicao() const;
    void gravar();
    void excluir();
};

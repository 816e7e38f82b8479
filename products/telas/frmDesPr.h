#pragma once
// A client's discounts per product in one of the three discount tables, one product at a
// time. The opener hands the client in glParametro1 and the table in gsParametro1; a
// table that is not one of the three opens nothing to edit.
#include "platform/ui/formulario.h"
#include "products/desconto_cliente.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmDesPr : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmDesPr(QWidget* pai = nullptr);

    QLabel* lblProduto;
    QLineEdit* txtProduto;
    QPushButton* btnRaioProduto;
    ui::Combo* cmbProduto;
    QLabel* lblDesconto;
    QLineEdit* txtDesconto;
    ui::Grade* grdProduto;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimparProduto();
    void msMontarGrid();

protected:
    void aoCarregar() override;

private:
    void buscarCodigo();
    void carregarLinha();
    void gravar();
    void excluir();

    std::optional<produtos::TabelaDesconto> tabela_;
    long cliente_ = 0;
    long emEdicao_ = 0;
    qint16 permissao_ = 0; // the opener's
};

#pragma once
// "Grade": the editor of one product's grid variants, opened modally by the product
// register with the product's key in glParametro1 (reset to 0 on load).
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmProdutoGrade : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProdutoGrade(QWidget* pai = nullptr);

    long produto() const { return produto_; }

    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QLabel* lblDescricao;
    QLineEdit* txtDescricao;
    QLabel* lblValorReal;
    ui::CaixaMascara* txtValorReal;
    ui::Grade* grdGrade;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msConfigurarGrid();
    void msMontarGrid();
    void msMontar(long plId);

protected:
    void aoCarregar() override;

private:
    qint16 permissao() const;
    void gravar();
    void excluir();

    long produto_ = 0;
};

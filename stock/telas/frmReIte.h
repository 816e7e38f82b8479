#pragma once
// "Requisições de Itens": a requisition of the current unit (header and lines) and its posting
// to the own stock, one adjustment of reason -1 per line; the saves are the core's
// (stock/requisicoes.h).
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmReIte : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmReIte(QWidget* pai = nullptr);

    ui::Abas* SSTab1;
    QLabel* lblNumero;
    QLineEdit* txtNumero; // Tag: the loaded or saved requisition
    QPushButton* bntRaioNumero;
    QLabel* lblData;
    ui::CaixaMascara* txtData;
    QLabel* lblFuncionario;
    ui::Combo* cmbFuncionario; // Tag: PessoaID
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QLabel* lblObservacao;
    QPlainTextEdit* txtObservacao;
    QPushButton *btnGravar, *btnExcluir, *btnImprimir, *btnLimpar, *btnSair;
    QLabel* lblProduto;
    QLineEdit* txtProduto; // Tag: the loaded line's RequisicaoItensID
    QPushButton* btnRaioProduto;
    ui::Combo* cmbProduto; // Tag: ProdutoID
    QPushButton* btnBuscarProduto;
    QLabel* lblQuantidade;
    QLineEdit* txtQuantidade;
    ui::Grade* grdProduto;
    QPushButton *btnGravarItem, *btnExcluirItem, *btnLimparItem, *btnSairItem;
    QPushButton* btnAtualizarEstoque;
    QPushButton* btnExcluirEstoque;

    void msLimpar();
    void msLimparItem();
    void msMontar();
    void msMontarGrid();

protected:
    void aoCarregar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    long requisicao() const;
    void gravar();
    void excluir();
    void imprimir();
    void escolherProduto();
    void localizarProduto();
    void escolherLinha();
    void gravarItem();
    void excluirItem();
    void lancar();
    void estornar();
    qint16 permissao() const { return qint16(tag().toInt()); }
};

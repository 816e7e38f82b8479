#pragma once
// "Pesquisa de Produto de Terceiros em Estqoue": picks one of a customer's goods entry lines that
// still has goods free for orders. The opener puts the customer in glParametro1; the chosen
// TransacaoProdutoID comes back in glParametro2 (0 when none).
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmContrBenefPesq : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmContrBenefPesq(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optPesquisa; // 1 optDescricao "Nº Nota", 2 optHistorico "Produto/Descrição"
    QLineEdit* txtProcurar;
    QPushButton* btnRaioPesquisa;
    ui::Grade* grdProduto;
    QPushButton *btnRequisitar, *btnSair;

    void msMontarGrid();
    void msProcurarNaGrade();

protected:
    void aoCarregar() override;
};

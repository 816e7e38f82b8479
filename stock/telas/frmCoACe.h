#pragma once
// "Histórico de Acertos de Estoque": the adjustments of one kind in a period, optionally of one
// third party; hands back the clicked one in glParametro1 and its kind in glParametro2.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmCoACe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCoACe(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optProducao; // 1 "Própria", 2 "Terceirizada"
    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
    QLabel* lblCliente;
    QLineEdit* txtCliente;
    QPushButton* btnRaioCliente;
    ui::Combo* cmbCliente; // Tag: PessoaID
    QPushButton* btnLimparCliente;
    ui::Grade* grdProduto;
    QPushButton *btnRequisitar, *btnLimpar, *btnSair;

    void msLimpar();
    void msMontarGrid();

protected:
    void aoCarregar() override;

private:
    void escolherTipo();
    void limparCliente();
    void requisitar();
    long escolhido_ = 0;
};

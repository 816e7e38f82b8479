#pragma once
// "Pesquisar Produto/Grade": picks one grid variant of a product. The opener puts the
// product's key in glParametro1, its description in gsParametro1 and the price table
// whose prices to show in glParametro2 (0: the variants' own values). On the way back
// glParametro2 holds the chosen variant (0: none), gsParametro2 its listed description
// and gdParametro1 its listed value.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmPesGrade : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPesGrade(QWidget* pai = nullptr);

    QLabel* panProduto;
    ui::GrupoOpcoes* optProcurar; // 1 "Referência", 2 "Descrição"
    QLineEdit* txtProcurar;
    QPushButton* btnRaioPesquisa;
    ui::Grade* grdGrade;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

    void msLimpar();
    void msConfigurarGrid();
    void msMontarGrid();
    void msPesquisar();

protected:
    void aoCarregar() override;

private:
    void requisitar();

    long tabela_ = 0;
};

// Opens the variant picker on the parameter variables its openers set (the line
// loading of the business calculations installs it as its picker).
void gfAbrirPesquisaGrade();

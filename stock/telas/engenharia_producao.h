#pragma once
// Production engineering: the registers of production processes and stages (descriptions unique
// over every unit), the engineering screen where the product to make, its grid variant and the
// person responsible are chosen, and the two screens of the stages of a process and the materials
// of a stage, which hold their fields and store nothing yet.
#include "common/telas/cadastro_simples.h"
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmProducaoProcesso : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmProducaoProcesso(QWidget* pai = nullptr);
};

class frmProducaoEtapa : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmProducaoEtapa(QWidget* pai = nullptr);
};

class frmProducaoEngenharia : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProducaoEngenharia(QWidget* pai = nullptr);

    QLabel* lblProduto;
    QLineEdit* txtProduto;
    QPushButton* btnRaioProduto;
    ui::Combo* cmbProduto; // Tag: ProdutoID
    QLabel* panGrade;      // Tag: ProdutoGradeID
    QLabel* lblResponsavel;
    ui::Combo* cmbResponsavel; // Tag: PessoaID
    QLabel* panDataAlteracao;
    ui::Combo* cmbProcessoDescricao;
    QLineEdit* txtProcessoSequencia;
    ui::Grade* grdGrdProcesso;
    QPushButton *btnBuscarProcesso, *btnEtapas, *btnLimpar, *btnSair;

    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void escolherProduto(long plProduto);
};

// The stages of a process and the materials of a stage: their fields, with nothing stored.
class frmProducaoEtapaProducao : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProducaoEtapaProducao(QWidget* pai = nullptr);
    ui::Combo* cmbEtapa;
    QLineEdit* txtSequencia;
    ui::Grade* grdEtapa;
    QPushButton *btnBuscarEtapa, *btnMateriaPrima, *btnCustos, *btnGravar, *btnExcluir, *btnLimpar, *btnSair;
};

class frmProducaoEtapaProducaoProd : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProducaoEtapaProducaoProd(QWidget* pai = nullptr);
    QLineEdit* txtProduto;
    ui::Combo* cmbProduto;
    QLineEdit* txtQuantidade;
    ui::Grade* grdComposicao;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnSair;
};

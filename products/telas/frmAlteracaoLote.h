#pragma once
// "Alterações de Preços em Lote": the ticked products' prices, or those of one price
// table, raised by a percentage or replaced by a value in one run.
#include "platform/ui/formulario.h"
#include "products/telas/lote_telas.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmAlteracaoLote : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAlteracaoLote(QWidget* pai = nullptr);

    QLineEdit* txtReferenciaInicial;
    QLineEdit* txtReferenciaFinal;
    QLabel* lblPercentualAlteracao;
    QLineEdit* txtPercentualAlteracao;
    QLabel* lblValorReal;
    QLineEdit* txtValorReal;
    QRadioButton* optItens;
    QRadioButton* optTabela;
    QLabel* lblTabela;
    ui::Combo* cmbTabela;
    produtos::telas::FiltroCadastro grupo, marca, custo;
    produtos::telas::ListaLote* lista;
    QPushButton* btnPesquisar;
    QPushButton* btnProcessar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void escolherModo(bool pbTabela);
    void montarLista();
    void processar();
    produtos::FiltroLote filtro() const;
};

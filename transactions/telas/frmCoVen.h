#pragma once
// "Histórico de Transações": the modal lookup of the stored transactions of one direction
// (glParametro1) and kind (glParametro2) in the current unit, narrowed by a period and by a
// party of a chosen class. A double-click takes a row and "&Requisitar" hands its TransacaoID
// back in glParametro1; leaving hands back 0. "VNF" in gsParametro1 limits the first list to
// natures that control industrialisation for third parties.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmCoVen : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCoVen(QWidget* pai = nullptr);

    QLabel* lblTipo;
    ui::Combo* cmbTipo; // Tag: ClassePessoaID
    QLabel* lblCliente;
    QLineEdit* txtCliente;
    QPushButton* btnRaioCliente;
    ui::Combo* cmbCliente; // Tag: PessoaID
    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
    QPushButton* btnPesquisar;
    ui::Grade* grdVenda;
    QPushButton* btnRequisitar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msConfigurarGridVenda();
    bool mfConsistirFiltro();
    void msMontarGridVenda(bool pbFlagConsistir, bool pbNaturezaTerceiros = false);
    void msOrdenarGrid(int piColuna);

protected:
    void aoCarregar() override;

private:
    void escolherClasse();
    void escolherPessoa();
    void buscarPessoaPorDocumento();

    long senso_ = 0;
    long tipoTransacao_ = 0;
    long escolhida_ = 0;
};

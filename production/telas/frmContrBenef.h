#pragma once
// "Controle de Produção - Terceiros": the hub of the processing of customers' goods. Lists the
// goods received with what production has not used yet, and opens the order, the control and the
// daily sheet. It writes nothing; the windows it opens write with its permission.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmContrBenef : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmContrBenef(QWidget* pai = nullptr);

    QLabel *lblNumeroOS, *lblCodigoCliente, *lblDataInicio, *lblDataFinal;
    QLineEdit* txtNumeroOS;
    QPushButton* bntRaioNumero;
    QLineEdit* txtCodigoCliente;
    QPushButton* btnRaioCodigoCliente;
    ui::Combo* cmbCliente; // Tag: PessoaID
    QPushButton* btnLimparPessoa;
    ui::CaixaMascara *txtDataInicio, *txtDataFinal;
    ui::Grade* grdControle;
    QPushButton *btnOrdem, *btnProducao, *btnGerar, *btnControleDevolucao, *btnLimpar, *btnSair, *btnRetornar,
        *btnImprimir, *btnControleProducao, *btnOrdemProducao;

    void msMontarGridProduto();
    void msLimpar();
    qint16 permissao() const { return qint16(tag().toInt()); }

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void abrirFolhaDiaria();
};

#pragma once
// "Histórico de Vendas": the items of the party's latest earlier transactions, with what it
// paid, while a transaction is entered. The transaction form opens it modally with the party
// in glParametro1, the transaction left out in glParametro2 and the caption in gsParametro1.
// It only reads.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Grade;
}

class frmHisVe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmHisVe(QWidget* pai = nullptr);

    QLabel* lblQuantidadeTransacao;
    QLineEdit* txtQuantidadeTransacao;
    QPushButton* btnBuscarQuantidadeTransacao;
    ui::Grade* grdLista;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    void msMontarGrid();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    void imprimir();

    long pessoaId_ = 0;
    long transacaoId_ = 0;
};

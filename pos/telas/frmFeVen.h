#pragma once
// "Outros Pagamentos": the part of a point-of-sale sale paid by other means, in installments of
// a payment kind and condition. "Gerar Parcelas" replaces the sale's titles through the core
// (pos/fechamento_cupom.h); a double click on a title opens its bank-data dialog. It writes
// with the point-of-sale screen's permission, handed on by the closing dialog.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmFeVen : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFeVen(QWidget* pai = nullptr);

    QLabel* lblTotal;
    QLineEdit* panTotal;
    QLabel *lblTipoPagamento, *lblCondicoes, *lblCusto;
    ui::Combo *cmbTipoPagamento, *cmbCondicoes, *cmbCusto;
    ui::Grade* grdPagamento;
    QLabel* lblTotalParcelas;
    QPushButton *btnGerar, *btnVoltar;

    void msMontarGridPagamento();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    void habilitarGerar();
    void gerar();
    void abrirDetalhe();

    long transacaoId_ = 0;
    qint16 permissao_ = 0;
};

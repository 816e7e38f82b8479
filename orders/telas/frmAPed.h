#pragma once
// "Parcelas": the installments of one draft typed, changed and deleted by hand, with a warning
// on leaving when they do not add up to the draft's total. Opened modally by the draft window,
// whose write permission it writes with.
#include "orders/previa.h"
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmAPed : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAPed(QWidget* pai = nullptr);

    static void definirPermissaoChamador(qint16 piPermissao);

    QLabel *panNumeroTransacao, *panDataTransacao, *panTotalTransacao, *panTotalParcela;
    QGroupBox* fraParcela;
    QLabel *lblDataVencimento, *lblValorParcela;
    ui::CaixaMascara* txtDataVencimento;
    QLineEdit* txtValorParcela;
    ui::Grade* grdPagamento;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnSair;

    void msMontarGridPagamento();
    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void escolher();
    void gravar();
    void excluir();
    void sair();

    pedidos::Previa previa_;
};

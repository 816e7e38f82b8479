#pragma once
// "Fechamento de Venda": the closing of a point-of-sale sale. The cash handed over with its
// change, "Outros Pagamentos" for the rest in installments (frmFeVen), and "Encerrar Venda",
// which prints the coupon and keeps the payment through the core (pos/fechamento_cupom.h).
// It has no screen of its own: it writes with the point-of-sale screen's permission. It
// answers in gbRetorno whether the sale was closed.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmFeVeR : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFeVeR(QWidget* pai = nullptr);

    QLabel *panTotal, *panOutros, *panTroco;
    QLabel* lblRecebido;
    QLineEdit* txtRecebido;
    QPushButton *btnEncerrar, *btnOutros;

    void msCalcularTroco();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    void outrosPagamentos();
    void encerrar();

    long transacaoId_ = 0;
    long centroCustoId_ = 0;
    double total_ = 0;
    double outros_ = 0;
    qint16 permissao_ = 0;
};

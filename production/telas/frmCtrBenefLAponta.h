#pragma once
// "Ficha de Controle Diário da Produção / Faturamento": a customer's production order with the
// appointments of its control, what they consumed and the exit transactions that bill them. The
// ticked appointments are billed through the generation screen or their billing reversed. Opened
// from the hub, it writes with the hub's permission.
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class ListaMarcavel;
}

class frmCtrBenefLAponta : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCtrBenefLAponta(QWidget* pai = nullptr);

    QLabel* lblNumeroOS;
    QLineEdit* txtNumeroOS;
    QPushButton *bntRaioNumeroOS, *btnBinoculoNumero;
    QLabel *panDataEmissao, *panDataInicio, *panSituacao, *panCnpjCpf, *panNomeCliente, *panPedido, *panCentroCusto;
    ui::ListaMarcavel* lstApontamento;
    QCheckBox* chkMarcar;
    QPushButton *btnProcessar, *btnEstornar, *btnLimpar, *btnSair;

    void msListItensCabecalho();
    void msMontarOS();
    void msMontarGridApontamento();
    void msEstornar();
    void msLimpar();

protected:
    void aoCarregar() override;

private:
    void processar();
    void estornar();
    QList<long> marcados() const;

    qint16 permissao_ = 0;
    long ordemId_ = 0, clienteId_ = 0, centroCustoId_ = 0, controleId_ = 0;
};

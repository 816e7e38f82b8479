#pragma once
// "Movimento de Comissão": the hand change of one commission row of the manager, the sale
// (by sale date) or one of its titles (by received values).
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmComissaoMov : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmComissaoMov(QWidget* pai = nullptr);

    QLabel* panBaseComissao = nullptr;
    QLabel* lblBaseDesconto = nullptr;
    QLineEdit* txtBaseDesconto = nullptr;
    QLabel* panBaseAjustada = nullptr;
    QLabel* lblPercentual = nullptr;
    QLineEdit* txtPercentual = nullptr;
    QLabel* panValorPagar = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

    void msObterComissaoNova();
    void msGravar();

protected:
    void aoCarregar() override;

private:
    void recalcularBase();
    void recalcularValor();

    long id_ = 0;
    long transacao_ = 0;
    int origem_ = 1;
    double base_ = 0;
};

#pragma once
// "Recalculo das Comissões": the period whose sales the commission engine computes again,
// with the sale under way shown as it goes.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
}

class frmComissaoRec : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmComissaoRec(QWidget* pai = nullptr);

    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QLabel* panTransacao = nullptr;
    QLabel* panContador = nullptr;
    QLabel* panDataVenda = nullptr;
    QLabel* panCliente = nullptr;
    QLabel* panVendedor = nullptr;
    QLabel* panValorTransacao = nullptr;
    QLabel* lblConcluido = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msProcessar();

protected:
    void aoCarregar() override;
};

#pragma once
// "Histórico de Prévias": the drafts of one kind of the current unit in a period, optionally of
// one party; hands the number picked back in glParametro1 (0 when none). It reads only.
#include "orders/historico_previas.h"
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmCoOrc : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCoOrc(QWidget* pai = nullptr);

    QLabel *lblDataInicial, *lblDataFinal, *lblTipo, *lblCliente;
    ui::CaixaMascara *txtDataInicial, *txtDataFinal;
    ui::Combo *cmbTipo, *cmbCliente;
    QLineEdit* txtCliente;
    QPushButton* btnRaioCliente;
    ui::Grade* grdVenda;
    QPushButton *btnRequisitar, *btnLimpar, *btnSair;

    void msMontarGridVenda(bool pbConsistir);
    void msLimpar();

protected:
    void aoCarregar() override;
    bool aoConsultarDescarga(ui::MotivoDescarga motivo) override;

private:
    void ordenar();
    void localizarCliente();
    void escolherCliente();
    void escolherTipo();
    void requisitar();

    pedidos::FiltroHistorico filtro_;
    long escolhido_ = 0;
    bool requisitado_ = false;
};

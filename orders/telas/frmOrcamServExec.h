#pragma once
// "Controlar": the maintenance history of a serial-numbered item sold to a client. The opener
// puts the item's ProdutoSerieID in the tag of fraControle; the list is read again each time
// the window becomes active. Rows of an order ("A") change only their dates here; rows entered
// here ("M") change and go away entirely.
#include "orders/controle_servico.h"
#include "platform/ui/controles.h"
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmOrcamServExec : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmOrcamServExec(QWidget* pai = nullptr);

    QGroupBox *fraControle, *fraServico;
    QLabel *panCliente, *panProduto, *panNumeroSerie, *panDataVenda, *panGrade;
    QLabel *lblServico, *lblOrdemServico, *lblDataServico, *lblDataGarantia;
    QLineEdit *txtServico, *txtOrdemServico;
    QPushButton* btnRaioServico;
    ui::Combo* cmbServico;
    ui::CaixaMascara *txtDataServico, *txtDataGarantia;
    ui::Grade* grdLista;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnSair;

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void msMontarDadosEquipamento();
    void msMontarHistoricoServico();
    void msMontarServico();
    bool mfConsistirControle();
    void gravar();
    void excluir();
    void msLimpar();
    void habilitarServico(bool pbHabilitar);
    void escolherId(long& plMembro, long plId);
    qint16 permissao() const { return qint16(tag().toInt()); }

    std::optional<pedidos::ItemSerie> item_;
    // The row on screen and the service chosen; the tags of fraServico, txtServico and
    // cmbServico only show them.
    pedidos::ControleServico controle_;
    ui::Vinculos<pedidos::ControleServico> escolhas_;
};

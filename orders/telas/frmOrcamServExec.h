#pragma once
// "Controlar": the maintenance history of a serial-numbered item sold to a client. The opener
// hands the item's ProdutoSerieID through definirSerie; the list is read again each time the
// window becomes active. Rows of an order ("A") change only their dates here; rows entered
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

    // The item whose history is shown; the tag of fraControle only shows it. Invokable, as the
    // stock window that opens this one does not see this class.
    Q_INVOKABLE void definirSerie(long plProdutoSerieId);
    long serie() const { return serie_; }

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

    long serie_ = 0;
    std::optional<pedidos::ItemSerie> item_;
    // The row on screen and the service chosen; the tags of fraServico, txtServico and
    // cmbServico only show them.
    pedidos::ControleServico controle_;
    ui::Vinculos<pedidos::ControleServico> escolhas_;
};

#pragma once
// "Contas a Receber": the payment of the express sale on screen. A general discount, the cash
// handed over and, for the rest, a payment type and condition; "&Gravar" replaces all the
// sale's receivables through the core (pos/recebimento_venda.h), "&Excluir" removes them.
// It has no screen of its own: its writes carry the express sale's permission.
#include "platform/ui/controles.h"
#include "platform/ui/formulario.h"
#include "pos/recebimento_venda.h"

#include <QDate>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmVendaReceber : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmVendaReceber(QWidget* pai = nullptr);

    QLabel* panTransacao; // Tag: shows the sale's TransacaoID
    QLabel* panValorTotal;
    ui::CaixaMascara* txtDataEmissao;
    QLabel *lblPercentualDesconto, *lblValorDinheiro;
    QLineEdit *txtPercentualDesconto, *txtValorDesconto;
    QLabel* panSubTotalDesconto;
    QLineEdit* txtValorDinheiro;
    QLabel *panValorTroco, *panValorParcelar;
    QLabel *lblTipoPagamento, *lblCondicoes;
    ui::Combo* cboTipoPagamento;
    ui::Combo* cmbCondicoes; // Tag: shows the chosen CondicaoPagamentoID
    ui::Grade* grdPagamento;
    QPushButton *btnGravar, *btnExcluir, *btnSair;

    // The write permission of the express sale, which opens this screen.
    static void definirPermissaoChamador(qint16 piPermissao);
    // What the express sale shows here before the screen opens.
    void receberVenda(long plTransacaoId, double pdTotal, const QDate& pdtData);

    void msIniciarRecebimento();
    void msMontarGridPagamento();

protected:
    void aoCarregar() override;

private:
    void gravar();
    void excluir();
    void calcularDesconto(bool pbPercentual);
    void msCalcularValorFaturar();
    bool mfConsistirRecebimento();
    double total() const;
    void escolherId(long& plMembro, long plId);

    // The sale and the condition chosen; the tags of panTransacao and cmbCondicoes only show them.
    balcao::Recebimento recebimento_;
    ui::Vinculos<balcao::Recebimento> escolhas_;
};

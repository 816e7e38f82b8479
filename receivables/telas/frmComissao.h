/*
 * Declares the commission manager form, whose controls are public pointers filled in the
 * constructor and owned through Qt's parent system. The methods share the current rows and hidden
 * columns of the two grids instead of keeping the chosen sale in a field.
 */
#pragma once
// "Gerenciador [ Comissões ]": the sales of a period with their commission, the make-up of the
// chosen sale, its hand change and zeroing, the recalculation, the payables and the listing.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmComissao : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmComissao(QWidget* pai = nullptr);

    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QLabel* lblVendedor = nullptr;
    ui::Combo* cmbVendedor = nullptr;
    QPushButton* btnLimparVendedor = nullptr;
    QPushButton* bntRaioProcessamento = nullptr;
    QLabel* panPercentual = nullptr;
    ui::Grade* grdVendas = nullptr;
    ui::Grade* grdComissaoNova = nullptr;
    QLabel* panModalidade = nullptr;
    QLabel* panTransacao = nullptr;
    QLabel* panCliente = nullptr;
    QLabel* panTipoPagamento = nullptr;
    QLabel* panCondicao = nullptr;
    QLabel* panNotaFiscal = nullptr;
    QLabel* panPedido = nullptr;
    QLabel* panTotalComissao = nullptr;
    QPushButton* btnLancar = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msPesquisar();
    void msMontarGridVendas();
    void msMontarGridDadosVendas();
    void msExcluir();
    void msImprimir();
    void msAbrirMovimento();

protected:
    void aoCarregar() override;

private:
    bool mfConsistirPeriodo();
    void configurarGrades();
    void limparDetalhes();
    // Id of the sale in the current row of grdVendas, or 0 if none.
    long transacaoAtual() const;

    // Both settings hold placeholders until msLimpar reads the real ones; modo_ only feeds the
    // text of panPercentual, while origem_ also selects movements and is passed to the posting
    // dialog.
    int modo_ = 0;
    int origem_ = 1;
};

#pragma once
// "Venda Rápida/Expressa": one counter sale at a time on the unit's defaults. F2 opens it,
// items go in by product code or barcode, F8 takes its payment, F4 frees the screen (an unpaid
// sale is deleted after the question and the operator's confirmation). The sale and its
// writes are the core's (pos/venda_rapida.h); this window only adapts it to its controls.
#include "platform/ui/formulario.h"
#include "pos/venda_rapida.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmVendaRapida : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmVendaRapida(QWidget* pai = nullptr);

    // The sale on screen.
    QLabel* lblNumero;    // Tag: shows 1 in table/comanda mode
    QLineEdit* txtNumero; // Tag: the open sale's TransacaoID ("" when free)
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    QLabel* lblVendedor;
    ui::Combo* cmbVendedor; // Tag: shows the seller's PessoaID
    // The default client's commercial address (shown only).
    QLineEdit *txtEndereco, *txtNumeroE, *txtComplemento, *txtCep, *txtFone1, *txtPonto;
    ui::Combo* cmbBairro;
    QLabel *panCidade, *panUF, *panDdd1;
    // The item being entered.
    QLabel* lblProduto; // Tag: 1 by code, 2 by barcode
    QLineEdit* txtProduto;
    QLabel *panProduto, *panGradeProduto, *panValorOriginalProduto;
    QLabel *lblValorProduto, *lblQuantidade;
    QLineEdit *txtValorProduto, *txtQuantidade;
    QLabel *lblBaseICMS, *lblICMS, *lblBaseIPI, *lblIPI, *lblPercentualDesconto;
    QLineEdit *txtBaseICMS, *txtICMS, *txtBaseIPI, *txtIPI, *txtPercentualDesconto;
    QLabel *panBaseCalculoICMS, *panBaseCalculoIPI, *panNumeroSerie;
    std::array<QLabel*, 2> panBaseCalculoICMSSubst{}; // 1: the ICMS-ST base
    std::array<QLabel*, 2> panICMSSubst{};            // 0: the ICMS-ST value
    QPushButton *btnRaioProduto, *btnRaioProdutoIncluir;
    ui::Grade* grdProduto;
    // Totals.
    QLabel *panTotalProdutos, *panTotalIPI, *panTotalICMS, *panTotalICMSSubst, *panTotalServicos;
    QLabel *panTotalISSRetido, *panTotalISSPagar, *panTotalPisCofinsCsll, *panTotalIRRF, *panTotalINSS;
    QLabel *panDescontoTotal, *panDescontoPercentual, *panQuantidadeItens, *panTotalNota;
    QLabel *imgLogo, *lblIMG;
    QLabel* lblDescontos;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnImprimir, *btnCupom, *btnRotinas, *btnReceber, *btnSair;

    void msLimpar();
    void msLimparProduto();
    void msMontarGridProduto();
    const balcao::VendaRapida& venda() const { return venda_; }

protected:
    void aoCarregar() override;
    void aoAtivar() override;
    bool aoConsultarDescarga(ui::MotivoDescarga motivo) override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void montarLayout();
    void ligarEventos();
    void msMontarConfiguracao();
    void msMontarEnderecoCliente();
    void msMontarLogo();
    void incluirVenda();
    void limparVenda();
    void pesquisarProduto();
    void gravarProduto();
    void receber();
    void rotinas();
    void descontos();
    void mostrarTotais();
    void habilitarItens(bool habilitar);
    // The unpaid sale deleted whole once the operator confirmed; false keeps it.
    bool excluirVendaAberta();
    qint16 permissao() const;
    void escolherVendedor(long plVendedorId);
    bool porComanda() const { return venda_.configuracao && venda_.configuracao->vendaPorComanda; }

    balcao::VendaRapida venda_;
    long vendedorId_ = 0; // the seller of the next sale; cmbVendedor's tag only shows it
    transacoes::PerguntasVenda perguntas_;
};

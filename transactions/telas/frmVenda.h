#pragma once
// The one window of sales, service sales, combined sales, other exits, purchase entries
// and other entries. Its working state is a transacoes::Venda; the header and line saves
// and loads are the core's, and the window copies between that state and its controls.
#include "common/gravacao.h"
#include "common/parametros_janela.h"
#include "platform/ui/controles.h"
#include "platform/ui/formulario.h"
#include "transactions/consistencia_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/perguntas_venda.h"
#include "transactions/venda.h"

#include <array>

class PainelEnderecoVenda;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

namespace comum {
class VigiaAlteracoes;
}

class frmVenda : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmVenda(QWidget* pai = nullptr);

    ui::Abas* SSTab1;
    std::array<QWidget*, 4> fraPrincipal{};
    // Buttons of the four tabs; btnExcluir uses 1 to 4.
    std::array<QPushButton*, 4> btnGravar{};
    std::array<QPushButton*, 5> btnExcluir{};
    std::array<QPushButton*, 4> btnLimpar{};
    QPushButton* btnSair;
    QPushButton* btnHistorico;
    QPushButton* btnImprimir;
    QPushButton* btnTransportador;
    QPushButton* btnValidar;
    QPushButton* btnUnirVenda;
    std::array<QLabel*, 4> lblF12{};

    // --- header ---
    QLabel* lblNumero;
    QLineEdit* txtNumero; // Tag: shows TransacaoID
    QPushButton* bntRaioNumero;
    QPushButton* btnBinoculoNumero;
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    QLabel* lblDataEtradaSaida;
    ui::CaixaMascara* txtDataSaida;
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QLabel* lblModeloNF;
    ui::Combo* cmbModeloNF; // Tag: shows ModeloNFID
    QLabel* lblSerie;
    ui::Combo* cmbSerie;
    QLineEdit* txtSerieNF;
    QCheckBox* chkNotaTerceiro;
    QLabel* lblNumeroNota;
    QLineEdit* txtNumeroNota;
    QCheckBox* chkNotaManual;
    QLineEdit* txtNumeroNotaManual;
    QLabel* lblChaveAcesso;
    ui::CaixaMascara* txtChaveAcesso;
    QPushButton* bntRaioCodigoAcesso;
    QLabel* lblSituacaoNF;
    ui::Combo* cboSituacaoNF;
    QLabel* lblFonteNegocio;
    ui::Combo* cboFonteNegocio;
    QLabel* lblNatureza;
    QLineEdit* txtNatureza;
    QPushButton* btnRaioNatureza;
    ui::Combo* cmbNatureza; // Tag: shows NaturezaID
    QPushButton* btnBuscarNatureza;
    QCheckBox* chkDireta;
    QLabel* lblCliente;
    QLineEdit* txtCliente;
    QLabel* lblCodigoCliente;
    QLineEdit* txtCodigoCliente;
    ui::Combo* cmbCliente; // Tag: shows PessoaID
    QPushButton* btnRaioCliente;
    QPushButton* btnRaioCodigoCliente;
    QPushButton* btnBuscarCliente;
    QLabel* lblVendedor;
    QLineEdit* txtVendedor;
    ui::Combo* cmbVendedor; // Tag: shows PessoaID
    QPushButton* btnRaioVendedor;
    QPushButton* btnBuscarVendedor;
    QLabel* lblComissao;
    QLineEdit* txtComissao;
    QLabel* lblTipoPagamento;
    ui::Combo* cmbTipoPagamento;
    QLabel* lblCondicoes;
    ui::Combo* cmbCondicoes; // Tag: shows CondicaoPagamentoID
    QPushButton* btnBuscarCondicoes;
    QLabel* lblTabelaPreco;
    ui::Combo* cmbTabelaPreco; // Tag: shows GrupoTabelaPrecoID
    QPushButton* btnBuscarTabela;
    // The party's commercial address, shown; the address window edits it. The fields below
    // are the panel's own.
    PainelEnderecoVenda* fraEndereco;
    QLineEdit* txtEndereco;
    QLineEdit* txtNumeroE;
    QLineEdit* txtComplemento;
    ui::CaixaMascara* txtCep;
    ui::Combo* cmbBairro;
    QLabel* panCidade;
    QLabel* panUF;
    QLabel* panDdd1;
    QLineEdit* txtFone1;
    QLineEdit* txtPonto;
    QLabel* panUF2;
    QPushButton* btnEndereco;
    QLabel* lblOutros;
    QPlainTextEdit* txtOutros;
    QGroupBox* fraImportacao;
    QLabel* lblConversaoProducao;
    QLineEdit* txtConversaoProducao;
    std::array<QPushButton*, 2> btnConversao{};
    std::array<QPushButton*, 2> btnBinoculoConversao{};
    QLabel* lblImpPedidoVenda;
    QLineEdit* txtImpPedidoVenda;
    // Totals.
    std::array<QLabel*, 1> lblTotalProduto{};
    std::array<QLabel*, 2> panTotalProdutos{};
    std::array<QLabel*, 1> lblTotalIPI{};
    std::array<QLabel*, 2> panTotalIPI{};
    std::array<QLabel*, 3> lblTotalICMS{};
    std::array<QLabel*, 3> panTotalICMS{};
    QLabel* panFrete;
    std::array<QLabel*, 3> panTotalNota{};
    std::array<QLabel*, 1> lblServicos{}, lblISSRetido{}, lblISSPagar{}, lblPis{}, lblIRRF{}, lblINSS{};
    std::array<QLabel*, 2> panServicos{}, panISSRetido{}, panISSPagar{}, panPis{}, panIRRF{};
    std::array<QLabel*, 3> panINSS{};
    QLabel* panDescontoTotal;
    QLabel* panTotalPagamentos;

    // --- items ---
    QLabel* lblProduto;
    QLineEdit* txtProduto; // Tag: TransacaoProdutoID
    QPushButton* btnRaioProduto;
    ui::Combo* cmbProduto; // Tag: shows ProdutoID
    QPushButton* btnBuscarProduto;
    QLabel* panEstoque;
    QLabel* lblNaturezaProduto;
    ui::Combo* cmbNaturezaProduto;                    // Tag: shows NaturezaID
    std::array<QLabel*, 2> panICMSSubst{};            // (1): variant, Tag ProdutoGradeID
    std::array<QLabel*, 2> panBaseCalculoICMSSubst{}; // (1) Tag: ICMS-ST margin
    QLabel* lblValorOriginalProduto;
    QLabel* panValorOriginalProduto;
    QLabel* lblPercentualDesconto;
    QLineEdit* txtPercentualDesconto; // Tag: the client's discount
    QLabel* lblValorProduto;
    QLineEdit* txtValorProduto;
    QLabel* lblQuantidade;
    QLineEdit* txtQuantidade;
    QLabel* lblBaseICMS;
    QLineEdit* txtBaseICMS; // Tag: ICMS base reduction
    QLabel* lblICMS;
    QLineEdit* txtICMS;
    QLabel* lblBaseIPI;
    QLineEdit* txtBaseIPI; // Tag: IPI base reduction
    QLabel* lblIPI;
    QLineEdit* txtIPI;
    QLabel* panBaseCalculoICMS;
    QLabel* panBaseCalculoIPI;
    std::array<QLineEdit*, 3> txtBase{};
    std::array<QLabel*, 3> lblBase{};
    QLineEdit* txtICMSSubst;
    QLabel* lblICMSSubst;
    std::array<QGroupBox*, 3> Frame5{}; // (2): the unit values, Tag: the calculation mode
    QGroupBox* fraMoeda;
    ui::GrupoOpcoes* optMoeda; // 0 "Real (R$)", 1 "Outras"
    ui::Combo* cmbMoeda;
    QLabel* lblCotacao;
    QLineEdit* txtCotacao;
    QLabel* lblDataCotacao;
    ui::CaixaMascara* txtDataCotacao;
    QLabel* lblValorOutraMoeda;
    QLineEdit* txtValorOutraMoeda;
    QLabel* lblCentroProduto; // Tag: the product's cost centre
    QLabel* lblNumeroSerie;
    QLabel* panNumeroSerie; // Tag: ProdutoSerieIDs
    ui::Grade* grdProduto;
    QPushButton* btnDI;
    QPushButton* btnComplemento;
    std::array<QPushButton*, 4> btnBuscarCompativel{};

    // --- services ---
    QLabel* lblServico;
    QLineEdit* txtServico; // Tag: TransacaoServicoID
    QPushButton* btnRaioServico;
    ui::Combo* cmbServico; // Tag: shows ServicoID
    QPushButton* btnBuscarServico;
    QLabel* lblComplementoServico;
    QLineEdit* txtComplementoServico;
    QLabel* lblValorServico;
    QLineEdit* txtValorServico;
    QLabel* lblQuantidadeServico;
    QLineEdit* txtQuantidadeServico;
    QLabel* panUnidadeMedidaServico;
    QLabel* panPercentualISS;
    QLabel* panValorISS;
    QLabel* lblCentroServico; // Tag: the service's cost centre
    ui::Grade* grdServico;

    // --- payments ---
    QLabel* lblDataEmissao;
    ui::CaixaMascara* txtDataEmissao; // Tag: LancamentoID
    QLabel* lblDataVencimento;
    ui::CaixaMascara* txtDataVencimento;
    QLabel* lblValorOriginal;
    QLineEdit* txtValorOriginal;
    QLabel* lblNumeroDocumento;
    QLineEdit* txtNumeroDocumento;
    ui::Grade* grdPagamento;

    const transacoes::Venda& venda() const { return venda_; }
    // The modal forms the routines open; tests replace them.
    transacoes::PerguntasVenda& perguntas() { return perguntas_; }
    long telaAcesso() const override { return venda_.modo.tela; }

    void msLimpar();
    void msMontar();
    // The printout of the stored transaction on the screen (rptRvenda).
    void msImprimir();
    // The invoice model chosen is the NF-e (55); otherwise the error box says so.
    bool mfVerificarModeloNFe();
    // The header's checks with what the document's own rules found (transacoes::consistirCabecalho).
    bool mfConsistirCabecalho(const transacoes::FalhasCampo& falhas);
    bool mfConsistirNotaTerceiro(const transacoes::FalhasCampo& falhas);
    bool mfConsistirProduto();
    void msLimparProduto();
    void msMontarProduto(long plTransacaoProdutoId);
    void msMontarGridProduto();
    void msConfigurarGridProduto();
    void msLimparEnderecoCliente();
    void msApontarNaturezaPrincipal();
    void msVerificarSaldoEstoque();
    void msCalculaValorProduto(int piCampo);
    void msConsultarOutrasMoedasProduto(long plProdutoId);
    bool mfConsistirServico();
    void msLimparServico();
    void msMontarServico(long plTransacaoServicoId);
    void msMontarGridServico();
    void msConfigurarGridServico();
    bool mfConsistirPagamento();
    bool mfVerificarVencimentoDuplicado();
    void msLimparPagamento();
    void msMontarPagamento(long plLancamentoId);
    void msMontarGridPagamento();
    void msConfigurarGridPagamento();

protected:
    void aoCarregar() override;
    void aoAtivar() override;
    bool aoDescarregar() override;
    // Closing with a header changed and not saved asks whether to save it first.
    bool aoConsultarDescarga(ui::MotivoDescarga motivo) override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    // Building (frmVenda_layout.cpp).
    void montarLayout();
    QWidget* montarCabecalho();
    PainelEnderecoVenda* montarEnderecoCabecalho(QWidget* aba);
    QGroupBox* montarImportacao(QWidget* aba);
    QGroupBox* montarTotaisCabecalho(QWidget* aba);
    QWidget* montarItens();
    QWidget* montarServicos();
    QWidget* montarPagamentos();
    // Modes and clearing (frmVenda.cpp).
    void ligarEventos();
    void aplicarModo();
    void aplicarNotaTerceiro();
    void habilitarMenus(bool habilitar);
    void desabilitarConversao();
    void instalarPerguntas();
    // A save's result where the user reads it; a refusal that told the user already shows nothing.
    bool mostrarResultado(const comum::Resultado& r);
    // The same, then what the settlement at sight after the commit answered, when it failed.
    bool mostrarResultado(const transacoes::ResultadoComBaixa& r);
    // Header (frmVenda_cabecalho.cpp).
    void ligarCabecalho();
    void ligarVinculos();
    // The ids the model holds put in the tags that show them (header, line and service).
    void mostrarEscolhas();
    // A header id chosen in a list: the model takes it, the tag shows it.
    void escolherIdCabecalho(long transacoes::CabecalhoVenda::*membro, long plId);
    void lerCabecalho();
    void mostrarCabecalho();
    void mostrarTotais();
    void gravarCabecalho();
    void escolherCliente(long plPessoaId, const QString& psNome);
    void buscarClientePorDocumento();
    void buscarClientePorCodigo();
    void abrirEndereco();
    void carregarNumero();
    // Header lookups, dialogs and function keys (frmVenda_teclas.cpp).
    void ligarTeclas();
    bool teclaDeFuncao(int piCodigo);
    void escolherNatureza();
    void buscarNaturezaPorCodigo();
    void acrescentarTextoNatureza();
    void msMontarNFe();
    void abrirHistoricoTransacoes();
    void inserirTextoPadrao();
    void transferirUnidade();
    void alterarValoresGerais();
    void atualizarDepoisDeAlterarValores();
    // Items (frmVenda_produto.cpp).
    void ligarItens();
    void ligarValoresLinha();
    void lerLinha();
    void mostrarLinha();
    void escolherProduto(long plProdutoId, int piOrigem);
    void adotarProdutoDaBusca();
    void buscarProdutoPorCodigo();
    void gravarProduto();
    void escolherMoeda();
    void aplicarOpcaoMoeda(int piOpcao);
    void alternarCalculo();
    void abrirDescricaoComplementar();
    void abrirDetalhes();
    void incluirPacote();
    // Services (frmVenda_servicos.cpp).
    void ligarServicos();
    void lerServico();
    void mostrarServico();
    void escolherServico(long plServicoId);
    void buscarServicoPorCodigo();
    void gravarServico();
    // Payments (frmVenda_pagamentos.cpp).
    void ligarPagamentos();
    void lerPagamento();
    void gravarPagamento();
    // The production conversion and the order import (frmVenda_importacoes.cpp).
    void ligarImportacoes();
    void localizarProducao();
    void converterProducao();
    void localizarPedido();
    void importarPedido();
    // The four delete buttons (frmVenda_exclusao.cpp).
    void ligarExclusao();
    void excluir(int piIndice);
    // A modal window of another subsystem, by name; false when it is not there.
    bool abrirModal(const char* psJanela, const comum::ParametrosJanela& p = {});
    // Opened from this form's buttons and keys: the registers non-modal, the dialogs modal.
    qint16 permissao() const { return qint16(tag().toInt()); }

    transacoes::Venda venda_;
    // The controls bound to the model. Ids chosen in lists live in the model: their tags only
    // show them (the shared checks and the tests read them there).
    ui::Vinculos<transacoes::CabecalhoVenda> camposCabecalho_;
    ui::Vinculos<transacoes::CabecalhoVenda> escolhasCabecalho_;
    ui::Vinculos<transacoes::TextosCabecalho> textosCabecalho_;
    ui::Vinculos<transacoes::LinhaProdutoVenda> escolhasLinha_;
    // The items tab's values, and the foreign currency's (in play while that option is chosen).
    ui::Vinculos<transacoes::LinhaProdutoVenda> valoresLinha_;
    ui::Vinculos<transacoes::LinhaProdutoVenda> moedaLinha_;
    ui::Vinculos<transacoes::LinhaServicoVenda> escolhasServico_;
    transacoes::PerguntasVenda perguntas_;
    // What the user changed in the header since it was cleared, loaded or saved.
    comum::VigiaAlteracoes* alteracoes_ = nullptr;
    bool gravarSemConfirmar_ = false; // the question on closing has asked already
    // Installments may be typed, changed and deleted by hand: the condition does not generate
    // them again (entries, condition 1) and the NF-e does not close the transaction.
    bool pagamentosHabilitados_ = false;
};

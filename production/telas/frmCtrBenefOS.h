#pragma once
// "Ordem de  Produção": the production order of a customer with its products to make and, for the
// one selected, the customer's goods allotted to it, the own materials and the drawings. Opened
// from the hub, it writes with the hub's permission; the order's state (by its production
// control) decides what may still change.
#include "platform/ui/formulario.h"
#include "production/ordem_producao.h"

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmCtrBenefOS : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCtrBenefOS(QWidget* pai = nullptr);

    // Header
    QLabel *lblNumeroOS, *lblCliente, *lblTabelaPreco, *lblNumeroPedido, *lblCusto, *lblDataOS, *lblDataOSInicio,
        *lblDataOSTermino;
    QLineEdit* txtNumeroOS;
    QPushButton* bntRaioNumeroOS;
    QLineEdit* txtCliente;
    QPushButton* btnRaioCliente;
    ui::Combo *cmbCliente, *cmbTabelaPreco, *cmbCusto;
    QLineEdit* txtNumeroPedido;
    ui::CaixaMascara *txtDataOS, *txtDataOSInicio, *txtDataOSTermino;
    QPlainTextEdit* txtObservacaoOS;
    QLabel *panTotalServico, *panTotalProduto, *panTotalOrdem;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnImprimir, *btnSair;
    // Products to make
    QLabel *lblCodigoProduzir, *lblQuantidadeProduzir, *lblValorUnitarioProduzir, *lblPercentualDesconto;
    QLineEdit *txtCodigoProduzir, *txtQuantidadeProduzir, *txtValorUnitarioProduzir, *txtPercentualDesconto;
    QPushButton* btnRaioProdutoProduzir;
    ui::Combo* cboProdutoProduzir;
    QLabel *panValorOriginalProduto, *panProdutoGradeProduzir, *panEstoqueProduzir;
    QPushButton *btnGravarProdutoProduzir, *btnExcluirProdutoProduzir, *btnLimparProdutoProduzir;
    ui::Grade* grdProdutoProduzir;
    ui::Abas* tabOrdem;
    // Tab 0: allotments
    QPushButton* btnBuscarProdutoTerceiro;
    QLabel *panProdutoVincular, *panProdutoVincularGrade, *panProdutoVincularPedido, *panProdutoVincularNotaEntrada;
    QLabel* lblQuantidadeVincular;
    QLineEdit* txtQuantidadeVincular;
    QPushButton *btnGravarVincular, *btnExcluirVincular, *btnLimparVincular;
    ui::Grade* grdProdutoTerceiros;
    // Tab 1: own materials
    QLabel *lblProdutoProprio, *lblQuantidadeProprio, *lblValorUnitarioProprio, *lblPercentualDescontoProprio;
    QLineEdit *txtProdutoProprio, *txtQuantidadeProprio, *txtValorUnitarioProprio, *txtPercentualDescontoProprio;
    QPushButton* btnRaioProdutoProprio;
    ui::Combo* cboProdutoProprio;
    QLabel *panValorOriginalProdutoProprio, *panProdutoGradeProprio, *panEstoqueProprio;
    QPushButton *btnGravarProdutoProprio, *btnExcluirProprio, *btnLimparProprio;
    ui::Grade* grdProdutoProprios;
    // Tab 2: drawings
    QLabel* imgDesenho[3];
    QPushButton* btnBuscarImg[3];
    QPushButton* btnExcluirImg[3];

    void msLimpar();
    void msMontarOS();
    void msImprimir();

protected:
    void aoCarregar() override;

private:
    // The controls, frame by frame and tab by tab (frmCtrBenefOS_layout.cpp), and what they do
    // (frmCtrBenefOS_ligacoes.cpp).
    QGroupBox* montarDadosGerais();
    QGroupBox* montarResumo();
    QGroupBox* montarOutras();
    QGroupBox* montarProduzir();
    ui::Abas* montarFichas();
    QWidget* montarFichaVincular();
    QWidget* montarFichaProprios();
    QWidget* montarFichaDesenhos();
    void montarBotoes(QBoxLayout* principal);
    void ligarCampos();
    void ligarCabecalho();
    void ligarProduzir();
    void ligarFichas();
    // A product being prepared in one of the two product areas.
    struct Escolha {
        long produtoId = 0, gradeId = 0, linhaId = 0;
        double valorOriginal = 0;
    };
    void gravarCabecalho();
    void excluirOrdemAtual();
    void habilitarPorEstado();
    void habilitarAreaProduto(bool sim);
    void limparProduzir();
    void montarGradeProduzir();
    void selecionarProduzir();
    void abrirProduzir();
    void gravarProduzir();
    void excluirProduzir();
    bool escolherProduto(long produto, Escolha& e, QLineEdit* codigo, QLabel* origem, QLabel* grade,
                         QLineEdit* desconto, QLineEdit* unitario, QLabel* estoque);
    void limparVincular();
    void montarGradesDoProduzir();
    void buscarTerceiro();
    void abrirVincular();
    void gravarVincular();
    void excluirVincular();
    void limparProprio();
    void abrirProprio();
    void gravarProprio();
    void excluirProprio();
    void escolherDesenho(int slot);
    void removerDesenho(int slot);
    void mostrarTotais(const industrializacao::OrdemProducao& o);
    void lerClienteUF();

    qint16 permissao_ = 0;
    long ordemId_ = 0;
    long produzirSelecionado_ = 0;
    industrializacao::AcoesDaOrdem acoes_{};
    Escolha produzir_, proprio_;
    long estadoCliente_ = 0;
    long vincularId_ = 0, vincularLinha_ = 0;
};

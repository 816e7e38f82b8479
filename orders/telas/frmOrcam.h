#pragma once
// The draft window of the eight proposal, order and service-order menus: header, client and
// commercial address, product and service lines, installments, approval and its reversal, the
// conversion of a proposal. It keeps the draft in a pedidos::Previa and only copies between it
// and its controls; the saves are the core's (orders/gravacao_previa.h, orders/linhas_previa.h,
// orders/aprovacao_pedido.h).
#include "orders/equipamentos_previa.h"
#include "orders/previa.h"
#include "platform/ui/controles.h"
#include "platform/ui/formulario.h"

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmOrcam : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmOrcam(QWidget* pai = nullptr);

    // Header.
    QLabel *lblNumero, *lblData, *lblDataValidade, *lblSituacao, *lblFonteNegocio, *lblCentroCusto, *lblVendedor,
        *lblPlanoConta, *lblPrazoEntrega, *lblTipoPagamento, *lblCondicao, *lblObservacao;
    QLineEdit* txtNumero;
    QPushButton *btnRaioNumero, *btnPesquisarNumero;
    ui::CaixaMascara *txtData, *txtDataValidade;
    ui::Combo *cmbSituacao, *cmbFonteNegocio, *cmbCentroCusto, *cmbVendedor, *cmbPlanoConta, *cmbTipoPagamento,
        *cmbCondicao;
    QLineEdit *txtPrazoEntrega, *txtCondicao;
    QPlainTextEdit* txtObservacao;
    // Client and commercial address.
    QRadioButton *optFisica, *optJuridica;
    QLabel *lblCpfCnpj, *lblCodigo, *lblCliente, *lblEmail, *lblEndereco, *lblNumeroEndereco, *lblComplemento, *lblCep,
        *lblBairro, *lblTelefone;
    QLineEdit *txtCpfCnpj, *txtCodigo, *txtEmail, *txtEndereco, *txtNumeroEndereco, *txtComplemento, *txtCep,
        *txtTelefone;
    QPushButton *btnRaioCpfCnpj, *btnRaioCodigo, *btnBuscarCliente;
    ui::Combo *cmbCliente, *cmbBairro;
    QPushButton* btnBuscarBairro;
    QLabel *panCidade, *panUF;
    // F2 or a click on the label opens and closes the address block.
    QLabel* lblMostrarEndereco;
    QWidget* fraEnderecoCliente;
    bool enderecoAberto() const;
    void alternarEndereco();
    // Lines.
    ui::Abas* tabLinhas;
    QLabel *lblProduto, *lblQuantidade, *lblValorUnitario, *lblDesconto;
    QLineEdit *txtProduto, *txtQuantidade, *txtValorUnitario, *txtDesconto;
    QPushButton *btnRaioProduto, *btnProdutoGravar, *btnProdutoExcluir, *btnProdutoLimpar;
    ui::Combo* cmbProduto;
    QLabel* panValorOrigem;
    QLabel *lblGrade, *lblEstoque, *panGrade, *panEstoque;
    ui::Grade* grdProduto;
    QLabel *lblServico, *lblServicoUnitario, *lblServicoQuantidade;
    QLineEdit *txtServico, *txtServicoUnitario, *txtServicoQuantidade;
    QPushButton *btnRaioServico, *btnServicoGravar, *btnServicoExcluir, *btnServicoLimpar;
    ui::Combo* cmbServico;
    QLabel *panServicoUnidade, *panServicoOrigem, *panServicoPercentualISS, *panServicoValorISS;
    ui::Grade* grdServico;
    // Summary and installments.
    QLabel *panTotalProdutos, *panTotalICMSST, *panTotalServicos, *panTotalPrevia;
    ui::Grade* grdPagamento;
    QPushButton* btnParcelas;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnSair, *btnImportar, *btnEstornar;
    QPushButton *btnImprimir, *btnEmail;
    // Service orders: the order's fields (frmOrcam_ordem_servico.cpp) and the equipment tab.
    QGroupBox *fraOS, *fraMotivo, *fraSolucao, *fraEquipamento;
    QLabel *lblTecnico, *lblObjeto, *lblMarca, *lblMarcadorAtual, *lblIdentificacao, *lblDataChamado, *lblDataAgenda,
        *lblDataAnalise, *lblDataConclusao;
    ui::Combo *cmbTecnico, *cmbObjeto, *cmbMarca;
    QPushButton *btnBuscarTecnico, *btnBuscarObjeto, *btnBuscarMarca, *btnPesquisarSerie, *btnRaioIdentificacao,
        *btnAnalisar;
    QLineEdit *txtMarcadorAtual, *txtIdentificacao;
    ui::CaixaMascara *txtDataChamado, *txtHoraChamado, *txtDataAgenda, *txtHoraAgenda, *txtDataAnalise, *txtHoraAnalise,
        *txtDataConclusao, *txtHoraConclusao;
    QPlainTextEdit *txtMotivo, *txtSolucao;
    QLabel *lblEquipamentoReferencia, *lblQuantidadeEquipamento, *lblValorEquipamento, *lblNumeroSerieEquipamento;
    QLineEdit *txtEquipamentoReferencia, *txtQuantidadeEquipamento, *txtValorEquipamento, *txtNumeroSerieEquipamento;
    QPushButton *btnRaioEquipamento, *btnBuscarProdutoEquipamento, *btnBinoculoSerie, *btnGravarEquipamento,
        *btnExcluirEquipamento, *btnLimparEquipamento;
    ui::Combo* cmbProdutoEquipamento;
    QLabel *panGradeEquipamento, *panValorOriginalEquipamento, *panNumeroSerieEquipamento;
    ui::Grade* grdEquipamento;

    // The save check of every draft, with the administrator's release of a closed one.
    bool mfConsistirPrevia();
    QString mfConsultarMarcador();

    void msLimpar();
    void msMontar();
    void msMontarGridPagamento();

    const pedidos::Previa& previa() const { return previa_; }
    long telaAcesso() const override { return previa_.modo.telaId; }

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The controls, frame by frame (frmOrcam_layout.cpp), and what they do (frmOrcam_ligacoes.cpp).
    QGroupBox* montarCabecalho();
    QGroupBox* montarCliente();
    ui::Abas* montarLinhas();
    void montarAbaProduto(QWidget* aba);
    void montarAbaServico(QWidget* aba);
    QHBoxLayout* montarRodape();
    void montarBotoes(QBoxLayout* principal);
    void ligarCampos();
    void ligarListas();
    void ligarBotoes();
    void habilitarMenus(bool habilitar);
    void arrumarModo();
    void mostrarPrevia();
    void mostrarTotais();
    void lerCabecalho();
    void montarGridProduto();
    void montarGridServico();
    void gravar();
    void excluir();
    void estornar();
    void importar();
    void pesquisarNumero();
    void abrirParcelas();
    void escolherCliente();
    void localizarCpfCnpj();
    void localizarCodigo();
    void mostrarEnderecoCliente();
    void abrirEndereco(bool pbAbrir);
    void destacarRotuloEndereco(bool pbDestacar);
    // From the list the stock shown is what approved orders leave; by code, the whole stock.
    void escolherProduto(long plProdutoId, bool pbDeduzirReservado);
    void mostrarEstoque(long plProdutoId, bool pbDeduzirReservado);
    void limparProduto();
    void gravarProduto();
    void excluirProduto();
    void carregarProduto();
    void escolherServico(long plServicoId);
    void limparServico();
    void gravarServico();
    void excluirServico();
    void carregarServico();
    void habilitarLinhas(bool pbHabilitar);
    // The ids chosen in lists live in the draft and its lines; their tags only show them (the
    // shared checks read them there).
    void ligarEscolhas();
    void ligarValoresProduto();
    void mostrarEscolhas();
    void escolherId(long& plMembro, long plId);
    // The district shown, with its city and state.
    void mostrarBairro(long plBairroId, const QString& psBairro);
    void preencherDadosBairro();
    // Printing and e-mailing the draft (frmOrcam_impressao.cpp).
    void imprimir();
    void enviarEmail();
    qint16 permissao() const { return qint16(tag().toInt()); }
    // Service orders (frmOrcam_ordem_servico.cpp).
    void montarQuadroOS(QBoxLayout* principal);
    void montarAbaEquipamento(QWidget* aba);
    void limparOS();
    void mostrarOS();
    void lerOS();
    void mostrarEscolhaOS(ui::Combo* c, long pedidos::DadosOrdemServico::*membro, const QString& psTexto);
    void analisar();
    void escolherProdutoEquipamento(long plProdutoId);
    void msLimparEquipamento();
    void msMontarEquipamento();
    void msMontarGridEquipamento();
    void gravarEquipamento();
    void excluirEquipamento();
    void escolherSerieEquipamento();
    bool liberadoNestaGravacao_ = false;
    pedidos::EquipamentoPrevia equipamento_;

    pedidos::Previa previa_;
    transacoes::ProdutoDocumento produto_;
    transacoes::ServicoDocumento servico_;
    ui::Vinculos<pedidos::Previa> escolhas_;
    ui::Vinculos<transacoes::ProdutoDocumento> escolhasProduto_;
    ui::Vinculos<transacoes::ProdutoDocumento> valoresProduto_; // the product line's values
    ui::Vinculos<transacoes::ServicoDocumento> escolhasServico_;
    ui::Vinculos<pedidos::EquipamentoPrevia> escolhasEquipamento_;
};

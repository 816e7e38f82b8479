#pragma once
// The product register "Itens de Estoque": the product record over the product core,
// with the tabs of its currency prices, per-state ICMS rates, bill of materials,
// options and compatible products. It hands
// nothing back; the stock and price lists open it on a product by writing its code
// into txtCodigo and pressing btnBuscarCodigo.
#include "common/telas/abertura.h"
#include "platform/ui/formulario.h"

#include <array>

class QCheckBox;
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
namespace produtos {
struct DadosProduto;
namespace telas {
class PainelFormacaoPreco;
}
} // namespace produtos

class frmprod : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmprod(QWidget* pai = nullptr);

    // The key of the product on show (0: none).
    long produtoCarregado() const;

    // Frame "Código".
    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QPushButton* btnBuscarCodigo;
    QLabel* lblBarra;
    QLineEdit* txtBarra;
    QPushButton* btnBuscarBarra;
    QPushButton* btnBinoculoReferencia;
    // Frame "Detalhes".
    QCheckBox* chkDescricaoComplementar;
    QCheckBox* chkControlarEstoque;
    QCheckBox* chkExibir;
    ui::Abas* SSTab1;

    // Tab "Dados Gerais".
    QGroupBox* fraGeral;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;
    QPushButton* btnGrade;
    QPushButton* btnNsExterno;
    QPushButton* btnWeb;
    QCheckBox* chkMateriaPrima;
    QCheckBox* chkProdutoTerceiro;
    QCheckBox* chkNacional;
    QCheckBox* chkImportado;
    QLabel* lblUnidade;
    ui::Combo* cmbUnidade;
    QPushButton* btnBuscarUnidade;
    QLabel* lblGrupo;
    ui::Combo* cmbGrupo;
    QPushButton* btnBuscarGrupo;
    QLabel* lblMarca;
    ui::Combo* cmbMarca;
    QPushButton* btnBuscarMarca;
    QLabel* lblGrupoEstoque;
    ui::Combo* cmbGrupoEstoque;
    QLabel* lblAliquotaIPI;
    QLineEdit* txtAliquotaIPI;
    QLabel* lblDescontoICMS;
    QLineEdit* txtDescontoICMS;
    QLabel* lblDescontoIPI;
    QLineEdit* txtDescontoIPI;
    QLabel* lblEmpacotamento;
    QLineEdit* txtEmpacotamento;
    QLabel* lblPercentualComissao;
    QLineEdit* txtPercentualComissao;
    QLineEdit* txtLocal;
    QLineEdit* txtSituacaoTributaria;
    QLabel* lblOrigem;
    ui::Combo* cboOrigem;
    QLabel* lblSituacao;
    ui::Combo* cboSituacao;
    QLabel* lblClassificacao;
    ui::Combo* cmbClassificacao;
    QPushButton* btnBuscarClassificacao;
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QLabel* lblNSerie;
    QLabel* lblEspecie;
    ui::Combo* cmbEspecie;
    QPushButton* btnBuscarEspecie;
    QLabel* lblPesoBruto;
    QLineEdit* txtPesoBruto;
    QLabel* lblPesoLiquido;
    QLineEdit* txtPesoLiquido;
    QLabel* lblQuantidadeEmbalagem;
    QLineEdit* txtQuantidadeEmbalagem;
    QLabel* lblMinimo;
    QLineEdit* txtMinimo;
    QLabel* lblMaximo;
    QLineEdit* txtMaximo;
    QLabel* lblValorReal;
    ui::CaixaMascara* txtValorReal;
    QLabel* lblValorRevenda;
    QLineEdit* txtValorRevenda;
    QLabel* panEstoque;
    QLabel* lblValorCusto;

    // Tab "Outras Moedas".
    QLabel* lblMoeda;
    ui::Combo* cmbMoeda;
    QPushButton* btnBuscarMoeda;
    QLabel* lblQuantidadeMoeda;
    QLineEdit* txtQuantidadeMoeda;
    QCheckBox* chkMoedaPadrao;
    ui::Grade* grdMoeda;
    QPushButton* btnGravarMoeda;
    QPushButton* btnLimparMoeda;
    QPushButton* btnExcluirMoeda;
    QPushButton* btnSairMoeda;

    // Tab "Aliquotas ICMS".
    QLabel* lblEstado;
    ui::Combo* cmbEstado;
    QPushButton* btnBuscarEstado;
    std::array<QLabel*, 6> lblICMS;
    std::array<QLineEdit*, 6> txtICMS;
    QCheckBox* chkSituacaoTributaria;
    QGroupBox* fraSubstituicao;
    ui::Grade* grdICMS;
    QPushButton* btnMontarTabelaICMS;
    QPushButton* btnGravarICMS;
    QPushButton* btnLimparICMS;
    QPushButton* btnExcluirICMS;
    QPushButton* btnSairICMS;

    // Tab "Lista Técnica".
    QLabel* lblItem;
    QLineEdit* txtItem;
    QPushButton* btnRaioItem;
    ui::Combo* cmbItem;
    QLabel* lblQuantidade;
    QLineEdit* txtQuantidade;
    QLabel* panMedida;
    QCheckBox* chkPerda;
    ui::Grade* grdComposicao;
    QPushButton* btnGravarComposicao;
    QPushButton* btnLimparComposicao;
    QPushButton* btnExcluirComposicao;
    QPushButton* btnSairComposicao;

    // Tab "Compatibilidades".
    QLabel* lblItemCom;
    QLineEdit* txtItemCom;
    QPushButton* btnRaioItemCom;
    ui::Combo* cmbItemCom;
    ui::Grade* grdCompatibilidade;
    QPushButton* btnGravarCompatibilidade;
    QPushButton* btnLimparCompatibilidade;
    QPushButton* btnExcluirCompatibilidade;
    QPushButton* btnSairCompatibilidade;

    // Tab "Markup": the price-formation worksheet.
    produtos::telas::PainelFormacaoPreco* painelMarkup;

    // Tab "Opções".
    QLineEdit* txtAbreviacao;
    QPlainTextEdit* txtDescricaoLonga;
    QPlainTextEdit* txtObservacao;
    QLineEdit* txtCodigoANP;
    QLineEdit* txtRecopi;
    QPushButton* btnGravarOpcoes;
    QPushButton* btnSairOpcoes;

    void msLimpar();
    // A key of 1 or more loads by key, else a non-blank code, else the bar code.
    void msMontar(long plProdutoID, const QString& psCodigo, const QString& psCodigoBarra);
    void msMontarOpcoes();
    void msLimparOpcoes();

    // The tab "Outras Moedas".
    void msConfigurarGridMoeda();
    void msMontarGridMoeda();
    void msMontarMoeda(long plId);
    void msLimparMoeda();
    // The tab "Aliquotas ICMS".
    void msConfigurarGridICMS();
    void msMontarGridICMS();
    void msMontarICMS(long plId);
    void msLimparICMS();
    // The tab "Lista Técnica".
    void msConfigurarGridComposicao();
    void msMontarGridComposicao();
    void msMontarComposicao(long plId);
    void msLimparComposicao();
    // The tab "Compatibilidades".
    void msConfigurarGridCompatibilidade();
    void msMontarGridCompatibilidade();
    void msMontarCompatibilidade(long plId);
    void msLimparCompatibilidade();

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void montarDadosGerais(QWidget* aba);
    void montarMoedas(QWidget* aba);
    void montarICMS(QWidget* aba);
    void montarOpcoes(QWidget* aba);
    void montarComposicao(QWidget* aba);
    void montarCompatibilidade(QWidget* aba);
    void ligarComposicao();
    void ligarCompatibilidade();
    void ligarDadosGerais();
    void ligarMoedas();
    void ligarICMS();

    qint16 permissao() const;
    produtos::DadosProduto lerTela() const;
    void mostrarProduto(const produtos::DadosProduto& d);
    void habilitarProduto(bool pbCarregado);
    void comporSituacaoTributaria();
    void aoClicarDescricao();
    void buscarPorCodigo();
    void buscarPorBarra();
    void pesquisarLista();
    void gravar();
    void excluir();
    void gravarOpcoes();
    void abrirJanela(const QString& psNome, bool pbModal, const comum::ParametrosJanela& parametros = {});
    void abrirEspecie();
    // The worksheet's price as the sale value, saved with the general tab as it shows.
    bool atualizarPrecoVenda(const QString& psPreco);

    void gravarMoeda();
    void excluirMoeda();
    void gravarICMS();
    void excluirICMS();
    void gerarICMS();
    void pintarSubstituicao();

    void buscarItemComposicao();
    void gravarComposicao();
    void excluirComposicao();
    void buscarItemCompatibilidade();
    void gravarCompatibilidade();
    void excluirCompatibilidade();

    bool empacotamentoHabilitado_ = false;
    bool revendaHabilitada_ = false;
};

#pragma once
// "Analise Técnica": the technician's work on one service order. The analysis fields of the
// order and, per piece of its equipment, the parts and the services used on it. The opener
// hands the order's number in glParametro4 and the client and its state through definirCliente;
// the window writes with the opener's permission and leaves the draft's totals to it.
#include "orders/analise_tecnica.h"
#include "orders/servicos_equipamento.h"
#include "platform/ui/controles.h"
#include "platform/ui/formulario.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmOrcamOS : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmOrcamOS(QWidget* pai = nullptr);

    // The write right of the window that opens the analysis, for the next opening.
    static void definirPermissaoChamador(qint16 piPermissao);
    // The draft's client and its state, for the rates of the parts and services; the hidden
    // panCliente and panUF only show them.
    void definirCliente(long plPessoaId, long plEstadoId, const QString& psUF);

    QLabel *panOS, *panPreviaTransacao, *panCliente, *panUF;
    QLabel *lblTecnico, *lblDataAgenda, *lblDataAnalise, *lblDataConclusao;
    ui::Combo* cmbTecnico;
    ui::CaixaMascara *txtDataAgenda, *txtHoraAgenda, *txtDataAnalise, *txtHoraAnalise, *txtDataConclusao,
        *txtHoraConclusao;
    QPushButton *bntRaioHoraVisita, *bntRaioHoraAnalise, *bntRaioHoraConclusao;
    ui::GrupoOpcoes* optLocalPrestacao;
    QGroupBox *fraSolucao, *fraProduto, *fraServico;
    QPlainTextEdit* txtSolucao;
    ui::Grade *grdEquipamento, *grdProduto, *grdServico;
    ui::Abas* tabProdutosServicos;
    QLabel *lblProduto, *lblQuantidade, *panGrade, *panEstoque;
    QLineEdit *txtProduto, *txtQuantidade;
    QPushButton *btnRaioProduto, *btnBuscarProduto, *btnGravarProduto, *btnExcluirProduto, *btnLimparProduto;
    ui::Combo* cmbProduto;
    QLabel *lblServico, *lblQuantidadeServico, *lblDataServico, *lblDataGarantia, *panServicoUnidade,
        *panServicoPercentualISS;
    QLineEdit *txtServico, *txtQuantidadeServico;
    ui::CaixaMascara *txtDataServico, *txtDataGarantia;
    QPushButton *btnRaioServico, *btnBuscarServico, *btnServicoGravar, *btnServicoExcluir, *btnLimparServico;
    ui::Combo* cmbServico;
    QPushButton *btnGravar, *btnSair, *btnImprimir;

    const pedidos::AnaliseTecnica& analise() const { return analise_; }

protected:
    void aoCarregar() override;

private:
    // The controls, frame by frame and tab by tab (frmOrcamOS_layout.cpp).
    QHBoxLayout* montarCabecalho();
    QGroupBox* montarDatas();
    QGroupBox* montarSolucao();
    ui::Abas* montarAbas();
    void montarAbaProduto(QWidget* aba);
    void montarAbaServico(QWidget* aba);
    void ligarCampos();
    void msLimpar();
    void msMontarOS();
    void msMontarGridEquipamento();
    void escolherEquipamento();
    void msMontarGridProduto();
    void msLimparProduto();
    void escolherProduto(long plProdutoId, bool pbDeduzirReservado);
    void msMontarProduto();
    void gravarProduto();
    void excluirProduto();
    void msMontarGridServico();
    void msLimparServico();
    void escolherServico(long plServicoId);
    void msMontarServico();
    void gravarServico();
    void excluirServico();
    bool mfConsistirAnalise();
    void gravarAnalise();
    void lerCliente();
    void ligarEscolhas();
    void mostrarEscolhas();
    void escolherId(long& plMembro, long plId);
    qint16 permissao() const { return qint16(tag().toInt()); }

    // The ids chosen live here; the tags of the lists and code boxes only show them.
    pedidos::AnaliseTecnica analise_;
    long clienteId_ = 0, estadoId_ = 0;
    long equipamento_ = 0;
    transacoes::ProdutoDocumento produto_;
    pedidos::ServicoEquipamento servico_;
    ui::Vinculos<pedidos::AnaliseTecnica> escolhas_;
    ui::Vinculos<transacoes::ProdutoDocumento> escolhasProduto_;
    ui::Vinculos<pedidos::ServicoEquipamento> escolhasServico_;
};

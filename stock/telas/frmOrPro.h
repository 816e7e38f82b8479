#pragma once
// "Ordem de Produção - Própria" and "Controle de Produção - Própria": one window for the two
// modes the menus open it in (gsParametro1 "O" or "C"), the header, the items made and the
// hand-overs to the materials, the serials, the printouts, the purchase order and the exit of
// an outsourced control. The saves are the core's (stock/producao.h).
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

namespace estoque {
struct Producao;
}

class frmOrPro : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmOrPro(QWidget* pai = nullptr);

    QLabel* lblNumeroPre;
    QLineEdit* txtNumeroPre; // Tag: the loaded or saved production
    QPushButton *bntRaioNumero, *btnBinoculoNumero, *btnConverter;
    QLabel *lblDataTransacao, *lblDataInicio, *lblDataTermino;
    ui::CaixaMascara *txtDataTransacao, *txtDataInicio, *txtDataTermino;
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QLabel* lblLote;
    QLineEdit* txtLote;
    QLabel* lblOrdemServico;
    QLineEdit* txtOrdemServico;
    ui::GrupoOpcoes* optProducao; // 1 "Própria", 2 "Terceirizada"
    QLabel* lblCliente;
    QLineEdit* txtCliente;
    QPushButton* btnRaioCliente;
    ui::Combo* cmbCliente; // Tag: the producer
    QLabel* lblObservacao;
    QPlainTextEdit* txtObservacao;
    QLabel* lblProduto;
    QLineEdit* txtProduto; // Tag: the loaded item
    QPushButton *btnRaioProduto, *btnBuscarProduto;
    ui::Combo* cmbProduto; // Tag: ProdutoID
    QLabel* lblQuantidade;
    QLineEdit* txtQuantidade;
    ui::Grade* grdProduto;
    QPushButton *btnGravarProduto, *btnExcluirProduto, *btnLimparProduto;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar, *btnSair, *btnRemessa, *btnBuscarLote, *btnImprimir,
        *btnOrdemCompra, *btnPedido, *btnSaida;

    long modo() const { return modo_; }
    void msLimpar();
    void msLimparProduto();
    void msMontar(long plTipo);
    void msMontarGridProduto();

    long telaAcesso() const override;

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    long producao() const;
    bool terceirizadaEscolhida() const;
    void escolherTipo();
    void habilitarSalvo();
    bool consistirCabecalho();
    bool consistirLote();
    estoque::Producao producaoDaTela() const;
    void gravar();
    void excluir();
    void converter();
    void historico();
    void escolherProduto();
    void localizarProduto();
    void localizarProdutor();
    void escolherItem();
    bool avisoTerceiros();
    void gravarProduto();
    void excluirProduto();
    void imprimir();
    void imprimirOrdem();
    void abrirMateriais();
    void abrirSeries(long plProduto, bool pbContar, const QString& psQuantidade);
    void abrirPedido();
    void abrirSaida();
    qint16 permissao() const { return qint16(tag().toInt()); }

    long modo_ = 1;
    bool terceirizada_ = false; // of the production last loaded or saved
    QString loteCarregado_;
};

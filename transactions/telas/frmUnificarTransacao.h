#pragma once
// "Dados da Transação": the header a merge needs beyond its sources (date, cost centre,
// invoice model and series, seller, payment, freight mode, free text), the sources' summed
// totals, and the save that creates the merged transaction. Opened modally by frmUnirVenda
// with the sources in gsParametro1, the client in glParametro1, the kind in glParametro2 and
// the nature in glParametro3; it writes with the selection screen's right.
#include "platform/ui/formulario.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmUnificarTransacao : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmUnificarTransacao(QWidget* pai = nullptr);

    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QLabel* lblModeloNF;
    ui::Combo* cmbModeloNF; // Tag: ModeloNFID
    QLabel* lblSerie;
    ui::Combo* cmbSerie;
    QLabel* lblVendedor;
    QLineEdit* txtVendedor;
    QPushButton* btnRaioVendedor;
    ui::Combo* cmbVendedor; // Tag: PessoaID
    QLabel* lblTipoPagamento;
    ui::Combo* cmbTipoPagamento;
    QLabel* lblCondicoes;
    ui::Combo* cmbCondicoes; // Tag: CondicaoPagamentoID
    QLabel* lblFrete;
    ui::Combo* cboFrete;
    QPlainTextEdit* txtOutros;
    QLabel* panTransacao;
    // The summed totals, in the order of transacoes::SomasUnificacao.
    QLabel *panTotalProdutos, *panTotalICMS, *panTotalICMSST, *panTotalIPI, *panTotalFrete, *panTotalSeguro,
        *panTotalDespesas, *panTotalNota, *panBaseICMS, *panBaseICMSST, *panBasePIS, *panValorPIS, *panBaseCOFINS,
        *panValorCOFINS, *panBaseSimplesNacional, *panSimplesNacional, *panBaseIIe, *panIIe, *panDespAduaneira,
        *panValorIOF;
    // The merged transaction's service totals, shown once it is saved.
    QLabel *panServicos, *panISSRetido, *panISSPagar, *panIRRF, *panPis, *panINSS;
    QPushButton* btnGravar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msMontarTotais();
    void msLimpar();
    bool mfConsistir();
    void msInserir();
    void gravar();

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void inserirTextoPadrao();
    void escolherVendedor();
    void buscarVendedorPorDocumento();

    QList<long> fontes_;
    long pessoaId_ = 0;
    long tipoTransacao_ = 1;
    long naturezaId_ = 0;
    qint16 permissao_ = 0;
};

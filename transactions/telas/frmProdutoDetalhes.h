#pragma once
// "Dados Complementares": the fiscal detail of one stored item line of the transaction open
// in the transaction form. The form hands in the line and what it shows of the transaction,
// shows the window modally and recomputes the document when it closes; the window loads,
// checks and saves the line through the core (transactions/detalhes_produto.h).
#include "platform/ui/formulario.h"
#include "transactions/detalhes_produto.h"

#include <QDate>
#include <QHash>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
} // namespace ui

// What the transaction form puts on the window before showing it.
struct AberturaDetalhes {
    long transacaoProdutoId = 0;
    QString produto; // code and description as the header shows them
    long produtoId = 0;
    QString uf;
    long estadoId = 0;
    QString cliente;
    long pessoaId = 0;
    double totalProduto = 0; // unit value × quantity
    QDate data;
    double aliquotaICMS = 0;
    double totalIPI = 0;
    bool entrada = false; // entries show the import frame, exits the export frames
};

class frmProdutoDetalhes : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProdutoDetalhes(QWidget* pai = nullptr);

    QGroupBox* fraTransacaoProduto; // Tag: TransacaoProdutoID
    QLabel* lblProduto;             // Tag: ProdutoID
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    QLabel* lblSituacaoTributaria;
    QLineEdit* txtSituacaoTributaria;
    QLineEdit *txtValorFrete, *txtValorSeguro, *txtValorDesconto, *txtValorICMSZFM, *txtValorOutrasDespesas;
    ui::Abas* SSTab1;
    // 1 - ICMS
    ui::Combo *cboOrigem, *cboSituacao, *cmbICMSModalidade, *cboICMSDesonerado;
    QLineEdit* txtValorICMSDesonerado;
    QLabel* panCliente; // Tag: PessoaID
    QLineEdit *txtMVAST, *txtBaseST, *txtICMSSubst;
    QLineEdit *txtICMS_Diferido_ICMSOp, *txtICMS_Diferido_PercDif, *txtICMS_Diferido_ICMSDif, *txtICMS_Diferido_ICMSDevido;
    QLineEdit *txtvBCUFDest, *txtpFCPUFDest, *txtpICMSUFDest, *txtpICMSInter, *txtpICMSInterPart, *txtvFCPUFDest,
        *txtvICMSUFDest, *txtvICMSUFRemet;
    QLabel* panUF; // Tag: EstadoID
    QLabel *panPercICMSDestino, *panBaseICMS, *panTotalIPI;
    ui::CaixaMascara* txtCodigoCEST;
    // 2 - Pis, Cofins e SN
    ui::Combo *cmbIPISitTributaria, *cmbIPIEnq, *cmbPISSitTributaria, *cmbCOFINSSitTributaria;
    QLineEdit *txtIPICodEnquadramento, *txtPercIPIDevolvido, *txtValorIPIDevolvido;
    QLineEdit *txtPISBase, *txtPISAliquota, *txtPISValor, *txtPISBaseST, *txtPISAliquotaST, *txtPISValorST;
    QLineEdit *txtCOFINSBase, *txtCOFINSAliquota, *txtCOFINSValor, *txtCOFINSBaseST, *txtCOFINSAliquotaST,
        *txtCOFINSValorST;
    QLineEdit *txtSNBase, *txtSNAliquota, *txtSNValor, *txtSNAliquotaICMS, *txtSNValorICMS;
    // 3 - Exterior e FCI
    QGroupBox *fraImp, *fraExportacao, *fraExportacaoDireta;
    QLineEdit *txtBaseCalculoII, *txtDespAduaneiras, *txtValorIOF, *txtValorII, *txtnDraw, *txtnRE, *txtqExport;
    ui::CaixaMascara *txtchNFe, *txtFCINumeroControle, *txtFCIDataVerif, *txtFCIHoraVerif;
    QLineEdit* txtFCIPercCI;
    QPushButton* bntRaioDadosFCI;
    // 4 - Outras
    QLineEdit* txtAliquotaImpostos;
    QLabel* lblValorImpostos;
    QLineEdit *txtPedidoCompra, *txtItemPedido;
    QPushButton *btnGravar, *btnSair;

    // Hands the line in with the transaction form's write permission, and loads it.
    void abrirLinha(const AberturaDetalhes& a, qint16 piPermissao);
    bool mfConsistir();
    void msMontarDadosComplementares(long plTransacaoProdutoId);
    // The label that names a field in the checks' messages.
    QLabel* rotulo(const QWidget* campo) const { return rotulos_.value(campo); }

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    // frmProdutoDetalhes.cpp
    void montarLayout();
    QWidget* montarICMS();
    QWidget* montarPisCofins();
    QWidget* montarExterior();
    QWidget* montarOutras();
    QLineEdit* campo(const char* nome, const char* legenda, QWidget* pai, QGridLayout* g, int linha, int coluna);
    void ligarEventos();
    void mostrar(const transacoes::DetalhesProduto& d);
    // The DIFAL boxes with the values of the line's DIFAL.
    QList<QPair<QLineEdit*, double>> camposDifal(const ResultadoDIFAL& d) const;
    void habilitar(const QList<QWidget*>& campos, bool habilitados);
    void aplicarOrigem();
    void aplicarSituacao();
    void comporSituacao();
    // frmProdutoDetalhes_gravacao.cpp
    transacoes::DetalhesProduto ler() const;
    void gravar();
    double mfCalcularICMS();
    void msCalcularICMSDiferido();
    void msCalculaImpostos(QLineEdit* base, QLineEdit* aliquota, QLineEdit* valor);
    void msCalcularSN(QLineEdit* aliquota, QLineEdit* valor);
    void gsCalculoImpostos();
    void recalcularDifal();
    void buscarFCI();
    bool exigirNumero(QLineEdit* c);
    bool exigirEscolha(ui::Combo* c, QLabel* rotuloCampo);

    QHash<const QWidget*, QLabel*> rotulos_;
    AberturaDetalhes abertura_;
    qint16 permissao_ = 0;
    // The line's approximate taxes, as the caption shows them (to the cent).
    double valorImpostos_ = 0;
    // pbMilhares: with the thousands separator, as a value computed on the screen is shown.
    void mostrarValorImpostos(double pdValor, bool pbMilhares = false);
    transacoes::DetalhesProduto carregado_;
    transacoes::RegrasDetalhes regras_;
};

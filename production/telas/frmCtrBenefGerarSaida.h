#pragma once
// "Geração da Transação de Saída": what the ticked appointments of a customer's order bill (the
// labour on the products made, the own material sold, the customer's goods returned), with the
// issue date, payment, seller, the three natures, freight, observations and the client's address;
// "&Gravar" writes the exit transactions once and shows their numbers. Opened by the daily sheet
// with the sheet's parameters, it writes with the hub's permission.
#include "platform/ui/formulario.h"

#include <QList>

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

class frmCtrBenefGerarSaida : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCtrBenefGerarSaida(QWidget* pai = nullptr);

    // One nature of operation: the code with its lookup button and the list.
    struct CampoNatureza {
        QLabel* rotulo;
        QLineEdit* codigo;
        QPushButton* raio;
        ui::Combo* lista;
        QPlainTextEdit* observacao;
        long tipo; // the nature kind the list offers
    };

    QLabel *panNomeCliente, *panCnpjCpf, *panPedido, *panCentroCusto;
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    QLabel *lblTipoPagamento, *lblCondicoes, *lblVendedor, *lblFrete;
    ui::Combo *cmbTipoPagamento, *cmbCondicoes, *cmbVendedor, *cboFrete;
    QLineEdit* txtVendedor;
    QPushButton* btnRaioVendedor;
    QLabel *lblNaturezaMaoObra, *lblNaturezaRevenda, *lblNaturezaDevolucao;
    QLineEdit *txtNaturezaMaoObra, *txtNaturezaRevenda, *txtNaturezaDevolucao;
    QPushButton *btnRaioNaturezaMaoObra, *btnRaioNaturezaRevenda, *btnRaioNaturezaDevolucao;
    ui::Combo *cmbNaturezaMaoObra, *cmbNaturezaRevenda, *cmbNaturezaDevolucao;
    QCheckBox* chkGerarTodos;
    QLabel *panTransacaoMaoObra, *panTransacaoRevenda, *panTransacaoDevolucao;
    QLabel *panTotalServico, *panTotalVenda, *panTotalRemessa;
    QLineEdit *txtEndereco, *txtNumeroE, *txtComplemento, *txtCep, *txtFone1, *txtPonto;
    ui::Combo* cmbBairro;
    QLabel *panCidade, *panUF, *panDdd1;
    QLabel* txtNumero;
    QLabel *panTotalItens, *panTotalICMS, *panTotalIPI, *panTotalServicos, *panTotalINSS, *panTotalPisCofins,
        *panTotalIRRF, *panTotalISSPagar, *panTotalISSRetido, *panTotalTransacao, *panValorTotalTransacao,
        *panTotalICMSST, *panTotalFrete;
    ui::Grade *grdProdutoFaturar, *grdVendas, *grdProdutoRemessa;
    QPlainTextEdit *txtOutrosMaoObra, *txtOutrosRevenda, *txtOutrosDevolucao;
    QPushButton *btnGravar, *btnLimpar, *btnSair;

    void msMontarEnderecoCliente();
    void msConfigurarGridProdutoFaturar();
    void msConfigurarGridProdutoVenda();
    void msConfigurarGridProdutoRemessa();
    void msMontarGridServicos();
    void msMontarGridVendas();
    void msMontarGridRemessa();
    void msLimpar();
    void msInserir();

protected:
    void aoCarregar() override;

private:
    QGroupBox* montarCliente();
    QGroupBox* montarFinanceiro();
    QGroupBox* montarNatureza();
    QGroupBox* montarEndereco();
    QGroupBox* montarSaidas();
    QGroupBox* montarTotais();
    ui::Abas* montarAbas();
    void ligarCampos();
    void ligarNatureza(const CampoNatureza& n);
    void buscarNatureza(const CampoNatureza& n);
    void escolherNatureza(const CampoNatureza& n);
    void acrescentarObservacao(const CampoNatureza& n, long plNatureza);
    bool conferirCfop(const CampoNatureza& n);
    bool consistir();
    void gravar();
    void mostrarTotais(long plTransacao);

    QList<CampoNatureza> naturezas_;
    QList<long> apontamentos_;
    qint16 permissao_ = 0;
    long clienteId_ = 0, centroCustoId_ = 0;
    QString ufUnidade_;
    long estadoUnidade_ = 0;
};

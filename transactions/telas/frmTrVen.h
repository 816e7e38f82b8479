#pragma once
// "Transporte e Resumo da Transação": the transport, volumes, export and summary columns of a
// stored transaction header, and its delivery list. The transaction form opens it modally with
// the transaction, its party and its direction in glParametro1 to 3, and hands its own write
// permission over before it does.
#include "platform/ui/formulario.h"
#include "transactions/transporte_venda.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Combo;
}

class frmTrVen : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmTrVen(QWidget* pai = nullptr);

    // The transaction form's permission, for the next display.
    static void definirPermissaoChamador(qint16 piPermissao);
    // The items' volumes and weights of the transaction shown, computed now.
    void msPreenderDadosTransporte();
    // Volumes a save computed, shown when the screen is loaded for that transaction (its opener
    // hands them between the load and the showing); false, nothing shown, otherwise.
    bool receberVolumes(long plTransacaoId, const transacoes::VolumesTransporte& v);

    QGroupBox *fraPrinc, *fraResumo, *fraExportacao; // Tags: TransacaoID, PessoaID
    QLabel *lblTransportador, *lblFrete;
    ui::Combo* cmbTransportador; // Tag: PessoaID of the carrier
    QLineEdit* txtTransportador;
    QPushButton *btnRaioTransportador, *btnLimparTransportadora;
    ui::Combo* cboFrete;
    QLineEdit *txtPlaca, *txtUf, *txtQtde, *txtEspecie, *txtMarca, *txtNum, *txtPesoBruto, *txtPesoLiquido;
    QLabel *lblUf, *lblPesoBruto, *lblPesoLiquido, *lblUFExportacao, *lblLocalEmbarque;
    QLabel *panPercentualImpostos, *panImpostos;
    ui::Combo* cmbUFExportacao; // Tag: EstadoID
    QLineEdit* txtLocalEmbarque;
    QLineEdit *txtValorPIS, *txtValorCOFINS, *txtBaseIIe, *txtIIe, *txtDespesasAduaneiras, *txtIOF;
    QLineEdit *txtBaseICMS, *txtValorICMS, *txtBaseICMSSubst, *txtValorICMSSubst, *txtValorFrete, *txtValorTotalIPI,
        *txtSeguro, *txtDespesa, *txtValorICMSZFM, *txtIIeIE, *txtTotalServicos;
    QLabel *panValorDesconto, *panTotalProdutos, *panTotalTransacao;
    QPlainTextEdit* txtOutros;
    QPushButton *btnGerarRomaneio, *btnGravar, *btnLimpar, *btnPreencher, *btnSair;

    bool mfConsistir();
    void msLimpar();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void montarLayout();
    void ligarEventos();
    void mostrar(const transacoes::ResumoTransacao& r);
    void mostrarTransportador(const transacoes::Transportador& t);
    void mostrarVolumes(const transacoes::VolumesTransporte& v);
    void escolherTransportador(long plId);
    void buscarTransportador();
    void calcularTotal();
    transacoes::ResumoTransacao ler() const;
    void gravar();
    void gerarRomaneio();
    void consultarObservacoes();

    long transacao() const;
    long senso_ = 0;
};

#pragma once
// "Importação de Vendas - Tray Commerce": the web store's order files of a folder turned into
// sales of the current unit with the fixed choices made here; each file is previewed and
// confirmed, a faulty one gets its error file and the next is handled.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace ui {
class Combo;
}

class frmImportacaoProdutoWebTray : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmImportacaoProdutoWebTray(QWidget* pai = nullptr);

    QLabel* panCaminho;
    QPushButton* btnPasta; // stands for the drive and folder lists
    QListWidget* File1;
    QLabel* Label3;
    QLabel *lblNatureza, *lblVendedor, *lblModeloNF, *lblSerie, *lblCusto, *lblTipoPagamento, *lblCondicoes;
    QLineEdit* txtNatureza;
    QPushButton* btnRaioNatureza;
    ui::Combo* cmbNatureza; // Tag: NaturezaID
    QLineEdit* txtVendedor;
    QPushButton* btnRaioVendedor;
    ui::Combo* cmbVendedor; // Tag: PessoaID
    ui::Combo* cmbModeloNF; // Tag: ModeloNFID
    ui::Combo* cmbSerie;
    ui::Combo* cmbCusto;
    ui::Combo* cmbTipoPagamento;
    ui::Combo* cmbCondicoes; // Tag: CondicaoPagamentoID
    QLabel *panNumeroPedido, *panDataPedido, *panNomeCliente, *panTotalPedido, *panUF, *panFormaPagamento;
    QLabel* panTransacao;
    QPushButton* btnGravar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    bool mfConsistirImportacao();
    void definirPasta(const QString& psPasta);

protected:
    void aoCarregar() override;

private:
    QString pasta_;
    qint16 permissao() const;
    void importar();
    // false ends the run (a refused confirmation).
    bool importarArquivo(const QString& psArquivo);
    void msImportar(const QString& psArquivo);
};

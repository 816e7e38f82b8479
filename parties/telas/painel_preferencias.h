#pragma once
// The "Preferências" page of the client register: the held party's default
// seller, carrier, payment type and condition, price table, discounts and
// remark, saved on their own, and the way into the per-product discount screens.
//
// The panel builds itself into the page it is given and the page owns it:
//   new PainelPreferencias(pagina, {[&] { return id; }, [&] { return permissao; }, [&] { sair(); }});
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class PainelPreferencias : public QWidget {
    Q_OBJECT
public:
    // What the panel needs from the form that holds it.
    struct Contexto {
        std::function<long()> pessoa;      // held party id; 0: none
        std::function<qint16()> permissao; // the form's write permission
        std::function<void()> sair;        // unloads the form
    };

    // The screens of the per-product discount buttons and the table each writes.
    struct DescontoPorProduto {
        const char* janela;
        const char* tabela;
    };
    static const DescontoPorProduto kProdutosEmLote;
    static const DescontoPorProduto kProdutoIndividual;
    static const DescontoPorProduto kBaseICMSPorProduto;
    static const DescontoPorProduto kBaseIPIPorProduto;

    PainelPreferencias(QWidget* pagina, Contexto contexto);

    // Empties every field and forgets the held ids; percentages "0,00".
    void limpar();
    // Loads the held party; "&Gravar" is enabled only when it has a profile row.
    void carregar();
    void habilitarGravar(bool habilitar);

    bool mfConsistirPreferencia();
    void msGravarPreferencia();

    QLabel* lblVendedor;
    ui::Combo* cmbVendedor;
    QLabel* lblCpfCnpjVendedor;
    QLineEdit* txtCpfCnpjVendedor;
    QPushButton* btnBuscarVendedor;
    QPushButton* btnLimparVendedor;
    QLabel* lblTransportador;
    ui::Combo* cmbTransportador;
    QLabel* lblCpfCnpjTransportador;
    QLineEdit* txtCpfCnpjTransportador;
    QPushButton* btnBuscarTransportador;
    QPushButton* btnLimparTransportador;
    QLabel* lblTipoPagamento;
    ui::Combo* cmbTipoPagamento;
    QPushButton* btnLimparTipoPagamento;
    QLabel* lblCondicaoPagamento;
    ui::Combo* cmbCondicaoPagamento;
    QPushButton* btnLimparCondicaoPagamento;
    QLabel* lblTabelaPreco;
    ui::Combo* cmbTabelaPreco;
    QLabel* lblDescontoPadrao;
    ui::CaixaMascara* txtDescontoPadrao;
    QLabel* lblDescontoPadraoBaseICMS;
    ui::CaixaMascara* txtDescontoPadraoBaseICMS;
    QLabel* lblDescontoPadraoBaseIPI;
    ui::CaixaMascara* txtDescontoPadraoBaseIPI;
    QLabel* lblObservacao;
    QLineEdit* txtObservacao;
    QPushButton* btnProdutosLote;
    QPushButton* btnProdutoIndividual;
    QPushButton* btnDescontoBaseICMS;
    QPushButton* btnDescontoBaseIPI;
    QPushButton* btnGravarPreferencia;
    QPushButton* btnSairPreferencia;

private:
    void montarTela();
    void ligarSinais();
    // Seller and carrier share their behaviour; psClasses is the role they list.
    void ligarPessoa(ui::Combo* combo, QLineEdit* cpfCnpj, QLabel* rotuloCpfCnpj, QPushButton* buscar,
                     QPushButton* limpar, const QString& psClasses, bool pbIncluirUnidades);
    void mostrarPessoa(ui::Combo* combo, QLineEdit* cpfCnpj, long plPessoaID);
    void abrirDescontoPorProduto(const DescontoPorProduto& d);

    Contexto contexto_;
};

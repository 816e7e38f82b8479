#pragma once
// "Acertos de Itens em Estoque": an own stock adjustment, or one of the company's goods held by
// a third party, typed by hand; the signed quantity moves the balance. The saves are the core's
// (stock/acertos_estoque.h), which refuses closed months and the requisitions' postings.
#include "platform/ui/formulario.h"
#include "stock/acertos_estoque.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmAcert : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAcert(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optProducao; // 1 "Própria", 2 "Terceirizada"
    QLabel* lblNumero;
    QLineEdit* txtNumero; // Tag: the number of the loaded or saved adjustment
    QPushButton* bntRaioNumero;
    QPushButton* btnBinoculoNumero;
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    QLabel* lblCliente;
    QLineEdit* txtCliente;
    QPushButton* btnRaioCliente;
    ui::Combo* cmbCliente; // Tag: PessoaID
    QPushButton* btnBuscarCliente;
    QLabel* lblProduto;
    QLineEdit* txtProduto;
    QPushButton* btnRaioProduto;
    ui::Combo* cmbProduto; // Tag: ProdutoID
    QPushButton* btnBuscarProduto;
    QLabel* lblQuantidade;
    QLineEdit* txtQuantidade;
    QLabel* lblMotivo;
    ui::Combo* cmbMotivo; // Tag: MotivoAcertoID
    QPushButton* btnBuscarMotivo;
    QLabel* lblCentro; // Tag: the product's cost centre
    QPushButton *btnNsExterno, *btnExcluir, *btnGravar, *btnLimpar, *btnSair;

    void msLimpar();
    void msMontar();

protected:
    void aoCarregar() override;

private:
    estoque::TipoAcerto tipo() const;
    void escolherTipo();
    void escolherProduto();
    void localizarProduto();
    void escolherCliente();
    void localizarCliente();
    void escolherMotivo();
    void abrirHistorico();
    void abrirSeriesExternas();
    void gravar();
    void excluir();
    qint16 permissao() const { return qint16(tag().toInt()); }
};

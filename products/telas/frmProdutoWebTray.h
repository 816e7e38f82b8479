#pragma once
// "Web - Tray Commerce": one product's web-store data in the current unit; the product comes
// from the opener (glParametro1) and stays the same while the screen is open.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmProdutoWebTray : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProdutoWebTray(QWidget* pai = nullptr);

    QLabel *lblCliente, *lblCodigoCliente, *lblLancamento, *lblDestaque, *lblCategoria, *lblPesoCubico;
    QLabel *lblInicioOferta, *lblFinalOferta, *lblPrecoOferta;
    QLineEdit* txtCliente;
    QPushButton* btnRaioCliente;
    ui::Combo* cmbCliente; // Tag: the supplier's PessoaID
    QLineEdit* txtCodigoCliente;
    QPushButton* btnRaioCodigoCliente;
    ui::Combo* cboLancamento;
    ui::Combo* cboDestaque;
    QLineEdit* txtCategoria;
    QLineEdit* txtPesoCubico;
    ui::CaixaMascara* txtInicioOferta;
    ui::CaixaMascara* txtFinalOferta;
    QLineEdit* txtPrecoOferta;
    QLineEdit *txtModelo, *txtMercadoLivre, *txtDisponibilidade, *txtGarantia, *txtFreteGratis, *txtNaoEnviar;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnSair;

    void msLimparTela();
    void msMontarDados();
    bool mfConsistirCampos();
    long produto() const { return produto_; }
    bool novo() const { return novo_; }

protected:
    void aoCarregar() override;

private:
    long produto_ = 0;
    bool novo_ = true;
    qint16 permissao() const;
    void gravar();
    void excluir();
    void escolherFornecedor();
};

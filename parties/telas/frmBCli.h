#pragma once
// The party search dialog: by role, kind of person, one data field and, in the
// advanced panel, by locality or by commercial preferences; the party
// double-clicked goes back in glParametro1. The search itself is pesquisarPessoas.
#include "parties/pesquisa_pessoas.h"
#include "platform/ui/formulario.h"

#include <QList>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

// Screens that open the search, each presetting the role boxes its own way.
enum class OrigemPesquisaPessoa {
    Menu,          // every box as the clearing leaves it
    Cadastro,      // the party register
    LimiteCredito, // clients only
    VinculoNFe     // suppliers and carriers of an imported NF-e
};

class frmBCli : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmBCli(QWidget* pai = nullptr);

    QGroupBox* fraClasse;
    QCheckBox* chkCliente;
    QCheckBox* chkFornecedor;
    QCheckBox* chkTransportador;
    QCheckBox* chkContato;
    QGroupBox* fraPessoa;
    QRadioButton* optFisica;
    QRadioButton* optJuridica;
    QGroupBox* fraDados;
    QList<QRadioButton*> optDados;
    ui::Combo* cmbCampoDados;
    QPushButton* btnLimparCampoDados;
    QLineEdit* txtCampo;

    QLabel* lblBusca;
    QGroupBox* fraBuscaAvancada;
    QGroupBox* fraLocalidade;
    QLabel* lblAtividade;
    ui::Combo* cmbAtividade;
    ui::Combo* cmbEstado;
    ui::Combo* cmbCidade;
    ui::Combo* cmbBairro;
    QGroupBox* fraPreferencias;
    ui::Combo* cmbTipoPagamento;
    ui::Combo* cmbCondicoes;
    ui::Combo* cmbVendedor;
    ui::Combo* cmbTransportador;
    // Clear buttons beside the eight filter combos, in the order above.
    QPushButton* btnLimparAtividade;
    QPushButton* btnLimparEstado;
    QPushButton* btnLimparCidade;
    QPushButton* btnLimparBairro;
    QPushButton* btnLimparTipoPagamento;
    QPushButton* btnLimparCondicoes;
    QPushButton* btnLimparVendedor;
    QPushButton* btnLimparTransportador;

    QFrame* fraGrid;
    ui::Grade* grdPessoa;
    QLabel* lblTotal;
    QPushButton* btnMontar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarPesquisa();
    // The role boxes as the opening screen wants them (after the load, before showing).
    void prepararChamada(OrigemPesquisaPessoa origem);
    bool buscaAvancadaAberta() const;

protected:
    void aoCarregar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ligarFiltros();
    int grupoEscolhido() const;
    void msMontarCampoBusca();
    void msConfigurarGridPessoa();
    void msAbrirFecharBusca();
    void definirBuscaAvancada(bool aberta);
    void destacarBusca(bool destacar);
    void escolherLinha();
};

// Opens the search modally for a screen and answers the party chosen (0: none);
// glParametro1 is 0 again afterwards, as the callers leave it.
long gfPesquisarPessoa(OrigemPesquisaPessoa origem);

#pragma once
// The mailing window: which parties and which of their addresses get an address
// label (by person type, role, address type, line of business, locality or one
// party), printed in the custom layout or on the three-column sheet, or whose
// e-mail addresses are exported.
#include "parties/mala_direta.h"
#include "platform/ui/formulario.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
}

class frmRelMa : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelMa(QWidget* pai = nullptr);

    QGroupBox* fraTipo;
    QCheckBox* chkFisica;
    QCheckBox* chkJuridica;
    QGroupBox* fraClasse;
    QCheckBox* chkCliente;
    QCheckBox* chkFornecedor;
    QCheckBox* chkTransportador;
    QGroupBox* fraEndereco;
    QCheckBox* chkResidencial;
    QCheckBox* chkComercial;
    QCheckBox* chkCobranca;
    QCheckBox* chkEntrega;
    QLabel* lblModelo;
    ui::Combo* cmbModelo;
    QLabel* lblPessoa;
    QLineEdit* txtCpfCnpj;
    QPushButton* btnBuscarCpfCnpj;
    ui::Combo* cmbPessoa;
    QPushButton* btnLimparPessoa;
    QLabel* lblAtividade;
    ui::Combo* cmbAtividade;
    QPushButton* btnLimparAtividade;
    QGroupBox* fraLocalidade;
    QLabel* lblPais;
    ui::Combo* cmbPais;
    QPushButton* btnLimparPais;
    QLabel* lblUF;
    ui::Combo* cmbUF;
    QPushButton* btnLimparUF;
    QLabel* lblCidade;
    ui::Combo* cmbCidade;
    QPushButton* btnLimparCidade;
    QLabel* lblBairro;
    ui::Combo* cmbBairro;
    QPushButton* btnLimparBairro;
    QLabel* lblMensagem;
    QLineEdit* txtMensagem;
    QLabel* lblCopias;
    QLineEdit* txtCopias;
    QPushButton* btnImprimir;
    QPushButton* btnExportar;
    QPushButton* btnDetalhes;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    bool mfConsistirDados();
    // The chosen selection, with or without the addresses.
    QString mfMontarSelecao(bool pbComEnderecos) const;
    pessoas::SelecaoMala selecao() const;
    // The two print runs.
    void msImprimir();
    void msImprimirPimacoA4255();

protected:
    void aoCarregar() override;

private:
    void msMontarComboModelo();
    void montarLocalidade();
    void ligarNivel(ui::Combo* combo, ui::Combo* proximo, QPushButton* limpar, const std::function<void()>& habilitarProximo,
                    const std::function<void()>& desabilitarProximo);
    void habilitarNivel(QLabel* rotulo, ui::Combo* combo, QPushButton* limpar);
    void desabilitarNivel(QLabel* rotulo, ui::Combo* combo, QPushButton* limpar);
    void msHabilitarUF();
    void msHabilitarCidade();
    void msHabilitarBairro();
    void msDesabilitarUF();
    void msDesabilitarCidade();
    void msDesabilitarBairro();
    void buscarCpfCnpj();
    bool consistirGrupo(QGroupBox* grupo, std::initializer_list<QCheckBox*> marcas, QCheckBox* foco,
                        const QString& psMensagem);
    int copias() const;
    void imprimir();
    void exportar();
};

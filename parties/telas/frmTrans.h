#pragma once
// The carrier register: the party and its PessoaTransportador row ("Dados Gerais")
// and its residential and commercial addresses, each tab saving on its own.
#include "platform/ui/formulario.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmTrans : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmTrans(QWidget* pai = nullptr);

    // The controls of one address tab: index 0 residential, 1 commercial; their
    // object names end in _0 or _1.
    struct AbaEndereco {
        QLabel* lblEndereco;
        QLineEdit* txtEndereco; // holds the stored address id
        QLabel* lblNumero;
        QLineEdit* txtNumero;
        QLabel* lblComplemento;
        QLineEdit* txtComplemento;
        QLabel* lblCep;
        ui::CaixaMascara* txtCep;
        QLabel* lblBairro;
        ui::Combo* cmbBairro; // holds the district id
        QLabel* panCidade;
        QLabel* panUF;
        QLabel* lblFone1;
        QLabel* panDdd1;
        QLineEdit* txtFone1;
        QLabel* lblFone2;
        QLabel* panDdd2;
        QLineEdit* txtFone2;
        QLabel* lblFone3;
        QLabel* panDdd3;
        QLineEdit* txtFone3;
        QGroupBox* fraPonto;
        QLineEdit* txtPonto;
        QPushButton* btnGravarEndereco;
        QPushButton* btnExcluirEndereco;
        QPushButton* btnLimparEndereco;
        QPushButton* btnSairEndereco;
    };

    long transportadorCarregado() const;

    QTabWidget* SSTab1;
    ui::GrupoOpcoes* optTipoPessoa; // 0 Pessoa Física, 1 Pessoa Jurídica
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QPushButton* btnBuscarCodigo;
    QLabel* lblRazao;
    ui::Combo* cmbRazao; // holds the loaded carrier's id
    QLabel* lblFantasia;
    QLineEdit* txtFantasia;
    QLabel* lblIE;
    QLineEdit* txtIE;
    QLabel* lblCNPJ;
    ui::CaixaMascara* txtCNPJ;
    QLabel* lblCCM;
    QLineEdit* txtCCM;
    QLabel* lblEmail;
    QLineEdit* txtEmail;
    QLabel* lblContato;
    QLineEdit* txtContato;
    QCheckBox* chkTerceirizado;
    QGroupBox* fraObservacao;
    QLineEdit* txtObservacao;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;
    std::array<AbaEndereco, 2> enderecos;

    void msLimpar();
    void msMontar(long plPessoaID);
    bool mfConsistirDados();
    bool mfVerificarCpfCnpjDuplicado();
    void msGravar();
    void msExcluir();
    void msMontarEndereco();
    void msLimparEndereco(int piIndice);
    bool mfConsistirEndereco(int piIndice);
    void msGravarEndereco(int piIndice);
    void msExcluirEndereco(int piIndice);

protected:
    void aoCarregar() override;

private:
    QWidget* montarGeral();
    QWidget* montarEndereco(int indice);
    void ligarEndereco(int indice);
    void aplicarTipoPessoa();
    void definirCarregado(long id);
    void habilitarEnderecos(bool pbGravar);
    qint16 permissao() const;
};

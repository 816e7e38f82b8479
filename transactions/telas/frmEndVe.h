#pragma once
// "Endereço da Transacao": edits the address a transaction carries. It works on the
// transaction form's address, not on the database: the caller hands the address in,
// shows it modally and takes it back however the window was closed.
#include "platform/ui/formulario.h"
#include "transactions/venda.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class PainelEnderecoVenda;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmEndVe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmEndVe(QWidget* pai = nullptr);

    PainelEnderecoVenda* fraEndereco;
    QLabel* lblEndereco;
    QLineEdit* txtEndereco;
    QLabel* lblNumeroE;
    QLineEdit* txtNumeroE;
    QLabel* lblComplemento;
    QLineEdit* txtComplemento;
    QLabel* lblCep;
    ui::CaixaMascara* txtCep;
    QLabel* lblBairro;
    ui::Combo* cmbBairro; // Tag: BairroID
    QLabel* lblCidade;
    QLabel* panCidade; // Tag: CidadeID
    QLabel* lblUF;
    QLabel* panUF; // Tag: EstadoID
    QLabel* panDdd1;
    QLabel* lblFone1;
    QLineEdit* txtFone1;
    QLabel* lblPonto;
    QLineEdit* txtPonto;
    QPushButton* btnGravar;
    QPushButton* btnSair;

    void definirEndereco(const transacoes::EnderecoVenda& e);
    transacoes::EnderecoVenda endereco() const;
    // Receives the fields when the window closes, by any means.
    void definirRetorno(std::function<void(const transacoes::EnderecoVenda&)> retorno) { retorno_ = std::move(retorno); }
    bool mfConsistir();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    void escolherBairro();
    transacoes::EnderecoVenda endereco_;
    std::function<void(const transacoes::EnderecoVenda&)> retorno_;
};

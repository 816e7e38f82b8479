#pragma once
// "Cadastro de Romaneio de Entrega": one delivery list with its transaction, recipient,
// carrier, volumes and vehicle; the list's own data saved (a "Realizado" one only with an
// administrator's release) and the delivery note printed with what the screen shows.
// Opened modally by frmRomaneio with the list in glParametro1.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmRomaneioCadastro : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRomaneioCadastro(QWidget* pai = nullptr);

    QLabel* lblRomaneioId;
    QLineEdit* txtRomaneioId; // Tag: the loaded TransacaoRomaneioID
    QPushButton* btnRaioRomaneio;
    QLabel* lblSituacao;
    ui::Combo* cboSituacao;
    QLabel* lblDataRomaneio;
    ui::CaixaMascara* txtDataRomaneio;
    QLabel* lblTransacao;
    QLabel* lblNumeroNF;
    QLabel* lblDataEmissao;
    ui::CaixaMascara* txtDataEmissao;
    QLabel* lblDataSaida;
    ui::CaixaMascara* txtDataSaida;
    QLabel* panDestinatarioCnpjCpf; // Tag: PessoaID
    QLabel* panDestinatarioNome;
    QLabel* panTransportadoraCnpjCpf;
    QLabel* panTransportadoraNome;
    QLabel* lblRoteiro;
    ui::Combo* cboRoteiro; // Tag: the RoteiroID on the screen
    QLabel* lblMotorista;
    QLineEdit* txtMotorista;
    QLineEdit* txtEndereco;
    QLineEdit* txtNumero;
    QLineEdit* txtComplemento;
    ui::CaixaMascara* txtCep;
    ui::Combo* cmbBairro;
    QLabel *panCidade, *panDestUF, *panDdd1;
    QLineEdit* txtFone1;
    QLineEdit* txtEmail;
    QLabel *panQuantidade, *panEspecie, *panMarca, *panNumero, *panPesoBruto, *panPesoLiquido;
    QLabel *panPlaca, *panUF;
    QLabel* lblColeta;
    QLineEdit* txtColeta;
    QLabel* lblReconhecimento;
    QLineEdit* txtReconhecimento;
    QLabel* lblDataEntrega;
    ui::CaixaMascara* txtDataEntrega;
    QPlainTextEdit* txtMotivo;
    QPushButton* btnGravar;
    QPushButton* btnImprimir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontar();
    bool mfConsistir();
    void msAlterar();
    void msImprimir();

protected:
    void aoCarregar() override;

private:
    void gravar();
    void imprimir();
    void buscar();

    long administrador_ = 0; // who released the loaded "Realizado" list for this change
};

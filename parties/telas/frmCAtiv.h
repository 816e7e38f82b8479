#pragma once
// The participants of one activity of one contract: the contract form hands its
// contract in glParametro1 and its activity in glParametro2, hides itself and is
// shown again when this window closes.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmCAtiv : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCAtiv(QWidget* pai = nullptr);

    // The screen of the menu that opened the contract form.
    long telaAcesso() const override;

    QGroupBox* fraContrato;
    QLabel* lblContrato;    // the ContratoID
    QLabel* lblNomeCliente; // the contract client's name
    QLabel* lblAtividade;   // the activity's description; holds the AtividadeID
    QGroupBox* fraParticipante;
    QLabel* lblCodigoPessoa;
    QLineEdit* txtCodigoPessoa;
    QLabel* lblPessoa;
    QLineEdit* txtPessoa; // holds the loaded participant's ContratoParticipanteID
    QLabel* lblNome;
    ui::Combo* cmbPessoa; // holds the chosen party's id
    QPushButton* btnBuscarPessoa;
    ui::Grade* grdParticipante;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void gsPegarDadosContrato(long plContratoID, long plAtividadeID);
    void msConfigurarGridParticipante();
    void msMontarGridParticipante();
    void msLimpar();
    bool mfConsistirDados();
    bool mfVerificarDuplicidade();
    void msMontarParticipante(long plContratoParticipanteID);

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    void gravar();
    void excluir();
    long contrato() const;
    long atividade() const;
    qint16 permissao() const;

    long tela_ = 0;
};

#pragma once
// One relationship-centre interaction: the party contacted, the occurrence's type,
// motive, request, answer and call-back, the party's earlier occurrences, and the
// hand-over of the occurrence to the e-mail form.
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmCRM : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCRM(QWidget* pai = nullptr);

    QLabel* lblTitulo;
    QLabel* lblCpfCnpj;
    QLineEdit* txtCpfCnpj;
    QPushButton* btnBuscarCpfCnpj;
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QPushButton* btnBuscarCodigo;
    QLabel* lblNome;
    ui::Combo* cmbNome;
    QPushButton* btnCadastro;
    QPushButton* btnLimparPessoa;
    QLabel* lblNumero;
    QLabel* panNumero;
    QLabel* panDataInclusao;
    QLabel* panHoraInclusao;
    QLabel* panUsuario;
    QLabel* lblTipo;
    ui::Combo* cmbTipo;
    QLabel* lblMotivo;
    QLineEdit* txtMotivo;
    QCheckBox* chkRetorno;
    ui::CaixaMascara* txtDataRetorno;
    ui::CaixaMascara* txtHoraRetorno;
    QLabel* lblDetalhamento;
    QPlainTextEdit* txtDetalhamento;
    QLabel* lblResposta;
    QPlainTextEdit* txtResposta;
    ui::Grade* grdHistorico;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;
    QPushButton* btnEnviar;

    // Loads one occurrence (its id as text) into the window.
    void msMontarOcorrencia(const QString& psOcorrenciaID);
    void msLimpar();
    void msLimparOcorrencia();
    bool mfConsistirDados();
    long pessoaEscolhida() const;

protected:
    void aoCarregar() override;

private:
    void msLimparPessoa();
    void msMontarGridOcorrencia();
    void escolherPessoa();
    void buscarCpfCnpj();
    void buscarCodigo();
    void aplicarRetorno();
    void gravar();
    void excluir();
    void enviar();
    void sair();
};

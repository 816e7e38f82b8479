/*
 * Declares the form, its widgets and the two ids that tie the screen to stored data. The widgets
 * are public pointers filled by the constructor and owned through Qt's parent links, so code
 * outside may use them but must not delete them.
 */
#pragma once
// "Serviços Fixo Mensais": a client's fixed monthly services, the billing terms of its one
// record and the services billed every month.
#include "contracts/servicos_mensais.h"
#include "platform/ui/formulario.h"
#include "receivables/telas/campos_contas.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

// The header record and its items are saved separately, each by its own button and method.
class frmSMensal : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmSMensal(QWidget* pai = nullptr);

    contas::telas::CampoPessoa cliente;
    QLabel* lblCodigoCliente = nullptr;
    QLineEdit* txtCodigoCliente = nullptr;
    QPushButton* btnRaioCodigoCliente = nullptr;
    QLabel* lblNatureza = nullptr;
    QLineEdit* txtNatureza = nullptr;
    ui::Combo* cmbNatureza = nullptr;
    QLabel* lblTipoPagamento = nullptr;
    ui::Combo* cmbTipoPagamento = nullptr;
    QLabel* lblCondicoes = nullptr;
    ui::Combo* cmbCondicoes = nullptr;
    QLabel* lblDiaVencimento = nullptr;
    QLineEdit* txtDiaVencimento = nullptr;
    QRadioButton* optMesSeguinte = nullptr;
    QRadioButton* optMesTransacao = nullptr;
    QLabel* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QCheckBox* chkNotaManual = nullptr;
    QPlainTextEdit* txtOutros = nullptr;
    QGroupBox* fraServio = nullptr;
    QLineEdit* txtServico = nullptr;
    QLabel* lblServico = nullptr;
    ui::Combo* cmbServico = nullptr;
    QLineEdit* txtComplementoServico = nullptr;
    QCheckBox* chkComplemento = nullptr;
    QLabel* lblValorServico = nullptr;
    QLineEdit* txtValorServico = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QLabel* panPercentualISS = nullptr;
    QLabel* panUnidadeMedidaServico = nullptr;
    QPushButton* btnGravarServico = nullptr;
    QPushButton* btnExcluirProduto = nullptr;
    QPushButton* btnLimparProduto = nullptr;
    ui::Grade* grdServico = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;
    QPushButton* btnBuscarCliente = nullptr;
    QPushButton* btnBuscarNatureza = nullptr;
    QPushButton* btnBuscarCondicoes = nullptr;
    QPushButton* btnBuscarServico = nullptr;

    // Pass false to keep the client field while the rest is cleared.
    void msLimpar(bool pbCliente = true);
    void msLimparServico();
    void msMontarServicoMensal();
    void msMontarGridServico();

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void ligarControles();
    // Turning the day off also clears the day and both due-month options.
    void habilitarDia(bool pbHabilitar);
    contratos::ServicoMensal registro() const;
    void escolherServico(bool pbUnidade);
    // Returns true only when the check passed or the function that shows the failure says so;
    // callers stop on false.
    bool mostrarChecagem(const comum::Resultado& r);
    void msGravar();
    void msGravarServico();
    void consultarObservacoes();

    // Zero while no stored record is on screen. Set by loading a client's record or saving one,
    // and needed by every item.
    long servicoMensalId_ = 0; // fraServico's tag
    // Zero for a new item. Set by a double click in the grid and reset by msLimparServico.
    long itemId_ = 0;          // txtServico's tag
};

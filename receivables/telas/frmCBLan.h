/*
 * Declares the window that settles one title at a time: its controls, the actions on them and the
 * little state kept between actions. The controls are public pointers, while the mode, the title
 * held and the ids sit in private members that the methods share. The mode decides the receivable
 * or payable side through receber(), and baixaDaTela() hands over the settlement as one
 * contas::DadosBaixa value, the same type that msControleCheque() takes.
 */
#pragma once
// "Contas a Receber - Baixas" / "Contas a Pagar - Baixas": the settlements of one
// title of the current unit, partial or whole, with their surcharge and discount,
// their alteration and removal, the cancellation of the title without receipt, and
// the cheque hand-off. The mode comes from gsParametro1 when it loads.
#include "platform/ui/formulario.h"
#include "receivables/baixa_titulo.h"

#include <optional>

// Forward declarations are enough here because the controls are held only as pointers; a source
// file that calls their methods has to include the full headers.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmCBLan : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCBLan(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optSenso = nullptr; // 0 "Entrada/Receita", 1 "Saída/Despesa"
    QLabel* lblNumero = nullptr;
    QLineEdit* txtNumero = nullptr;
    QPushButton* bntRaioNumero = nullptr;
    QPushButton* btnBinoculoNumero = nullptr;
    QLabel* lblNumeroTitulo = nullptr;
    QLineEdit* txtNumeroDocumento = nullptr;
    QPushButton* btnRaioNumeroTitulo = nullptr;
    QLabel* panSituacao = nullptr;
    QLabel* panCliente = nullptr;
    QLabel* panCentroCusto = nullptr;
    QLabel* panDescricao = nullptr;
    QLabel* panPlano = nullptr;
    QLabel* panTipo = nullptr;
    QLabel* panNumeroDocumento = nullptr;
    QLabel* panDataVencimento = nullptr;
    QLabel* panValorOriginal = nullptr;
    QGroupBox* fraBaixas = nullptr;
    ui::Grade* grdBaixa = nullptr;
    ui::GrupoOpcoes* optConta = nullptr; // 0 "Caixa / Dinheiro", 1 "Conta Corrente"
    QLabel* lblConta = nullptr;
    ui::Combo* cmbConta = nullptr;
    QPushButton* btnBuscarConta = nullptr;
    QPushButton* btnLimparConta = nullptr;
    QLabel* lblDataBaixa = nullptr;
    ui::CaixaMascara* txtDataBaixa = nullptr;
    QLabel* lblTipo = nullptr;
    ui::Combo* cmbTipo = nullptr;
    QLabel* lblDocumentoPagante = nullptr;
    QLineEdit* txtDocumentoPagante = nullptr;
    QLabel* lblValorBaixa = nullptr;
    ui::CaixaMascara* txtValorBaixa = nullptr;
    QLabel* lblAcrescimo = nullptr;
    ui::CaixaMascara* txtAcrescimo = nullptr;
    ui::Combo* cmbAcrescimo = nullptr;
    QLabel* lblDesconto = nullptr;
    ui::CaixaMascara* txtDesconto = nullptr;
    ui::Combo* cmbDesconto = nullptr;
    QLabel* panValorOriginalBaixa = nullptr; // the settlement's total
    QLabel* panValorBaixa = nullptr;         // the title's open balance
    QLabel* lblDescricao = nullptr;
    QLineEdit* txtDescricao = nullptr;
    QCheckBox* chkBaixa = nullptr;
    QPushButton* btnBaixar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msMontar();
    bool mfPegarTituloPeloNumero();
    void msMontarGriBaixas();
    void msMontarLancamentoBaixa(long plLancamentoBaixasId);
    void msBaixar();
    void msExcluir();
    void msLimparBaixa();
    void msLimparTitulo();
    void mfCalculaValorLancamento();

    long telaAcesso() const override;

protected:
    void aoCarregar() override;

private:
    void ligarControles();
    // The comparison is exact, so any other text counts as the payable side. That includes the
    // empty string modo_ holds after construction: until the mode is set, this returns false.
    bool receber() const { return modo_ == QLatin1String("Receber"); }
    long senso() const;
    bool mfValidarBaixa();
    contas::DadosBaixa baixaDaTela() const;
    void mostrarTitulo();
    void msControleCheque(const contas::DadosBaixa& pdBaixa);
    void habilitarCamposBaixa(bool pbHabilitar);
    void escolherConta(int piIndice, long plConta);

    QString modo_;
    // Empty means no title is held, so test it before dereferencing. Storing the value inside
    // std::optional needs the complete type, which is why baixa_titulo.h is included above instead
    // of a forward declaration.
    std::optional<contas::TituloParaBaixa> titulo_;
    // Starts at 0, like controleCheque_ below, so a fresh window begins with neither id set.
    long baixaCarregada_ = 0;
    long controleCheque_ = 0;
};

#pragma once
// "Contas a Receber - Lançamentos" / "Contas a Pagar - Lançamentos": enters, alters,
// deletes and splits one title of the current unit by hand; a title entered at sight
// is settled in the same save. The mode comes from gsParametro1 when it loads.
#include "platform/ui/formulario.h"
#include "receivables/lancamento_titulo.h"
#include "receivables/telas/campos_contas.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmCLanca : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCLanca(QWidget* pai = nullptr);

    QLabel* lblLancamento = nullptr;
    QLabel* lblNumero = nullptr;
    QLineEdit* txtNumero = nullptr; // Tag: the loaded LancamentoID
    QPushButton* bntRaioNumero = nullptr;
    QPushButton* btnBinoculoNumero = nullptr;
    QLabel* panSituacao = nullptr;       // Tag: SituacaoID
    ui::GrupoOpcoes* optSenso = nullptr; // 0 "Entradas/Recebimentos", 1 "Saídas/Pagamentos"
    contas::telas::CampoPessoa pessoa;
    QPushButton* btnBuscarCliente = nullptr;
    QLabel* lblPlano = nullptr;
    ui::Combo* cmbPlano = nullptr;
    QPushButton* btnListarPlano = nullptr;
    QLabel* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QLabel* lblDataLancamento = nullptr;
    ui::CaixaMascara* txtDataLancamento = nullptr;
    QLabel* lblDataVencimento = nullptr;
    ui::CaixaMascara* txtDataVencimento = nullptr;
    QLabel* lblValorOriginal = nullptr;
    ui::CaixaMascara* txtValorOriginal = nullptr;
    QLabel* lblTipo = nullptr;
    ui::Combo* cmbTipo = nullptr;
    QLabel* lblNumeroDocumento = nullptr;
    QLineEdit* txtNumeroDocumento = nullptr;
    QGroupBox* fraDescricao = nullptr;
    QLineEdit* txtDescricao = nullptr;
    QCheckBox* chkBaixa = nullptr;
    QGroupBox* fraBaixa = nullptr;
    ui::GrupoOpcoes* optConta = nullptr; // 0 "Caixa", 1 "Conta Corrente"
    QLabel* lblConta = nullptr;
    ui::Combo* cmbConta = nullptr;
    QPushButton* btnBuscarConta = nullptr;
    QLabel* lblDocumentoPagante = nullptr;
    ui::Combo* cmbDocumentoPagante = nullptr;
    QLabel* lblNumeroDocumentoPagante = nullptr;
    QLineEdit* txtNumeroDocumentoPagante = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;
    QPushButton* btnParcelar = nullptr;

    void msLimpar();
    void msMontar();
    void msGravar();
    void msExcluir();
    void msParcelar();
    // The installment dialog hands the confirmed installment over here.
    int mfPassVar(double pdValorParcela, long plQtdeParcelas, const QDate& pdtDataVencimento, long plIntervalo,
                  const QString& psNDocumento);

    long telaAcesso() const override;

protected:
    void aoCarregar() override;

private:
    bool receber() const { return modo_ == QLatin1String("Receber"); }
    long senso() const;
    bool mfConsistir();
    contas::DadosTitulo dadosDaTela() const;
    void habilitarBaixa(bool pbHabilitar);
    void aplicarRegraBoleto();
    void escolherPlano();
    void historicoAutomatico();

    QString modo_;
    std::optional<contas::Parcela> parcela_;
};

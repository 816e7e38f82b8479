#pragma once
// "Contas a Receber - Baixas em Lote" / "Contas a Pagar - Baixas": the open, overdue and
// negotiated titles of one direction, ticked and settled at once for their open balances
// into one cash box or bank account, or written off without receipt. The mode comes from
// gsParametro1 when it loads; the manager opens it modal.
#include "platform/ui/formulario.h"
#include "platform/ui/progresso.h"
#include "receivables/pesquisas.h"
#include "receivables/telas/campos_contas.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
class ListaMarcavel;
} // namespace ui

class frmCBLanLote : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCBLanLote(QWidget* pai = nullptr);

    QLabel* lblCabecalho = nullptr;
    ui::GrupoOpcoes* optSenso = nullptr; // 0 "Entrada/Receita", 1 "Saída/Despesa"
    QGroupBox* fraFiltro = nullptr;
    contas::telas::CampoPessoa pessoa;
    QPushButton* btnLimparPessoa = nullptr;
    QLabel* lblDataInicio = nullptr;
    ui::CaixaMascara* txtDataInicio = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QCheckBox* chkPrevisto = nullptr;
    QCheckBox* chkAtrasado = nullptr;
    QCheckBox* chkNegociado = nullptr;
    QPushButton* bntRaioBuscar = nullptr;
    ui::ListaMarcavel* lstTitulo = nullptr;
    QCheckBox* chkMarcar = nullptr;
    QLabel* panQuantidade = nullptr;
    QLabel* panTotal = nullptr;
    QGroupBox* fraBaixa = nullptr;
    ui::GrupoOpcoes* optConta = nullptr; // 0 "Caixa / Dinheiro", 1 "Conta Corrente"
    QLabel* lblConta = nullptr;
    ui::Combo* cmbConta = nullptr;
    QLabel* lblDataBaixa = nullptr;
    ui::CaixaMascara* txtDataBaixa = nullptr;
    QGroupBox* fraDocumento = nullptr;
    QLabel* lblTipo = nullptr;
    ui::Combo* cmbTipo = nullptr;
    QPushButton* btnLimpaTipo = nullptr;
    QLabel* lblDocumentoPagante = nullptr;
    QLineEdit* txtDocumentoPagante = nullptr;
    QCheckBox* chkBaixa = nullptr;
    QGroupBox* fraProcessando = nullptr;
    QProgressBar* prgProcessando = nullptr;
    QLabel* lblProcessando = nullptr;
    QPushButton* btnBaixar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msMontarGridConta();
    void msValorTitulosBaixar();
    void msLimpar();

    long telaAcesso() const override;

protected:
    void aoCarregar() override;

private:
    bool receber() const { return modo_ == QLatin1String("Receber"); }
    long senso() const;
    bool mfValidarFiltro();
    bool mfValidarBaixaLote();
    void msBaixar();
    QList<contas::LinhaTitulo> marcados() const;
    bool progresso(int piFeitos, int piTotal);
    void habilitarBaixa(bool pbHabilitar);

    QString modo_;
    QList<contas::LinhaTitulo> titulos_; // as listed, in list order
    bool baixando_ = false;
    ui::ProgressoLimitado progressoLote_; // the batch's count, a few times a second
};

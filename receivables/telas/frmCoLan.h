#pragma once
// "Consulta de Lançamentos": finds a title of the current unit by due-date period,
// direction, status and party, and hands its LancamentoID back in glParametro1 (0 when
// left with "&Sair"). The caller enables the direction box of its own direction.
#include "platform/ui/formulario.h"
#include "receivables/pesquisas.h"
#include "receivables/telas/campos_contas.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmCoLan : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCoLan(QWidget* pai = nullptr);

    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* fraSenso = nullptr;
    QCheckBox* chkReceber = nullptr;
    QCheckBox* chkPagar = nullptr;
    QGroupBox* fraSituacao = nullptr;
    QCheckBox* chkPrevisto = nullptr;
    QCheckBox* chkPago = nullptr;
    QCheckBox* chkAtrasado = nullptr;
    QCheckBox* chkNegociados = nullptr;
    contas::telas::CampoPessoa pessoa;
    QPushButton* btnLimparPessoa = nullptr;
    QPushButton* btnSenso = nullptr;
    QPushButton* btnPessoa = nullptr;
    QPushButton* btnSituacao = nullptr;
    QPushButton* btnVencimento = nullptr;
    QPushButton* btnValor = nullptr;
    QPushButton* btnPagamento = nullptr;
    ui::Grade* grdVenda = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msMontarGrid(contas::OrdemTitulos poOrdem = contas::OrdemTitulos::Consulta);

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void configurarGrade();
    QString periodoDigitado() const;
    QString periodoNaLista() const { return periodoNaLista_; }
    long escolhido_ = 0;
    QString periodoNaLista_; // the dates of the last search
};

// Opens the lookup modally with only the direction box of plSenso enabled (1
// receivables, 2 payables) and answers the title chosen, 0 for none.
long gfConsultarLancamento(long plSenso);

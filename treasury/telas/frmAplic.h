#pragma once
// "Lançamento Financeiro - Caixa/Banco": money in or out of one cash box or bank account,
// yields and transfers, entered by hand or from a standard entry. Opened modally by the
// movement screen, with an account preset or with the number of an entry in glParametro1.
#include "platform/ui/formulario.h"
#include "treasury/lancamento_caixa.h"
#include "treasury/telas/campos_caixa.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmAplic : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAplic(QWidget* pai = nullptr);

    QGroupBox* fraOperacao;
    ui::GrupoOpcoes* optOperacao; // 1 "&Entrada", 2 "&Saída", 3 "&Rendimento", 4 "&Transferência"
    QGroupBox* fraOrigem;
    ui::GrupoOpcoes* optOrigem; // 0 cash box, 1 bank account
    QLabel* lblContaOrigem;
    ui::Combo* cmbContaOrigem;
    QGroupBox* fraDestino;
    ui::GrupoOpcoes* optDestino;
    QLabel* lblContaDestino;
    ui::Combo* cmbContaDestino;
    QLabel* lblLancamento;
    QLineEdit* txtLancamento;
    QPushButton* btnPesquisarLancamento;
    QLabel* lblSaldoAtual;
    QLabel* lblSaldo;
    QLabel* lblDataLancamento;
    ui::CaixaMascara* txtDataLancamento;
    QLabel* lblValor;
    ui::CaixaMascara* txtValor;
    QLabel* lblPlanoConta;
    ui::Combo* cmbPlanoConta;
    QPushButton* btnPlanoConta;
    QLabel* lblCentroCusto;
    ui::Combo* cmbCentroCusto;
    QGroupBox* fraDocumento;
    QLabel* lblTipoDocumento;
    ui::Combo* cmbTipoDocumento;
    QLabel* lblNumeroDocumento;
    QLineEdit* txtNumeroDocumento;
    QGroupBox* fraHistorico;
    QLabel* lblHistorico;
    QPlainTextEdit* txtHistorico;
    QLabel* lblPadrao;
    QLineEdit* txtCodigoPadrao;
    QPushButton* btnPesquisarPadrao;
    ui::Combo* cmbPadrao;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    // The origin account as the movement screen presets it.
    void definirOrigem(const tesouraria::ContaFinanceira& pcConta);
    void msSaldoAtual();
    void msMontarLancamento(long plLancamentoId);
    void msMontarLancamentoPadrao(long plCodigo);
    void msLimpar();
    long lancamentoCarregado() const { return carregado_.id; }

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void escolherOperacao(int indice);
    void limparDados();
    void pesquisarLancamento();
    void pesquisarPadrao();
    void escolherPlano();
    void historicoPadrao();
    bool mfConsistir();
    void gravar();
    void excluir();
    void mostrar(const tesouraria::LancamentoCaixa& l);
    void listarCentros();
    void listarTipos();
    tesouraria::LancamentoCaixa lerTela() const;
    tesouraria::Operacao operacao() const;
    int sensoPlano() const;
    qint16 permissao() const;

    tesouraria::telas::CampoConta origem_;
    tesouraria::telas::CampoConta destino_;
    tesouraria::LancamentoCaixa carregado_; // id 0: a new entry
};

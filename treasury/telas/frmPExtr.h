#pragma once
// "Movimento de Caixas/Bancos": the movement of one cash box or bank account over a period
// with its running balance, reconciliation (Ctrl+C, Ctrl+D, Ctrl+T, Ctrl+Z), new entries and
// the entry of a line on frmAplic, deleting a line's entry, and the account statement.
#include "platform/ui/formulario.h"
#include "treasury/movimento_caixa.h"
#include "treasury/telas/campos_caixa.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmPExtr : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPExtr(QWidget* pai = nullptr);

    QGroupBox* fraConta;
    ui::GrupoOpcoes* optConta; // 0 "Livro Caixa", 1 "Conta Corrente/Investimento"
    QLabel* lblConta;
    ui::Combo* cmbConta;
    QPushButton* btnPesquisar;
    QLabel* lblPeriodo;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblAte;
    ui::CaixaMascara* txtDataFinal;
    ui::Grade* grdMovimento;
    QGroupBox* fraResumo;
    QLabel* lblAnterior;
    QLabel* lblEntradas;
    QLabel* lblSaidas;
    QLabel* lblAtual;
    QPushButton* btnLancar;
    QPushButton* btnImprimir;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontar();
    bool mfConsistir();
    // "C" reconciles, "D" undoes, over the keys given.
    void msConcilarLancamentos(const QList<long>& plChaves, const QString& psOperacao);
    const tesouraria::MovimentoConta& movimento() const { return movimento_; }

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void configurarGrade();
    void limparLista();
    void selecionarLinha(int linha);
    void abrirLinha(int linha);
    void lancar();
    void imprimir();
    void excluir();
    void pintarLinha(int linha, bool conciliado);
    qint16 permissao() const;

    tesouraria::telas::CampoConta conta_;
    tesouraria::MovimentoConta movimento_;
    long selecionado_ = 0;
    int linhaSelecionada_ = -1;
};

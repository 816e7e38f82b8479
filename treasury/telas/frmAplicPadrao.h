/*
 * Declares the window that edits one standard entry: its widgets, the public calls that clear it
 * or show an entry by code, and the private steps for searching, checking, saving and deleting.
 * The widgets are public pointers, while the number of the entry on show stays private and can
 * only be read from outside. Source and destination accounts are kept as two matching sets of
 * option group, label and combo, with one CampoConta object for each side.
 */
#pragma once
// "Lançamento Padrão - Caixas/Bancos": the register of standard cash and bank entries
// (LancamentoFinanceiroPadrao) that the entry screen applies by code or by name.
#include "platform/ui/formulario.h"
#include "treasury/lancamento_padrao.h"
#include "treasury/telas/campos_caixa.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmAplicPadrao : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAplicPadrao(QWidget* pai = nullptr);

    QGroupBox* fraLancamento;
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QPushButton* btnPesquisar;
    QGroupBox* fraOperacao;
    ui::GrupoOpcoes* optOperacao;
    QGroupBox* fraDados;
    QLabel* lblDescricao;
    QLineEdit* txtDescricao;
    QLabel* lblPlanoConta;
    ui::Combo* cmbPlanoConta;
    QPushButton* btnPlanoConta;
    QLabel* lblCentroCusto;
    ui::Combo* cmbCentroCusto;
    QGroupBox* fraOrigem;
    ui::GrupoOpcoes* optOrigem;
    QLabel* lblContaOrigem;
    ui::Combo* cmbContaOrigem;
    QGroupBox* fraDestino;
    ui::GrupoOpcoes* optDestino;
    QLabel* lblContaDestino;
    ui::Combo* cmbContaDestino;
    QGroupBox* fraDocumento;
    QLabel* lblTipoDocumento;
    ui::Combo* cmbTipoDocumento;
    QLabel* lblNumeroDocumento;
    QLineEdit* txtNumeroDocumento;
    QGroupBox* fraHistorico;
    QLabel* lblHistorico;
    QPlainTextEdit* txtHistorico;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontar(long plCodigo);
    // Read-only view of codigo_; it stays 0 until some method of the class assigns another value.
    long codigoMostrado() const { return codigo_; }

protected:
    void aoCarregar() override;
    // The key code arrives by reference, so the override can change it for whoever raised the
    // event.
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void escolherOperacao(int indice);
    void pesquisar();
    bool mfConsistir();
    void gravar();
    void excluir();
    tesouraria::Operacao operacao() const;
    qint16 permissao() const;

    // Both account fields are held by value, so they live exactly as long as the window.
    tesouraria::telas::CampoConta origem_;
    tesouraria::telas::CampoConta destino_;
    long codigo_ = 0;
};

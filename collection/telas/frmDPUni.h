#pragma once
// "Emissão de Duplicatas Unificada / Avulsas": a unified bill replacing ticked bills of one
// client, or a standalone bill typed by hand, shown in the preview. The new title (and, for a
// unified bill, its sources turned to situation 12) is written only when the user confirms the
// print, in one transaction.
#include "collection/duplicatas.h"
#include "platform/ui/formulario.h"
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

class frmDPUni : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmDPUni(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optTipoGeracao;
    contas::telas::CampoPessoa cliente; // txtCliente ("CNPJ/CPF"), btnRaioCliente, cmbCliente
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QLabel* lblDataEmissao;
    ui::CaixaMascara* txtDataEmissao;
    QLabel* lblDataVencimento;
    ui::CaixaMascara* txtDataVencimento;
    QLabel* lblNumeroDuplicata;
    QLineEdit* txtNumeroDuplicata;
    QLabel* lblValorDuplicata;
    ui::CaixaMascara* txtValorDuplicata;
    QLabel* panValorDuplicata;
    QGroupBox* fraNovaDuplicata;
    ui::ListaMarcavel* lstLancamentos;
    QCheckBox* chkSelecionaTodos;
    QProgressBar* pgbProgresso;
    QPushButton* btnImprimir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarLista(long plClienteId);
    double mfTotalSelecionado() const;
    bool mfConsistir();

protected:
    void aoCarregar() override;

private:
    bool unificada() const;
    void escolherTipo();
    void imprimir();
    qint16 permissao() const;
};

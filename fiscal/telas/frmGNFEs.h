#pragma once
// The São Paulo state sales files (NFVC, NFM1): the invoices of a period are listed,
// the ticked ones exported, and marked generated once the authority imported them.
#include "fiscal/nfe_estadual.h"
#include "platform/ui/formulario.h"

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

class frmGNFEs : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmGNFEs(QWidget* pai = nullptr);

    QLabel* lblPasta = nullptr;
    QLineEdit* txtPasta = nullptr;
    QLabel* lblSistema = nullptr;
    ui::Combo* cmbSistema = nullptr;
    QGroupBox* fraTipoNota = nullptr;
    ui::GrupoOpcoes* optTipoNota = nullptr; // 2 "Saída", 1 "Entrada"
    QLabel* lblModeloNF = nullptr;
    ui::Combo* cmbModeloNF = nullptr;
    QGroupBox* fraFuncao = nullptr;
    ui::GrupoOpcoes* optFuncao = nullptr; // 1 "Inclusão", 2 "Retificação", 3 "Cancelamento"
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* btnRaioPesquisa = nullptr;
    ui::ListaMarcavel* lstItens = nullptr;
    QCheckBox* chkTodas = nullptr;
    QProgressBar* pgbProgresso = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistir();
    void msMontarListaNotaFiscal();
    void btnExportar_Click();
    fiscal::FiltroNFEstadual filtro() const;

protected:
    void aoCarregar() override;

private:
    void MontarComboSistema();
    void msListItensCabecalho();
    void cmbSistema_Click();
    void pesquisar();
    bool limpando_ = false; // the options marked by the window search nothing
};

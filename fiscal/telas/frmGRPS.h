#pragma once
// RPS issue and print: numbers the unit's service transactions and prints the RPS issued.
#include "fiscal/rps.h"
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ui {
class CaixaMascara;
class GrupoOpcoes;
class ListaMarcavel;
} // namespace ui

class frmGRPS : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmGRPS(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optTipoSelecao = nullptr; // 0 "Não Emitidos", 1 "Emitidos"
    ui::GrupoOpcoes* optTipoRPS = nullptr;     // 0 RPS, 1 RPS-M, 2 RPS-C
    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QLabel* lblNota = nullptr;
    QLineEdit* panNota = nullptr;
    QLabel* lblMunicipio = nullptr;
    ui::ListaMarcavel* lstItens = nullptr;
    QCheckBox* chkTodas = nullptr;
    QProgressBar* pgbProgresso = nullptr;
    QPushButton* btnGerarRPS = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnImpressora = nullptr;
    QPushButton* btnSair = nullptr;

    bool mfConsistir();
    void msMontarLista();
    void btnGerarRPS_Click();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;

private:
    void msConfigurar();
    void msListItensCabecalho();
    void optTipoSelecao_Click(int indice);
    void selecionarPrimeiroTipo();
    fiscal::TipoRPS tipoEscolhido() const;
    void mostrarProximoRPS();
    int numeracao_ = 1;
    bool carregando_ = false; // the type marked on opening lists nothing
};

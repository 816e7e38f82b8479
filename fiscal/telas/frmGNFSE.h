#pragma once
// The São Paulo service-invoice batch: the RPS issued ("RPS - Lote") or the service
// transactions without one ("Transação") of a period, written to the city's batch file;
// the numbers it hands out are stored once the user confirms the city imported it.
#include "fiscal/lote_nfse.h"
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

class frmGNFSE : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmGNFSE(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optTipoSelecao = nullptr; // 0 "Transação", 1 "RPS - Lote"
    ui::GrupoOpcoes* optNFS = nullptr;         // 0 NFS, 1 conjugated, 2 coupons
    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QLabel* lblNota = nullptr;
    QLineEdit* panNota = nullptr;
    QLabel* lblPasta = nullptr;
    QLineEdit* txtPasta = nullptr;
    QLabel* lblMunicipio = nullptr;
    ui::ListaMarcavel* lstItens = nullptr;
    QCheckBox* chkTodas = nullptr;
    QProgressBar* pgbProgresso = nullptr;
    QPushButton* btnExportar = nullptr;
    QPushButton* btnSair = nullptr;

    bool mfConsistir();
    void msMontarLista();
    void btnExportar_Click();
    fiscal::FiltroLote filtro() const;

protected:
    void aoCarregar() override;

private:
    void msListItensCabecalho();
    void optTipoSelecao_Click(int indice);
    void mostrarProximaNota();
};

#pragma once
// Stock audit screen: one product and a period; the movements with the running balance.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmAuEst : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAuEst(QWidget* pai = nullptr);

    QLabel* lblCodigo = nullptr;
    QLineEdit* txtCodigo = nullptr;
    QPushButton* btnBuscarCodigo = nullptr;
    QPushButton* btnBinoculoReferencia = nullptr;
    QLabel* lblDescricao = nullptr;
    ui::Combo* cmbDescricao = nullptr;
    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* fraSaldo = nullptr;
    QLabel* panEstoqueInicial = nullptr;
    QLabel* panEstoqueFinal = nullptr;
    QLabel* lblProcessar = nullptr;
    QProgressBar* pgbProgresso = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msLocalizarProduto(long plProdutoId, const QString& psCodigo);
    bool mfConsistirFiltros();
    void msProcessar();
    void btnProcessar_Click();
    void btnBuscarCodigo_Click();
    void btnBinoculoReferencia_Click();
    void cmbDescricao_Click();

protected:
    void aoCarregar() override;
};

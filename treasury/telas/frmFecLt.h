#pragma once
// "Fechamento do Mês - Saldos": closes the current unit's months, from the one after its last
// closed month up to the final month typed, in one transaction.
#include "platform/ui/formulario.h"
#include "treasury/fechamento_mes.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
namespace ui {
class CaixaMascara;
}

class frmFecLt : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFecLt(QWidget* pai = nullptr);

    QGroupBox* fraUltimo;
    QLabel* panData;
    QGroupBox* fraDados;
    QLabel* lblMesInicial;
    QLabel* panMesInicial;
    QLabel* panMesInicio;
    QLabel* lblMesFinal;
    ui::CaixaMascara* txtMesFinal;
    QLabel* panMesFinal;
    QProgressBar* ProgressBar1;
    QPushButton* btnProcessar;
    QPushButton* btnSair;

    void msMontar();

protected:
    void aoCarregar() override;

private:
    void processar();
    std::optional<QDate> mfConsistirMesFinal();
    qint16 permissao() const;

    std::optional<tesouraria::EstadoFechamento> estado_;
};

#pragma once
// Chart-of-accounts report screen: the revenue side, the expense side or both.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

class frmRelPl : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelPl(QWidget* pai = nullptr);

    QGroupBox* fraTipo = nullptr;
    QCheckBox* chkReceita = nullptr;
    QCheckBox* chkDespesa = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    bool mfConsistirFiltros();
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};

#pragma once
// "Relatório de Leituras Gerais": the X reading, on paper or to the return file (which the
// program then shows), and the Z reduction.
#include "platform/ui/formulario.h"

class QPushButton;
namespace ui {
class GrupoOpcoes;
}

class frmRLX : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRLX(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optTipo; // 1 Leitura X, 2 Leitura X através da Serial, 3 Redução Z
    QPushButton *btnImprimir, *btnExportar, *btnSair;

protected:
    void aoCarregar() override;

private:
    void ler();
};

#pragma once
// Chooses the printer the program prints on for the rest of the run, and prints a test page.
#include "platform/ui/formulario.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
namespace ui {
class GrupoOpcoes;
}

class frmSelImpr : public ui::Formulario {
    Q_OBJECT
public:
    frmSelImpr();

    static constexpr int kIconesGrandes = 0, kIconesPequenos = 1, kLista = 2, kDetalhes = 3;

    QLabel* lblPrinter;
    QListWidget* lvCad;
    ui::GrupoOpcoes* optModo; // optIG, OptIP, OptList, OptDet
    QPushButton* cmdTeste;
    QPushButton* cmdVoltar;

    void PreencheLv();
    // Index of the item that carries the current-printer icon (-1: none).
    int itemAtual() const;
    void msEscolher(int indice);
    void msTestar();

protected:
    void aoCarregar() override;
};

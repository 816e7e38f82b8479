#pragma once
// The budget forecast of a year per cost centre: the year's cost centres with
// their annual budget, and the twelve months of the one under edit beside what
// it spent in the year.
#include "platform/ui/formulario.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmOrcamentaria : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmOrcamentaria(QWidget* pai = nullptr);

    QLabel* lblAno;
    QLineEdit* txtAno;
    QPushButton* btnRaioAno;
    QLabel* lblCodigoCentro; // its tag holds the CentroCustoID under edit
    QLabel* lblCentroCusto;
    ui::Grade* grdPrevisao;
    QGroupBox* fraValores;
    std::array<QLabel*, 12> lblPrev{};
    std::array<ui::CaixaMascara*, 12> txtPrev{}; // txtPrev01 .. txtPrev12
    QGroupBox* fraTotal;
    QLabel* lblTotalOrcado;
    QLabel* lblTotalGasto;
    QLabel* lblSaldo;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msMontar();
    void msObterValoresAnuais(long plPrevisaoID);
    void ApuraCustoTotal();
    void msLimpar();
    void msLimparValores();
    long centroEmEdicao() const;

protected:
    void aoCarregar() override;

private:
    void msConfigurarGridPrevisao();
    void listarAno();
    void habilitarMeses(bool habilitar);
    void escolherLinha(int linha);
    void gravar();
    void excluir();
    void imprimir();
    qint16 permissao() const;
    int ano() const;

    bool reagirLinha_ = false;
};

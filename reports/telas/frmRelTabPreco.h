/*
 * Declares the price list form, whose widget pointers stay null until the constructor creates
 * them. A button's position in optTipo, optOrigem or optOrdem is the number msImprimir casts to
 * the matching report enum, so the buttons and the enum values must keep the same order. Loading
 * the form resets it through msLimpar.
 */
#pragma once
// Price list of products or services: from one price table, the register, or a client's discounts.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class Combo;
}

class frmRelTabPreco : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelTabPreco(QWidget* pai = nullptr);

    QGroupBox* fraTipo = nullptr;
    QRadioButton* optTipo[2] = {nullptr, nullptr};
    QGroupBox* fraOrigem = nullptr;
    QRadioButton* optOrigem[3] = {nullptr, nullptr, nullptr};
    QGroupBox* FraTabela = nullptr;
    ui::Combo* cmbDescricao = nullptr;
    QGroupBox* fraOrdem = nullptr;
    QRadioButton* optOrdem[3] = {nullptr, nullptr, nullptr};
    QCheckBox* chkExibir = nullptr;
    QProgressBar* pgbBarra = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void optTipo_Click(int piIndice);
    void optOrigem_Click(int piIndice);
    bool mfConsistirFiltros();
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};

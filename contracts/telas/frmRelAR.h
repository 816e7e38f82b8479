#pragma once
// "Relatório de Alocações de Recursos": each employee's or collaborator's projects and the
// contract activities the person gives, every resource or one.
#include "platform/ui/formulario.h"

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;
namespace ui {
class Combo;
}

class frmRelAR : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelAR(QWidget* pai = nullptr);

    QGroupBox* fraRecurso;
    std::array<QRadioButton*, 2> optCliente{};
    ui::Combo* cmbCliente;
    QPushButton *btnImprimir, *btnSair;

    void msLimpar();
    bool mfConsistirCampos();
    void msImprimir();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    void escolherTodos(bool pbTodos);
    void cmbCliente_Click();
};

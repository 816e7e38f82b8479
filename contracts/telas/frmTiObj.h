/*
 * Declares a form that edits a single record, with its public controls, a load and a clear method,
 * and a private validation step that runs before saving.
 */
#pragma once
// "Tipos de Objetos": the object types with their characteristic names and marker unit.
#include "platform/ui/formulario.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmTiObj : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmTiObj(QWidget* pai = nullptr);

    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QGroupBox* fraCaracteristicas;
    // Index i holds the box labelled with i + 1, and maps to campos[i] of the record.
    std::array<QLineEdit*, 12> txtCampo{};
    QGroupBox* fraMarcador;
    ui::GrupoOpcoes* optMarcador;
    ui::Combo* cmbMarcador;
    QPushButton *btnBuscarMarcador, *btnGravar, *btnExcluir, *btnLimpar, *btnSair;

    void msLimpar();
    void msMontar(long plId);

protected:
    void aoCarregar() override;

private:
    bool mfConsistir();
    qint16 permissao() const { return qint16(tag().toInt()); }
    // Id of the loaded type; 0 while none is loaded, as after msLimpar.
    long atual_ = 0;
};

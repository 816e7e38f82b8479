#pragma once
// Frames the contract and group contract windows both show.
#include <QByteArray>

#include <array>
#include <initializer_list>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

namespace contratos_tela {

// "Dia da Semana": "Todos os dias" and a box for each day, chkDia_0 to chkDia_7.
QGroupBox* molduraDiasDaSemana(QWidget* pai, std::array<QCheckBox*, 8>& chkDia);

// A summary panel with its legend, named "lblLegenda" and the panel's name after "lbl".
struct CampoResumo {
    QLabel** painel;
    const char* nome;
    const char* legenda;
};
// The panels two a row in the frame's grid, in the order given.
void disporResumo(QWidget* fra, QGridLayout* g, std::initializer_list<CampoResumo> campos);

} // namespace contratos_tela

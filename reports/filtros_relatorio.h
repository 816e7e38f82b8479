#pragma once
// The filter checks and register lists of the report screens, with the shared
// presentation of field checks: on failure a beep, the label in red, the message
// in the status bar (and in a box titled gsUsuario for beginners), the focus in
// the field and false; on success the label back in black and true.
#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

namespace filtros {

// The "Período" frame of the report screens: start and end dates side by side.
struct QuadroPeriodo {
    QGroupBox* fraPeriodo;
    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
};
QuadroPeriodo criarQuadroPeriodo(QWidget* poPai);

// Caption of a label, frame, check box or option, without its accelerator mark.
QString legenda(const QWidget* poRotulo);

// Required, valid dd/mm/yyyy date.
bool consistirCampoData(ui::CaixaMascara* poCampo, QWidget* poRotulo);
// Either date empty, or the start not after the end; a failure marks the start.
bool consistirPeriodo(ui::CaixaMascara* poInicial, ui::CaixaMascara* poFinal, QWidget* poRotuloInicial,
                      QWidget* poRotuloFinal);
// An item of the list is chosen.
bool consistirCampoLista(ui::Combo* poCombo, QWidget* poRotulo);
// Shows a failure with the shared presentation (for messages of a screen's own).
void falhar(QWidget* poRotulo, QWidget* poFoco, const QString& psMensagem);
void aprovar(QWidget* poRotulo);

// Parties of the given classes ("1,2,3") whose name begins with the combo's typed
// text, by name, without the company row (7) and the units (ids 0 or below).
void montarComboPessoa(ui::Combo* poCombo, const QString& psClasses);
// Every row of a register table, text psColunaTexto, ordered by it, datum the id.
void montarComboFixa(ui::Combo* poCombo, const QString& psTabela, const QString& psColunaID,
                     const QString& psColunaTexto);

} // namespace filtros

#pragma once
// What the layout editors and their dialogs share: the whole-number field check, the layout grid
// and the boxes that a choice turns on and off.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;
namespace ui {
class Grade;
}

namespace notas::telas {

// Required, numeric and a whole number (the layout columns hold whole numbers): the value in
// plValor, or false after the failing check's message.
bool consistirInteiro(QLineEdit* poCampo, QLabel* poRotulo, long& plValor);

struct ColunaGrade {
    QString titulo;
    int larguraTwips;
    bool numerica;
};
// One header row with bold titles (numeric ones right-aligned), no fixed column, whole-row
// selection, no data rows.
void configurarGradeLayout(ui::Grade* poGrade, const std::vector<ColunaGrade>& pvColunas);
// The layout grids' "Sim"/"Não".
QString simNao(bool pbSim);

// A box enabled with a white background, or emptied, disabled and greyed like its frame.
void habilitarCaixa(QLineEdit* poCaixa, QLabel* poRotulo, bool pbHabilitada);

} // namespace notas::telas

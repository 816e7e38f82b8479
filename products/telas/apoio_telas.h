#pragma once
// What the product screens share: a failed check of the cores shown as the shared
// field checks show theirs, the error box, and the grid and combo helpers.
#include "products/checagem.h"

#include <QString>
#include <initializer_list>
#include <optional>

class QWidget;
namespace ui {
class Combo;
class Grade;
} // namespace ui

namespace produtos::telas {

struct Coluna {
    int largura; // twips; 0 hides the column
    const char* titulo;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// Whole-row selection, the headings (bold unless asked otherwise) and only the heading row.
void configurarGrade(ui::Grade* poGrade, std::initializer_list<Coluna> pColunas, bool pbNegrito = true);
// The key in column 0 of the clicked row; 0 on the heading or an empty row.
long chaveClicada(const ui::Grade* poGrade);
// The datum of the chosen item; nothing when no item is chosen.
std::optional<long> escolha(const ui::Combo* poCombo);

// Nothing failed: true. Otherwise a beep, the named label turns red, the message goes to
// the status bar (and to a box for beginners), the named field gets the focus: false.
// Labels a former failure painted red turn black again first.
bool aprovar(QWidget* poFormulario, const Checagem& pcChecagem);

// An error box titled with the user's login name.
void avisarErro(const QString& psMensagem);

} // namespace produtos::telas

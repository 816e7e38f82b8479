#pragma once
// Screen controls to SQL literals and database fields back to controls.
#include "platform/db/valor.h"

#include <QString>

class QWidget;

// Fills psTexto with the control's value as a literal: a text box gives 'text'
// (or NULL when blank), a check box TRUE or FALSE, a numeric masked box its
// number with a decimal point (0 when blank; a text that is no number gives
// the invalid literal). Any other control leaves psTexto as it was.
// False after reporting a failure in the error box.
bool gfTratarDadoBDEnvio(QString& psTexto, QWidget* poControle);

// Puts the field into the control: a text box takes the value ("" for Null), a
// check box is ticked when the field is true, a masked box shows the value in
// its own format ("0,00" for Null). False after reporting a failure.
bool gfTratarDadoBDRetorno(const db::Valor& poCampo, QWidget* poControle);

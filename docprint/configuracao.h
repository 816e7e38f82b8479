#pragma once
// The settings the library reads from HKEY_CURRENT_USER\nfe (the settings
// store) and the library's message dialog.
#include "platform/registro/registro.h"
#include "platform/ui/dialogos.h"

#include <QString>

namespace lumidoc {

// Title of the library's message dialogs.
extern const QString kTituloLumidoc;

// The value's text cut to 255 characters, or the default when the value is
// missing. A missing key or an unreadable value is reported in a warning box
// and gives the default.
QString ReadNfeSetting(const registro::Registro& registro, const QString& nome, const QString& padrao);

// A modal message dialog; every call in the library asks for a warning with
// the single button "&Ok".
ui::Resposta ShowMessageDialog(const QString& mensagem, ui::Icone tipo = ui::Icone::Exclamacao,
                               ui::Botoes botoes = ui::Botoes::Ok, int botaoPadrao = 1);
// A plain message box.
void mostrarMensagem(const QString& mensagem);

} // namespace lumidoc

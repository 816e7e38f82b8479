#pragma once
// How the program looks on any desktop: Qt's own dialogs in Brazilian
// Portuguese, icons of a freedesktop theme and the program's own icon.
#include <QIcon>
#include <QString>

class QTranslator;

namespace ui {

// Qt's translations (Debian's qt6-translations-l10n) in Brazilian Portuguese,
// whatever the machine's language: print preview, print dialog, file dialogs.
// Answers the installed translator, nullptr when they are not installed.
QTranslator* instalarTraducoesQt();

// The desktop's icon theme; Adwaita (adwaita-icon-theme) where the desktop
// names none, and as the fallback of any other.
void instalarTemaIcones();

// The theme's icon of that name, or the program's copy of it.
QIcon iconeTema(const QString& psNome);

// The program's icon, which every window carries (QApplication::setWindowIcon).
QIcon iconePrograma();

} // namespace ui

#pragma once
// Paths as the settings and the database write them (Windows form, backslashes)
// turned into paths this system opens. Letter case is never changed.
#include <QString>

namespace arquivos {

// Turns every '\' into '/' and folds repeated separators (a leading "//" stays).
QString normalizarCaminho(const QString& caminho);

// Joins a folder and a name with one separator, whichever separators each side uses.
// An empty folder gives the name alone.
QString juntarCaminho(const QString& pasta, const QString& nome);
QString juntarCaminho(const QString& pasta, const QString& nome1, const QString& nome2);

// Folder of the running program (where the settings file lives). Tests point it elsewhere.
QString pastaPrograma();
void definirPastaPrograma(const QString& pasta); // empty text puts the real one back

} // namespace arquivos

#pragma once
// Column widths of the list views taken from what the columns show, at the view's own
// fonts, so that a header or a value is not cut whatever font the desktop gives.
#include <QStringList>

class QAbstractItemView;

namespace ui {

// Twips the column needs to show its header and each of the texts whole, with the room the
// style leaves around a header and a cell; never less than minimoTwips. Rounded up, so that
// the column is never a pixel short.
int twipsParaColuna(const QAbstractItemView* vista, int coluna, const QStringList& textos, int minimoTwips = 0);

// The column takes the view's width left over by the others. The view asks for the others'
// widths as they are now and minimoTwips for this one, which so never gets narrower than that.
void esticarColuna(QAbstractItemView* vista, int coluna, int minimoTwips);

} // namespace ui

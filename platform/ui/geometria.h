#pragma once
// Where each window opens: inside the room it gets (the MDI area, or the screen
// without the panels), at the size and place its user left it last time.
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

// The INI file that keeps the windows' places; empty (the default): none is kept.
void definirArquivoGeometrias(const QString& psArquivo);
// Whose places are read and written: each user of the program has his own.
void definirUsuarioGeometrias(std::function<QString()> pfUsuario);

// The place and size the window had when its user closed it last.
std::optional<QRect> geometriaLembrada(const QString& psJanela);
void lembrarGeometria(const QString& psJanela, const QRect& pGeometria);

// The rectangle moved, and shrunk where it must, to lie within the room.
QRect encaixar(const QRect& pJanela, const QRect& pEspaco);

// Moves the widget's layout, with the controls it holds, into a scroll area
// that takes its place: a window taller or wider than its room scrolls. The
// tab order is kept. Nothing happens to a widget without a layout.
void rolarConteudo(QWidget* poJanela);

// Puts what poArea's layout holds into a scroll area that asks for the whole
// content, except the row of action buttons that holds poBotao (or poBotao alone
// when it sits straight in that layout), which stays below the scroll area: on a
// short screen the fields scroll and the buttons stay in view. Without poBotao
// the whole content scrolls. Call it once the area's layout is complete; the
// tab order is kept.
void rolarAcimaDosBotoes(QWidget* poArea, QWidget* poBotao = nullptr);

} // namespace ui

#pragma once
// Checks that a window opened on the test screen shows its texts whole: list columns wide
// enough for their header and values, combos for their longest item, buttons on the screen.
#include <QStringList>
#include <memory>

class QAbstractItemView;
class QMainWindow;
class QWidget;

namespace ui::teste {

// A main window maximised on the test screen whose MDI area receives the child windows
// while it lives.
class AreaMdiMaximizada {
public:
    AreaMdiMaximizada();
    ~AreaMdiMaximizada();

private:
    std::unique_ptr<QMainWindow> janela_;
};

// Every shown column shows its header and its text of the row whole at the view's fonts,
// with the room Qt's item views leave on each side of a text.
void esperarColunasInteiras(const QAbstractItemView* vista, const QStringList& linha);
// Every combo shown in the window has room in its field for each of its items.
void esperarCombosInteiros(const QWidget* janela);
// Every button shown in the window lies within the screen's available area.
void esperarBotoesNaTela(const QWidget* janela);

} // namespace ui::teste

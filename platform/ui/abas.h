#pragma once
// The tab control of the system's forms: tabs keep their numbers while they are
// shown, hidden and enabled at run time; a click reports the tab left.
#include <QTabWidget>

namespace ui {

class Abas : public QTabWidget {
    Q_OBJECT

public:
    explicit Abas(QWidget* pai = nullptr);

    int abaAtual() const { return currentIndex(); }
    void definirAbaAtual(int aba);
    void definirAbaVisivel(int aba, bool visivel);
    bool abaVisivel(int aba) const { return isTabVisible(aba); }
    void definirAbaHabilitada(int aba, bool habilitada);
    bool abaHabilitada(int aba) const { return isTabEnabled(aba); }
    QString tituloAba(int aba) const { return tabText(aba); }
    void definirTituloAba(int aba, const QString& titulo) { setTabText(aba, titulo); }

signals:
    // The current tab changed, by the user or the program.
    void clique(int abaAnterior);

private:
    int anterior_ = -1;
};

// Brings forward the tab pages that hold the control (nested tabs included), so that it can be
// seen and take the focus; a hidden or disabled tab stays where it is.
void trazerAbasDoControle(QWidget* poControle);

} // namespace ui

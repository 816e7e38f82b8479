#pragma once
// The combo box of the system's forms: items with a whole-number datum, a Tag,
// the drop-down signal on which typed-prefix combos refill themselves, a click
// on every change of selection (by the user or by the program), and the last
// key pressed in any combo, so that browsing with the arrows is not a choice.
#include <QComboBox>
#include <functional>

namespace ui {

class Combo : public QComboBox {
    Q_OBJECT

public:
    // editavel: the user may type (typed-prefix combos); otherwise a fixed list.
    explicit Combo(QWidget* pai = nullptr, bool editavel = true);

    // --- items ---
    // Adds an item and answers its index.
    int adicionarItem(const QString& texto, long dado = 0);
    long dadoItem(int indice) const;
    int quantidade() const { return count(); }
    QString textoItem(int indice) const { return itemText(indice); }
    // Empties the list; the text typed in an editable combo stays.
    void limpar();

    // --- selection ---
    // -1 when no item is chosen (typing in an editable combo also leaves none).
    int indice() const { return currentIndex(); }
    // Selects an item (-1: none) and runs the click, as the program choosing would.
    void definirIndice(int indice);
    // Datum of the chosen item; 0 when none is chosen.
    long dadoSelecionado() const;

    QString texto() const { return currentText(); }
    void definirTexto(const QString& texto);

    QString tag() const;
    void definirTag(const QString& valor);
    void definirTag(long valor);

    // Enter typed in the combo runs its click.
    void definirEnterClica(bool enterClica) { enterClica_ = enterClica; }

    // The last key pressed in any combo (a virtual key code; 0 after a drop-down).
    static int ultimaTecla();
    static void definirUltimaTecla(int codigo);
    // True when the last key was the Up or Down arrow: a click then is only browsing.
    static bool navegandoComSetas();
    // Mirrors the last key elsewhere (the shared variable of the common layer).
    static void definirEspelhoUltimaTecla(std::function<void(int)> espelho);

    void showPopup() override;

signals:
    // The list is about to drop down: refill it here.
    void abrindoLista();
    // The choice changed, by the user or the program, or the user chose the
    // same item again from the list.
    void clique();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void aoMudarIndice(int indice);
    void aoAtivar(int indice);
    void aoEditar(const QString& texto);

    bool enterClica_ = false;
    bool mudouDesdeAtivacao_ = false;
    bool silenciar_ = false;
};

} // namespace ui

#pragma once
// The "Todos" / register option pair of the stock report screens with its combo: "Todos"
// empties, untags, greys and disables the combo; the register option enables it and puts the
// focus in it. The combo's click puts the chosen row's id into its tag (and, when asked, moves on).
#include <QGroupBox>
#include <functional>

class QRadioButton;
namespace ui {
class Combo;
}

namespace filtros {

class QuadroRegistro : public QGroupBox {
public:
    // psNome names the controls: "opt" + psNome + "_0"/"_1" and "cmb" + psNome.
    QuadroRegistro(QWidget* poPai, const QString& psTitulo, const QString& psNome, const QString& psRegistro,
                   std::function<void(ui::Combo*)> pfEncher, bool pbTabAoEscolher = true);

    QRadioButton* opt[2] = {nullptr, nullptr};
    ui::Combo* cmb = nullptr;

    void escolher(int piOpcao); // the option's click
    bool porRegistro() const;
    long escolhido() const; // the tag: 0 while nothing is chosen
    void cmb_Click();

private:
    bool tabAoEscolher_;
};

} // namespace filtros

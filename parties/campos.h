#pragma once
// Field checks and list fillers of the party and locality screens: a failing
// check beeps, turns the caption red, writes its text to the status bar, shows it
// in a box to beginners and puts the focus back on the field.
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

namespace ui {
class Combo;
}

namespace pessoas::campos {

// The text of a text box, masked box, combo or multi-line box (trimmed).
QString textoCampo(QWidget* campo);

// Caption of a label without the '&' of its accelerator.
QString legenda(QLabel* rotulo);

// The common failure: beep, red caption, status bar, box at level 1, focus.
void reprovar(QWidget* campo, QLabel* rotulo, const QString& mensagem, bool caixa = true);
void aprovar(QLabel* rotulo);

bool obrigatorio(QWidget* campo, QLabel* rotulo, const QString& nomeCampo = {});
bool tamanho(QWidget* campo, QLabel* rotulo, int maximo);
bool numericoOpcional(QWidget* campo, QLabel* rotulo);
// An item of the combo must be chosen; at level 1 the register button is offered.
bool lista(ui::Combo* combo, QLabel* rotulo, QAbstractButton* cadastro = nullptr);
// A typed-prefix combo whose Tag holds the chosen id.
bool pesquisa(ui::Combo* combo, QLabel* rotulo, QAbstractButton* cadastro = nullptr);
bool cpfCnpj(QWidget* campo, QLabel* rotulo);

// Refills a combo with id/description rows of a table whose description begins
// with the combo's text (all rows when empty, or always when pbTodos); ordered by
// the description. Table and column names are the program's own.
void montarCombo(ui::Combo* combo, const QString& tabela, const QString& colunaID, const QString& colunaDescricao,
                 bool pbTodos = false);
// Leaves only the row of that id in the combo, selected, with the id in its Tag.
void carregarRegistro(ui::Combo* combo, const QString& tabela, const QString& colunaID,
                      const QString& colunaDescricao, long id);
// Parties holding one of the roles whose name begins with the typed text.
void montarComboPessoa(ui::Combo* combo, const QString& classes, bool incluirUnidades, bool fantasia = false);
// Selects the item whose datum is the id; the selection stays otherwise.
void posicionar(ui::Combo* combo, long id);

} // namespace pessoas::campos

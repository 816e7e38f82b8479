#pragma once
// The option pair "Todos" / a register with its typed-prefix combo, as the stock and management
// report screens lay it out: "Todos" empties and greys the combo, the register option enables and
// focuses it; a choice puts the row's id into the combo's tag and moves on.
#include <QString>
#include <QStringList>
#include <functional>

class QGroupBox;
class QHBoxLayout;
class QRadioButton;
class QWidget;

namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

namespace filtros {

struct ParRegistro {
    QGroupBox* moldura = nullptr;
    ui::GrupoOpcoes* opcoes = nullptr; // index 0 "Todos", 1 the register
    ui::Combo* combo = nullptr;

    QRadioButton* opcao(int indice) const;
    // "Todos": the combo emptied, tag "0", greyed and disabled.
    void todos() const;
    bool escolhido() const; // the register option is chosen
    long id() const;        // the combo's tag as a number, 0 when none
    bool consistir() const; // with the register option, a row chosen (gfConsistirCampoPesquisa)
};

// pfPreencher refills the combo on drop-down; piTabs is the number of Tab keys a choice sends.
ParRegistro criarParRegistro(QWidget* poPai, const char* psMoldura, const QString& psTitulo, const char* psOpcao,
                             const QString& psTextoRegistro, const char* psCombo,
                             const std::function<void(ui::Combo*)>& pfPreencher, int piTabs = 1);

// A horizontal row inside a frame of ui::moldura (which comes with a vertical layout).
QHBoxLayout* linhaMoldura(QGroupBox* poMoldura);
// Options 0..n-1 of a group, named psNome_0 and so on, in a row of the frame.
void opcoesEmLinha(ui::GrupoOpcoes* poGrupo, const char* psNome, const QStringList& psTextos, QGroupBox* poMoldura);

// A masked date (or, with pbMes, month) box that selects its text on focus.
ui::CaixaMascara* caixaDataEstoque(QWidget* poPai, const char* psNome, bool pbMes = false);

// The typed-prefix list of product sub-groups.
void gfPreencherSubGrupos(ui::Combo* poCombo);

} // namespace filtros

#pragma once
// Fields and grids the receivables and payables windows share.
#include <QDate>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

namespace contas::telas {

// A "__/__/____" box that selects its whole text when it gets the focus.
ui::CaixaMascara* caixaData(const char* nome, QWidget* pai);
// An amount box shown "###,###,##0.00" when the focus leaves it.
ui::CaixaMascara* caixaValor(const char* nome, QWidget* pai);

// One button of an option array, named <nome>_<indice> (optSenso_0, optSenso_1).
QRadioButton* opcao(ui::GrupoOpcoes* poGrupo, int piIndice, const char* psNome, const QString& psTexto, QWidget* poPai);
// A combo of ids: the Tag holds the id of the item chosen (Enter chooses too).
ui::Combo* comboPesquisa(const char* psNome, QWidget* poPai);
// Empties a combo's list, text and Tag.
void esvaziar(ui::Combo* poCombo);

// The date a box holds; invalid when empty or no date.
QDate dataDe(const QLineEdit* poCaixa);
void mostrarData(ui::CaixaMascara* poCaixa, const QDate& pdtData);
// The amount a box holds in Brazilian notation; 0 when empty or no number.
double valorDe(const QString& psTexto);
double valorDe(const QLineEdit* poCaixa);

// Data rows light green (red 192, green 255, blue 192) and white in turn, from the
// column given to the last.
void pintarLinhasAlternadas(ui::Grade* poGrade, int piAPartirDaColuna = 1);

// The party of a window: the CPF/CNPJ box, its locate button (Enter in the box
// presses it) and the combo whose Tag holds the chosen PessoaID, wide enough for a name of
// kLetrasNomePessoa capitals.
inline constexpr int kLetrasNomePessoa = 40;
struct CampoPessoa {
    QLabel* lblCliente = nullptr;
    QLineEdit* txtCliente = nullptr;
    QPushButton* btnRaioCliente = nullptr;
    ui::Combo* cmbCliente = nullptr;
};

struct RegrasPessoa {
    std::function<QString()> classesLista; // the drop-down's roles ("1,4,6")
    bool incluirEmpresa = false;           // the company and its units
    bool somenteHabilitadas = false;
    std::function<QString()> classesLocalizar; // the locate button's roles
    bool esvaziarAoAbrir = false;              // the drop-down empties the list first
    std::function<void()> aoEscolher;          // after a choice, before the TAB
    std::function<void()> aoLocalizar;         // after a party was located
};

// The controls with their behaviour: the drop-down lists the parties whose name begins
// with the typed text; a choice (not while browsing with the arrows) keeps the id in
// the Tag and writes the CPF/CNPJ, then the focus moves on; the locate button wants a
// filled, numeric box (status-bar messages only) and finds the party by CPF/CNPJ.
CampoPessoa criarCampoPessoa(QWidget* poPai, const QString& psLegenda, RegrasPessoa pRegras);
long pessoaEscolhida(const CampoPessoa& pCampo);
void limparPessoa(const CampoPessoa& pCampo);
void mostrarPessoa(const CampoPessoa& pCampo, long plPessoaId, const QString& psNome, const QString& psCpfCnpj);

} // namespace contas::telas

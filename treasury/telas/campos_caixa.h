#pragma once
// The account fields the cash and bank screens share: a kind (cash box or bank account)
// chosen by two options and a combo whose Tag holds the chosen account's key.
#include "treasury/lancamento_caixa.h"

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
namespace ui {
class Combo;
class GrupoOpcoes;
} // namespace ui

namespace tesouraria::telas {

struct CampoConta {
    ui::GrupoOpcoes* tipo = nullptr; // options 0 cash box, 1 bank account
    QLabel* rotulo = nullptr;
    ui::Combo* conta = nullptr;
    bool somenteCorrentes = false; // bank accounts: current accounts only, no investment accounts
};

// Each drop-down lists the current unit's active cash boxes, or its active current and
// investment accounts, by the kind marked; a choice (not while browsing with the arrows)
// keeps the key in the Tag. Changing the kind empties the account.
void ligarCampoConta(const CampoConta& c, QWidget* pai);

// The kind marked and the account chosen; id 0 when none (tipo Caixa also when no kind is marked).
ContaFinanceira contaEscolhida(const CampoConta& c);
bool tipoMarcado(const CampoConta& c);
// Marks the kind and shows the account by its text (the cash box's description; the bank's
// name, agency and number), its key in the Tag; an account with id 0 leaves the combo empty.
void mostrarConta(const CampoConta& c, const ContaFinanceira& pcConta);

// The document frame (kind and number) and the history frame of the entry screens, added
// to the layout in that order.
struct QuadrosDocumentoHistorico {
    QGroupBox* documento;
    QLabel* rotuloTipo;
    ui::Combo* tipo;
    QLabel* rotuloNumero;
    QLineEdit* numero;
    QGroupBox* historico;
    QLabel* rotuloHistorico; // hidden: the frame's title says it
    QPlainTextEdit* textoHistorico;
};
QuadrosDocumentoHistorico montarQuadrosDocumentoHistorico(QWidget* pai, QBoxLayout* layout, int piTamanhoNumero);

} // namespace tesouraria::telas

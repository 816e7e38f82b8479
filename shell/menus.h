#pragma once
// The main window's menu tree and toolbar as data, and the one click handler that
// every entry and button runs: it sets the entry's mode values, gives a multi-mode
// window its caption (which creates it), sets glTelaID and shows the window.
// Windows are found by name in the registration of platform/ui/janelas.h.
#include <QString>
#include <array>
#include <vector>

namespace menus {

enum class Acao {
    Submenu,
    Separador,
    Janela,      // modeless, brought to the front
    Modal,       // modal, the handler waits
    FrenteCaixa, // the point-of-sale gate, then the window modally
    ListaPrecos, // gsParametro1 "Lista de Preços" while the window opens, then ""
    Saida,       // unloads the main window
    Nenhuma      // an entry without a handler
};

enum class Variavel { glParametro1,
                      glParametro2,
                      glParametro3,
                      gsParametro1,
                      gsParametro2,
                      glTipoOperacao,
                      gbRetorno,
                      glTelaID };

struct ValorModo {
    Variavel variavel;
    long numero;       // whole numbers and yes/no (1 True, 0 False)
    const char* texto; // texts; nullptr for the others
};

// The company activities that show an entry or a button: groups of the digits of
// giTipoEmpresaID (1 industry, 2 commerce, 3 services, 4 counter sale), separated by
// spaces, each group needing one of its digits. "12 3": industry or commerce, and
// services. Empty: every company.
struct Atividades {
    const char* grupos = "";
};
bool atividadesPresentes(const Atividades& pAtividades, int piTipoEmpresaID);

// The invoice style that shows an entry or a button: products and services on separate
// invoices, or on the combined one (Configuracao's combined-invoice flag).
enum class Nota { Qualquer,
                  Separada,
                  Unificada };
bool notaPresente(Nota peNota, bool pbNotaUnificada);

// Who may run an entry: the administrator group alone keeps some enabled.
enum class Uso { Todos,
                 Administrador };

struct EntradaMenu {
    int nivel; // 1 top menu, 2 its entries, 3 and 4 submenu entries
    const char* nome;
    const char* legenda;
    const char* janela; // empty: none
    Acao acao;
    std::vector<ValorModo> valores; // in the order they are set; glTelaID is set after the caption
    Atividades atividades = {};
    Nota nota = Nota::Qualquer;
    Uso uso = Uso::Todos;
};

// Every entry in menu order, top menus included.
const std::vector<EntradaMenu>& entradas();
const EntradaMenu* procurarEntrada(const QString& psNome);

struct BotaoBarra {
    int numero;        // 1 to 24
    const char* chave; // empty for a separator without a key
    const char* dica;
    const char* entrada; // the menu entry it runs; empty: none
    bool separador;
    Atividades atividades = {};
    Nota nota = Nota::Qualquer;
};
const std::array<BotaoBarra, 24>& botoesBarra();
const BotaoBarra* procurarBotao(const QString& psChave);

// Windows that take the entry's caption, and the report window that takes
// "Relatório de " + the caption.
bool janelaRecebeLegenda(const QString& psJanela);
QString legendaJanela(const EntradaMenu& entrada);

} // namespace menus

// The click handler of a menu entry. Entries whose window is not registered do nothing.
void gfExecutarMenu(const QString& psEntrada);
// The toolbar's button click: "btnMenuMovel" shows or hides the floating shortcut box,
// the others run their menu entry, separators and "btnMenu" nothing.
void gfExecutarBotaoBarra(const QString& psChave);
// Whether the entry can run here: its window is registered (entries without a window:
// always; the point-of-sale gate needs its window).
bool gfEntradaDisponivel(const QString& psEntrada);

// The point-of-sale checks: exactly one nature marked for the counter and exactly one
// cash payment condition; otherwise the message and the register to add it.
bool gfConsistirFrenteCaixa();

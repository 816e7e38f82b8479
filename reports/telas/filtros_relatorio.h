#pragma once
// Layout pieces shared by the report screens' filter frames.
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

class QString;

namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

namespace filtros {

// The "Período" frame of the report screens: start and end dates side by side.
struct QuadroPeriodo {
    QGroupBox* fraPeriodo;
    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
};
QuadroPeriodo criarQuadroPeriodo(QWidget* poPai);
// The current month in a period's boxes: the listings of titles and settlements start there
// instead of the whole history, which on a firm's database is years of rows; the user widens it.
void periodoDoMesCorrente(ui::CaixaMascara* poInicial, ui::CaixaMascara* poFinal);

// The titles' reports' first row: the period ("framaDataTransacao") titled `titulo`, and beside
// it the frame of the same title choosing the date it filters: `primeiraData`, "Vencimento" or
// "Lançamento".
struct QuadroDatasTitulo {
    QHBoxLayout* linha;
    QuadroPeriodo periodo;
    QGroupBox* frameFiltro;
    ui::GrupoOpcoes* optFiltro;
};
QuadroDatasTitulo criarQuadroDatasTitulo(QWidget* poPai, const QString& titulo, const QString& primeiraData);

// Option `i` of group `g`, named "<nome>_<i>".
QRadioButton* opcaoNumerada(ui::GrupoOpcoes* g, const char* nome, int i, const QString& texto, QWidget* pai);

// The "&Imprimir" and "&Sair" buttons at the right of the screen's foot.
struct BotoesRelatorio {
    QHBoxLayout* linha;
    QPushButton* btnImprimir;
    QPushButton* btnSair;
};
BotoesRelatorio criarBotoesRelatorio(QWidget* poPai);

// The account frame: a cash box or a bank account, and the account's combo below.
struct QuadroConta {
    QGroupBox* fraConta;
    ui::GrupoOpcoes* optConta;
    QLabel* lblConta;
    ui::Combo* cmbConta;
};
QuadroConta criarQuadroConta(QWidget* poPai, const QString& caixa, const QString& banco);

// Enables an account combo and its search button, coloured as `modelo`, or empties and greys them.
void escolherContas(ui::Combo* combo, QPushButton* pesquisa, QGroupBox* moldura, QWidget* modelo, bool escolher);

// Several accounts chosen in the generic picker: their ids go to the combo's tag under the text
// `varios`. Answers whether any was chosen.
bool pesquisarContas(ui::Combo* combo, const QString& lista, const QString& varios);

} // namespace filtros

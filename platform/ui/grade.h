#pragma once
// The grid of the system's forms, with the flex-grid model they are written
// against: a text matrix whose row 0 is the header row, a hidden key column 0
// (width 0), widths in twips, a current row and column, cell and row colours
// and weights, row data, clicks with the row under the mouse, sorting of the
// data rows and find-and-scroll.
#include <QColor>
#include <QTableView>
#include <QVector>
#include <functional>

#include "platform/ui/modelo_grade.h"
#include "platform/ui/preenchimento.h"

namespace ui {

class Grade : public QTableView {
    Q_OBJECT

public:
    enum class Ordem { TextoCrescente, TextoDecrescente, NumeroCrescente, NumeroDecrescente };

    explicit Grade(QWidget* pai = nullptr);

    // --- shape: rows count the header row when it is fixed ---
    int linhas() const;
    void definirLinhas(int n);
    int colunas() const { return modelo_->colunas(); }
    void definirColunas(int n);
    // 1 (the default): row 0 is the fixed header that stays on top; 0: row 0
    // scrolls with the data.
    int linhasFixas() const { return linhasFixas_; }
    void definirLinhasFixas(int n);
    // Kept for the forms that set it; the system's grids use none.
    int colunasFixas() const { return colunasFixas_; }
    void definirColunasFixas(int n) { colunasFixas_ = n; }

    // --- content ---
    QString textoMatriz(int linha, int coluna) const;
    void definirTextoMatriz(int linha, int coluna, const QString& texto);
    long dadoLinha(int linha) const;
    void definirDadoLinha(int linha, long dado);
    // Empties the text of every cell, header included; rows, columns and
    // formatting stay.
    void limpar();
    // Empties every cell of its text, formatting and row data, header included; rows and
    // columns stay.
    void esvaziar();
    // Adds a row (cells separated by tabs) at the given row, or at the end.
    int adicionarLinha(const QString& celulas = {}, int linha = -1);
    void removerLinha(int linha);

    // --- columns ---
    void definirLarguraColuna(int coluna, int twips); // 0 hides the column
    int larguraColuna(int coluna) const;              // twips
    void definirAlinhamentoColuna(int coluna, Qt::Alignment alinhamento);

    // --- cells and rows ---
    void definirAlinhamentoCelula(int linha, int coluna, Qt::Alignment alinhamento);
    Qt::Alignment alinhamentoCelula(int linha, int coluna) const;
    void definirNegritoCelula(int linha, int coluna, bool negrito);
    bool negritoCelula(int linha, int coluna) const;
    void definirNegritoLinha(int linha, bool negrito);
    void definirCorFundoCelula(int linha, int coluna, const QColor& cor);
    QColor corFundoCelula(int linha, int coluna) const;
    void definirCorTextoCelula(int linha, int coluna, const QColor& cor);
    QColor corTextoCelula(int linha, int coluna) const;
    // Every cell of the row from aPartirDaColuna on.
    void definirCorFundoLinha(int linha, const QColor& cor, int aPartirDaColuna = 0);
    void definirCorTextoLinha(int linha, const QColor& cor, int aPartirDaColuna = 0);

    // --- selection and position ---
    void definirSelecaoPorLinha(bool porLinha);
    int linha() const { return linha_; }
    void definirLinha(int linha);
    int coluna() const { return coluna_; }
    void definirColuna(int coluna);
    // Where the last click or double-click fell (row 0: the header).
    int linhaMouse() const { return linhaMouse_; }
    int colunaMouse() const { return colunaMouse_; }
    int linhaTopo() const;
    void definirLinhaTopo(int linha);
    void definirRedesenho(bool redesenhar) { setUpdatesEnabled(redesenhar); }

    // --- sort and find ---
    // Sorts the data rows (row 1 on; the header row never moves) by one column,
    // keeping equal rows in their order. Numbers read in either notation
    // ("1.234,56" or "1234.56"); a text that is no number counts as 0.
    void ordenar(int coluna, Ordem ordem);
    // First data row from aPartirDe whose cell contains the text, ignoring case; -1 if none.
    int localizar(int coluna, const QString& trecho, int aPartirDe = 1) const;
    // Makes the row current, scrolls it to the top and selects it across all columns.
    void irParaLinha(int linha);

    // Reads a cell's text as a number the way the sort does.
    static double numeroDoTexto(const QString& texto);

    // --- long lists ---
    // Fills the rows primeira .. primeira + quantidade - 1 (already counted) through
    // preencher(linha): the first screenful at once, the rest a block at a time from the event
    // loop, so a long list shows at once and the window answers while it fills; concluido runs
    // after the last row. A read or change of a row not filled yet, a sort, a find or a row
    // added or removed finishes the fill first, so code reading the grid sees every row; a new
    // row count or limpar() drops what is left. The view hears of a run of rows once, when it
    // ends.
    void preencherAosPoucos(int primeira, int quantidade, std::function<void(int)> preencher,
                            std::function<void()> concluido = {});
    void concluirPreenchimento();
    bool preenchendo() const { return preenchimento_.ativo(); }
    // The data rows (row 1 on) from a model of the window's own: quantidade rows counted at once,
    // each row's cells written by preencher(indice, celulas) (indice from 0, one cell a column,
    // as definirTextoMatriz and the colours would leave them) the first time the view shows the
    // row or code reads or changes it, so a list of tens of thousands of rows costs its
    // screenful. A new row count, a row added or removed or a sort first makes the rows it keeps
    // ordinary ones.
    void definirLinhasDoModelo(int quantidade, ModeloGrade::Fonte preencher);
    // Called from a fill's row: whether to move the window's progress display now.
    bool progressoAgora() { return preenchimento_.progressoAgora(); }
    static constexpr int kLinhasPrimeiraTela = PreenchimentoAosPoucos::kLinhasPrimeiraTela;
    static constexpr int kLinhasPorBloco = PreenchimentoAosPoucos::kLinhasPorBloco;

signals:
    // Click and double-click anywhere, the header row included.
    void clique();
    void cliqueDuplo();
    // The current cell moved (keyboard or program).
    void linhaColunaMudou();
    // A click or double-click on a data cell, by its row below the header (the grid's row less
    // the fixed ones).
    void celulaClicada(int linhaTabela, int coluna);
    void celulaClicadaDupla(int linhaTabela, int coluna);

private:
    // The cell, or null out of range; a row not filled yet is filled first. A write through
    // escrita() is followed by mudou(), which tells the view (or the fill's run).
    const ModeloGrade::Celula* lida(int linha, int coluna) const;
    ModeloGrade::Celula* escrita(int linha, int coluna);
    void mudou(int linha, int coluna);
    int linhaTabela(int linha) const { return linha - linhasFixas_; }
    void aoClicarCelula(int linhaTabela, int coluna, bool duplo);
    void aoClicarCabecalho(int coluna, bool duplo);

    ModeloGrade* modelo_;
    int linhasFixas_ = 1;
    int colunasFixas_ = 0;
    int linha_ = 1;
    int coluna_ = 0;
    int linhaMouse_ = -1;
    int colunaMouse_ = -1;
    QVector<int> larguras_;
    bool movendo_ = false;

    void descartarPreenchimento();
    // A fill's run of rows holds the model's notices back and gives one for the rows it
    // touched (a notice per cell costs more than the cell); a change of shape closes it first.
    void abrirLote();
    void fecharLote();
    void contarNoLote(int linha);
    bool lote_ = false;
    bool loteCabecalho_ = false;
    int loteDe_ = 0;
    int loteAte_ = -1;
    PreenchimentoAosPoucos preenchimento_{this};
};

} // namespace ui

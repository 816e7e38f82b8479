#pragma once
// The report-style list with check boxes: one item per row, each with a unique
// text key ("P" followed by the row's id), the tick in the first column, the
// other columns' texts, a tick-all, and sorting by a header click. The rows live
// in a compact model of the list's own (modelolistamarcavel.h).
#include <QTreeView>
#include <functional>

#include "platform/ui/preenchimento.h"

namespace ui {

class ModeloListaMarcavel;

class ListaMarcavel : public QTreeView {
    Q_OBJECT

public:
    explicit ListaMarcavel(QWidget* pai = nullptr);

    // Column headers, widths in twips (0 hides the column) and alignments.
    void definirColunas(const QStringList& titulos);
    void definirLarguraColuna(int coluna, int twips);
    void definirAlinhamentoColuna(int coluna, Qt::Alignment alinhamento);

    // Adds an unticked item; texts[0] is the first column. Answers its index,
    // or -1 when the key is already used. The keys are indexed beside the rows, so
    // filling a list costs the same per item however long it is.
    int adicionarItem(const QString& chave, const QStringList& textos);
    void limpar();
    int quantidade() const;

    // --- long lists ---
    // Adds quantidade items through preencher(n), n from 0, each call adding its item with
    // adicionarItem: the first screenful at once, the rest a block at a time from the event
    // loop, so a long list shows at once and the window answers while it fills; concluido runs
    // after the last. Any read or change through this class's calls (a count, a key, a tick, a
    // sort) finishes the fill first; limpar() drops what is left. A run of items reaches the
    // view at once when it ends; the row's code reads and changes its items meanwhile.
    void preencherAosPoucos(int quantidade, std::function<void(int)> preencher, std::function<void()> concluido = {});
    void concluirPreenchimento();
    bool preenchendo() const { return preenchimento_.ativo(); }
    // Called from a fill's row: whether to move the window's progress display now.
    bool progressoAgora() { return preenchimento_.progressoAgora(); }

    int indiceDaChave(const QString& chave) const; // -1 when none
    QString chave(int indice) const;
    QString texto(int indice, int coluna) const;
    void definirTexto(int indice, int coluna, const QString& texto);
    void definirCorTexto(int indice, int coluna, const QColor& cor);

    bool marcado(int indice) const;
    void definirMarcado(int indice, bool marcado);
    // Ticks or unticks every item.
    void marcarTodos(bool marcado);
    QStringList chavesMarcadas() const;
    int quantidadeMarcados() const;

    // Sorting on a header click: by the column's text, ascending; a second
    // click on the same column reverses it.
    void definirOrdenarPeloCabecalho(bool ordenar);
    void ordenarPorColuna(int coluna, Qt::SortOrder ordem);

    // The current (selected) item, -1 when none; definirAtual(-1) leaves none.
    int indiceAtual() const;
    void definirAtual(int indice);

signals:
    // A tick changed, by the user or the program.
    void itemMarcado(int indice, bool marcado);
    void itemClicado(int indice);
    void itemClicadoDuplo(int indice);

private:
    // Before a read: the rows still to come are added first.
    void completar() const;
    int colunas() const;

    ModeloListaMarcavel* modelo_;
    bool ordenarPeloCabecalho_ = true;
    int colunaOrdenada_ = -1;
    Qt::SortOrder ordem_ = Qt::AscendingOrder;
    PreenchimentoAosPoucos preenchimento_{this};
};

} // namespace ui

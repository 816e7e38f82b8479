#pragma once
// The report-style list with check boxes: one item per row, each with a unique
// text key ("P" followed by the row's id), the tick in the first column, the
// other columns as sub-items, a tick-all, and sorting by a header click.
#include <QHash>
#include <QTreeWidget>
#include <QVector>
#include <functional>

#include "platform/ui/preenchimento.h"

namespace ui {

class ListaMarcavel : public QTreeWidget {
    Q_OBJECT

public:
    explicit ListaMarcavel(QWidget* pai = nullptr);
    ~ListaMarcavel() override;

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
    // sort) finishes the fill first; limpar() or clear() drops what is left. A run of items goes
    // into the tree at once when it ends: the row's code reads and changes its items through
    // these calls, not QTreeWidget's own.
    void preencherAosPoucos(int quantidade, std::function<void(int)> preencher, std::function<void()> concluido = {});
    void concluirPreenchimento();
    bool preenchendo() const { return preenchimento_.ativo(); }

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

signals:
    // A tick changed, by the user or the program.
    void itemMarcado(int indice, bool marcado);
    void itemClicado(int indice);
    void itemClicadoDuplo(int indice);

private:
    void aoMudarItem(QTreeWidgetItem* item, int coluna);
    void esquecerLinhas(const QModelIndex& pai, int primeira, int ultima);
    // Before a read: the rows still to come are added first.
    void completar() const;
    // A fill's run of rows builds its items aside and adds them at once (one insertion for the
    // model, not one per row); its own row code reads and changes them through this class.
    void abrirLote() { lote_ = true; }
    void fecharLote();
    void inserirPendentes();
    QTreeWidgetItem* itemNo(int indice) const;

    QHash<QString, QTreeWidgetItem*> itensPorChave_;
    QVector<QVariant> alinhamentos_; // by column; invalid where none was set

    bool ordenarPeloCabecalho_ = true;
    int colunaOrdenada_ = -1;
    Qt::SortOrder ordem_ = Qt::AscendingOrder;
    bool silenciar_ = false;
    bool lote_ = false;
    QList<QTreeWidgetItem*> pendentes_;
    PreenchimentoAosPoucos preenchimento_{this};
};

} // namespace ui

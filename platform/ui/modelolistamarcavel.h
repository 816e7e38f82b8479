#pragma once
// The rows of the ticked list, kept compactly: a key, the tick and one text per column; a
// text colour only where one was set. The tick is column 0's check box.
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>

namespace ui {

class ModeloListaMarcavel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void definirTitulos(const QStringList& titulos);
    // Every row of the column, and its header, aligned so.
    void definirAlinhamento(int coluna, Qt::Alignment alinhamento);

    // Adds an unticked row and answers its number, or -1 when the key is taken. Texts past the
    // last column are dropped.
    int adicionar(const QString& chave, const QStringList& textos);
    // While a run is open, the rows added wait aside from the views; they are told in one
    // insertion when it closes (or when a sort needs them).
    void abrirLote() { lote_ = true; }
    void fecharLote();
    // Tells the views the rows aside now; the run stays open.
    void mostrarPendentes();
    void limpar();

    // Every row, those still aside included.
    int quantidade() const { return int(linhas_.size()); }
    int indiceDaChave(const QString& chave) const { return indices_.value(chave, -1); }
    QString chave(int linha) const;
    QString texto(int linha, int coluna) const;
    void definirTexto(int linha, int coluna, const QString& texto);
    void definirCorTexto(int linha, int coluna, const QColor& cor);
    bool marcado(int linha) const;
    void definirMarcado(int linha, bool marcado);
    void marcarTodos(bool marcado);
    QStringList chavesMarcadas() const;
    // Stable, by the column's text compared as the locale orders it; a missing text is empty.
    void ordenar(int coluna, Qt::SortOrder ordem);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

signals:
    // A row's tick changed, by the user or the program; adding a row tells none.
    void marcaMudou(int linha, bool marcado);

private:
    struct Linha {
        QString chave;
        QStringList textos; // up to the last column set
        bool marcado = false;
    };

    void avisarCelula(int linha, int coluna, int papel);
    QVariant alinhamento(int coluna) const;

    QList<Linha> linhas_;
    int mostradas_ = 0; // the rows the views know of; the rest wait for the run to close
    bool lote_ = false;
    QHash<QString, int> indices_;
    // By column, one colour per row (invalid where none); empty for a column with none.
    QList<QList<QColor>> cores_;
    QStringList titulos_;
    QList<int> alinhamentos_; // by column; 0 where none was set
};

} // namespace ui

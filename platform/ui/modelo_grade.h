#pragma once
// The grid's cells: every row of the grid (the header row included) in one block of cells,
// row by row, with each row's data. A cell keeps its text and only the formatting set on it.
// The view sees the rows from the first not fixed on; the grid tells the view what changed.
// The data rows may come from a source instead: each row's cells are made the first time they
// are read and held apart from the block, so a long list costs the rows shown.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

class ModeloGrade : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Celula {
        QString texto;
        QColor fundo;            // drawn only when temFundo
        QColor frente;           // drawn only when temFrente
        quint16 alinhamento = 0; // 0: none of its own
        quint8 negrito = 0;      // 0: no font of its own; 1: regular; 2: bold
        bool temFundo = false;
        bool temFrente = false;
    };

    explicit ModeloGrade(QObject* pai = nullptr);

    // --- the grid's side: rows counted from the grid's row 0 ---
    int linhas() const { return linhas_; }
    int colunas() const { return colunas_; }
    int fixas() const { return fixas_; }
    // The view is told of the rows added or removed.
    void definirLinhas(int n);
    void definirColunas(int n);
    // Row 0 in the header (1) or among the data (0); the view is reset.
    void definirFixas(int n);
    void inserirLinha(int linha);
    void removerLinha(int linha);

    Celula& celula(int linha, int coluna)
    {
        if (fonte_ && linha >= fixas_) return linhaDaFonte(linha)[coluna];
        return celulas_[size_t(linha) * size_t(colunas_) + size_t(coluna)];
    }
    const Celula& celula(int linha, int coluna) const { return const_cast<ModeloGrade*>(this)->celula(linha, coluna); }
    long dado(int linha) const { return dados_[size_t(linha)]; }
    void definirDado(int linha, long dado) { dados_[size_t(linha)] = dado; }

    // Puts the rows de..ate (grid rows) in the order given: ordem[i] is the row that goes to de + i.
    void reordenar(int de, const std::vector<int>& ordem);

    // --- data rows from a source ---
    // quantidade data rows after the fixed ones, whose cells preencher(indice, celulas) writes
    // (indice from 0, one cell per column) when one of the row's cells is first read; the view is
    // reset. Any change of shape first turns the rows it keeps into ordinary ones.
    using Fonte = std::function<void(int indice, Celula* celulas)>;
    void definirFonte(int quantidade, Fonte preencher);
    bool temFonte() const { return bool(fonte_); }
    // The source's rows before `manter` (grid rows) become ordinary ones, the others leave.
    void soltarFonte(int manter);

    // Tells the view: cells of grid rows de..ate changed (the header row as a header).
    void avisarLinhas(int de, int ate);
    void avisarCelula(int linha, int coluna);
    void avisarCabecalho();

    // --- the view's side ---
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    QVariant papelDaCelula(const Celula& c, int papel) const;
    Celula* linhaDaFonte(int linha);

    std::vector<Celula> celulas_;
    std::vector<long> dados_;
    int linhas_;
    int colunas_ = 0;
    int fixas_ = 1;
    Fonte fonte_;
    std::vector<std::unique_ptr<Celula[]>> feitas_; // by data row; null until read
};

} // namespace ui

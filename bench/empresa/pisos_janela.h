#pragma once
// The floors of bench_empresa's windows: a window's whole work the plain way. The same rows
// through the raw SQLite API, every text its list shows made by hand, held in a minimal model
// over the texts and shown in a plain QTableView in the window's place until it is painted.
#include <QRect>
#include <QSize>
#include <QString>
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAbstractTableModel;
class QWidget;

namespace empresa {

// What a list shows, as one figure: its rows and the sum of an FNV-1a over each row's texts,
// the hidden key's first.
struct Impressao {
    long linhas = 0;
    std::uint64_t soma = 0;
    void mais(const QString* textos, int quantidade);
    bool operator==(const Impressao&) const = default;
};

// "<o que>: caminho N linhas (H), piso N linhas (H): conferem" or "DIFEREM".
void conferir(const char* o, const Impressao& caminho, const Impressao& piso);

// Where the window shows its list, read from the window after its run, so that the floor's
// view takes the same place, columns and rows.
struct FormaJanela {
    QSize janela{1024, 700};
    QRect lista{8, 120, 1008, 460};
    std::vector<int> larguras; // pixels by column, the key's first, 0 hidden; empty: the view's own
    int alturaLinha = 0;       // 0: the view's own
};

// A floor's window, shown and painted; its texts are read back for the comparison.
class TelaPiso {
public:
    TelaPiso(std::unique_ptr<QAbstractTableModel> modelo, const FormaJanela& forma);
    ~TelaPiso();
    TelaPiso(const TelaPiso&) = delete;
    TelaPiso& operator=(const TelaPiso&) = delete;
    bool pintada() const { return pintada_; }
    Impressao impressao() const;

private:
    std::unique_ptr<QAbstractTableModel> modelo_;
    std::unique_ptr<QWidget> janela_;
    bool pintada_ = false;
};

class PisosJanela {
public:
    explicit PisosJanela(sqlite3* bd) : bd_(bd) {}

    // The receivables manager's open titles.
    std::unique_ptr<TelaPiso> contas(const FormaJanela& forma) const;
    // The price list's national products.
    std::unique_ptr<TelaPiso> produtos(const FormaJanela& forma) const;
    // The party search's companies among the clients, with their roles.
    std::unique_ptr<TelaPiso> pesquisaPessoas(const FormaJanela& forma) const;
    // The party picker's clients.
    std::unique_ptr<TelaPiso> selecaoPessoas(const FormaJanela& forma) const;
    // The NF-e manager's documents of the period (inicio to fim, the end excluded).
    std::unique_ptr<TelaPiso> notas(const FormaJanela& forma, const std::string& inicio, const std::string& fim) const;
    // The stock list's first products with their balance and reservations.
    std::unique_ptr<TelaPiso> estoque(const FormaJanela& forma, int limite) const;

private:
    sqlite3* bd_;
};

} // namespace empresa

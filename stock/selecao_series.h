#pragma once
// What the serial pickers offer and hand back, and the serial list of the serial control.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace estoque {

// One serial offered by a picker, with its production's batch and dates when it has one.
struct SerieOferecida {
    long id = 0;
    bool marcada = false; // already on the current transaction
    QString lote;
    QDate inicio;
    QDate fim;
    qlonglong numero = 0;
};

// The picker of an exit line: serials of the product in the unit that are free or on the
// current transaction (0: none yet), unbound or bound to the sale's party; ordered by number.
QList<SerieOferecida> listarSeriesVenda(long plProduto, long plTransacao, long plPessoa, long plUnidade);

// The picker of a service order's equipment: serials of the product bound to the client in
// the unit, sold or not; ordered by number, then the production's dates.
QList<SerieOferecida> listarSeriesCliente(long plProduto, long plPessoa, long plUnidade);

inline const QString kQuantidadeDiferente =
    QStringLiteral("Total de itens selecionados não pode ser diferente da quantidade vendida.");

// The hand-back of the exit-line picker: ids joined by "," and numbers by "/", in the
// order given.
struct EscolhaSeries {
    QString ids;
    QString numeros;
};
EscolhaSeries juntarEscolha(const QList<SerieOferecida>& marcadas);

// A list of serial ids as handed back ("15,16"): whole positive numbers only, nothing
// else; nullopt for anything else (a list never reaches a statement as text).
std::optional<QList<qlonglong>> lerIdsSeries(const QString& psIds);

// --- the serial list ---

enum class FiltroSeries { Cliente = 1, NumeroSerie = 2, Vendidos = 3, Reservado = 4, Produto = 5 };

struct LinhaListaSeries {
    long id = 0;
    long pessoaId = 0;
    QString pessoa;
    long produtoId = 0;
    QString produto;
    qlonglong numero = 0;
    QDate dataVenda;
};

// The serials bound to a party that pass the filter; when none, every serial that passes
// it, with an empty party name. No unit filter. `valor` is the client or product id, or the
// serial number.
QList<LinhaListaSeries> listarSeries(FiltroSeries f, qlonglong valor);

} // namespace estoque

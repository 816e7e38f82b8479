#pragma once
// External serial numbers (TransacaoProdutoSeEntrada): the maker's serials of the units an
// entry brought in, an own stock adjustment or an entry transaction line, kept as text.
#include <QDate>
#include <QList>
#include <QString>

namespace estoque {

// The entry whose serials are kept: an adjustment (ajusteId > 0) or an entry line.
struct EntradaSeries {
    long ajusteId = 0;
    long linhaEntradaId = 0;
    long produtoId = 0;
    bool ajuste() const { return ajusteId > 0; }
};

struct SerieExterna {
    long id = 0;
    QString descricao;
    long linhaEntradaId = 0;
    long linhaSaidaId = 0;
};

// The entry's serials ordered by their text.
QList<SerieExterna> listarSeriesExternas(const EntradaSeries& e);

// Whether the trimmed text is refused: for an adjustment, a stored row (id) clashes with any
// other row of the table and a new one with a row of the same adjustment; for an entry line,
// a stored row clashes with a row of another entry line and a new one with a row of the same
// line.
bool serieExternaRepetida(const EntradaSeries& e, long plId, const QString& psDescricao);

// Insert (plId 0, with the next key, the unit, the user and the working date) or update of
// the text with the change's user and date. plId receives the key of an insert.
int gravarSerieExterna(const EntradaSeries& e, long& plId, const QString& psDescricao, long plUnidade,
                       qint16 piPermissao);
int excluirSerieExterna(long plId, qint16 piPermissao);

// Leaving with a count of serials that differs from the quantity (rounded) asks first.
bool contagemDiverge(double pdQuantidade, int piSeries);
QString textoDivergencia();

enum class FiltroSeriesExternas { Todos, Vendidos, Estoque };
// A product's external serials of every unit, ordered by their text.
QList<SerieExterna> listarSeriesExternasProduto(long plProduto, FiltroSeriesExternas f);

} // namespace estoque

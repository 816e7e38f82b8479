#pragma once
// External serial numbers (TransacaoProdutoSeEntrada) tied to an exit line: a serial is in
// stock while it has no exit line, and leaves with the line its exit is tied to.
#include <QList>
#include <QString>

namespace transacoes {

struct SerieExterna {
    long id = 0;
    QString descricao;
};

// The serials tied to the exit line, by their number.
QList<SerieExterna> lerSeriesDaLinha(long plTransacaoProdutoId);
// Ties a serial of the product that is still in stock to the line; a serial of another
// product or already gone changes nothing. 0 when written.
int amarrarSerie(long plSerieId, long plProdutoId, long plTransacaoProdutoId, qint16 piPermissao);
// Puts a serial of the line back in stock.
int desamarrarSerie(long plSerieId, long plTransacaoProdutoId, qint16 piPermissao);
// The line's quantity, as a whole number, is the number of serials tied to it.
bool quantidadeConfere(double pdQuantidade, int piSeries);

} // namespace transacoes

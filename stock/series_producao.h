#pragma once
// The serials one production made, as its serial window lists them, and the client a serial
// is bound to.
#include <QList>
#include <QString>

namespace estoque {

struct SerieDaProducao {
    long id = 0;
    long produtoId = 0;
    qlonglong numero = 0;
    QString cliente; // the bound client's name; empty when free
};

// The production's serials in the unit, of one product (0: all of them), by product and id.
QList<SerieDaProducao> listarSeriesDaProducao(long plProducao, long plProduto, long plUnidade);

// Binds the serial to the client through the shared write routine. kSqlExecutado or kSqlErro.
int vincularSerieCliente(long plSerie, long plCliente, qint16 piPermissao);

} // namespace estoque

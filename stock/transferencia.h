#pragma once
// Transfer between operating units: a saved exit of the current unit whose party is another unit
// of the group becomes that unit's entry (header, product lines, payables) in one database
// transaction, written through the transaction core.
#include "common/gravacao.h"

#include <QDate>
#include <QString>

namespace estoque {

// The head office and the operating units (ids below -1) are the group's units.
inline bool unidadeDoGrupo(long plPessoaId) { return plPessoaId == 7 || plPessoaId < -1; }

inline const QString kDestinoForaDoGrupo =
    QStringLiteral("Operação não pode ser realizada, pois o Dest/Rem não é uma unidade do mesmo grupo operacional "
                   "(Matriz/Filial).");
inline const QString kOrigemInexistente = QStringLiteral("Transação de origem não encontrada.");
inline const QString kOrigemNaoESaida = QStringLiteral("Somente uma transação de saída pode ser transferida.");
inline const QString kOrigemTransferida =
    QStringLiteral("Esta transação já foi transferida: a unidade de destino já tem a sua nota fiscal.");

struct PedidoTransferencia {
    long origemId = 0;       // the exit
    long unidadeDestino = 0; // its party
    long centroCustoId = 0;
    long compradorId = 0;
    long naturezaId = 0; // an entry nature
    QDate data;
};

struct ResultadoTransferencia : comum::Resultado {
    long transacaoId = 0; // the entry written
};

// Refused before anything is written: a source that is not an exit of the current unit, whose
// party is not plUnidadeDestino or not a unit of the group, and one already received by that
// unit (its invoice number is on an entry of the sending unit there).
ResultadoTransferencia transferir(const PedidoTransferencia& p, qint16 piPermissao);

// The entry's number as the screen shows it: 42 is "00042".
QString numeroTransferencia(long plTransacaoId);

} // namespace estoque

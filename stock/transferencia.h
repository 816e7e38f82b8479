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
inline const QString kOrigemTransferida = QStringLiteral("Esta transação já foi transferida.");

struct PedidoTransferencia {
    long origemId = 0;       // the exit
    long unidadeDestino = 0; // its party
    long centroCustoId = 0;
    long compradorId = 0;
    long naturezaId = 0; // an entry nature
    QDate data;
};

struct [[nodiscard]] ResultadoTransferencia : comum::Resultado {
    long transacaoId = 0; // the entry written
};

// Refused before anything is written: a source that is not an exit of the current unit, whose
// party is not plUnidadeDestino or not a unit of the group, and one transferred before (an
// entry names it), whether it has an invoice or not. The entry and its payables carry the
// receiving unit as their party, as the exit does.
ResultadoTransferencia transferir(const PedidoTransferencia& p, qint16 piPermissao);

// The entry a transfer made from that exit, or 0.
long entradaDaTransferencia(long plOrigemId);

// The entry's number as the screen shows it: 42 is "00042".
QString numeroTransferencia(long plTransacaoId);

} // namespace estoque

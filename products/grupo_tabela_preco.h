#pragma once
// Price tables as wholes (GrupoTabelaPreco): their names, the deletion of a table with
// all its prices, and the copy of every price of one table into another. Tables belong
// to no operating unit; a table with a negative key is fixed.
#include "common/gravacao.h"
#include "products/checagem.h"

#include <QString>
#include <optional>

namespace produtos {

std::optional<QString> lerNomeTabelaPreco(long plTabelaID);

// Required, at most 30 characters (trimmed).
Checagem consistirNomeTabelaPreco(const QString& psNome);
// Another table (plTabelaID aside, 0 for none) with the same trimmed name.
Checagem verificarDuplicidadeTabelaPreco(long plTabelaID, const QString& psNome);
// Insert (plTabelaID 0: the new key is left there) or rename; a fixed table (negative key)
// is refused with kTabelaPrecoFixa.
comum::Resultado gravarTabelaPreco(long& plTabelaID, const QString& psNome, qint16 piPermissao);

// The prices, then the table, in one transaction. A table that a client's commercial
// profile names as its default is refused with kTabelaPrecoEmUso, a fixed one with
// kTabelaPrecoFixa, and nothing is deleted.
comum::Resultado excluirTabelaPreco(long plTabelaID, qint16 piPermissao);

// Source, then destination: required, at most 30 characters, and two different tables.
Checagem consistirDuplicacaoTabelaPreco(const QString& psOrigem, std::optional<long> plOrigemID,
                                        const QString& psDestino, std::optional<long> plDestinoID);
// Every price of the source added to the destination with fresh keys, in one
// transaction: the copy is whole or nothing is copied. The destination's own rows stay.
comum::Resultado duplicarTabelaPreco(long plOrigemID, long plDestinoID, qint16 piPermissao);

inline const QString kTabelaPrecoEmUso =
    QStringLiteral("Esta tabela de preços é a tabela padrão de clientes e não pode ser excluída.");
inline const QString kTabelaPrecoFixa =
    QStringLiteral("Esta tabela de preços é fixa: não pode ser renomeada nem excluída.");
inline const QString kTabelaDestinoIgual = QStringLiteral("A tabela de destino deve ser diferente da origem.");

} // namespace produtos

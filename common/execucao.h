#pragma once
// The one write routine of the company database, key allocation and the
// insert-with-fresh-key loop that the register and document forms share.
#include <QString>
#include <QVariantList>
#include <functional>

// Results of gfExecutarSQL.
inline constexpr int kSqlExecutado = 0;      // the statement ran
inline constexpr int kSqlChaveDuplicada = 1; // duplicate key: silent, take a fresh key and retry
inline constexpr int kSqlErro = 100;         // refused permission or any other error, after its message

// Runs one INSERT, UPDATE or DELETE on goConexao.
// piPermissao 0: the group may not write here; the refusal is shown and nothing
// reaches the database. pbMensagem: put the success text into the status bar.
// pvParametros are bound to the statement's '?' placeholders.
int gfExecutarSQL(const QString& psSql, qint16 piPermissao, bool pbMensagem,
                  const QVariantList& pvParametros = {});

// Description of the last failure seen by gfExecutarSQL (empty after a success).
QString gfUltimoErroSQL();

// Highest key plus 1 (1 for an empty table). The key column is the table's
// name plus "ID", except for the two tables whose key names were shortened.
long gfPegarProximoID(const QString& psTabela);
// Lowest key minus 1 (-1 for an empty table).
long gfPegarProximoIDNegativo(const QString& psTabela);
// The key column of a table as gfPegarProximoID reads it.
QString gfColunaChave(const QString& psTabela);

// Insert with a fresh key: takes gfPegarProximoID(psTabela), hands it to pfInserir
// (which builds the INSERT with it and answers gfExecutarSQL's result), and tries
// again with a new key while the answer is 1. A duplicate that a new key cannot
// cure (the fresh key is the one just tried: the clash is on another unique
// column) is shown like any other error and answers 100. plChave receives the
// key of the last attempt.
int gfInserirComNovoID(const QString& psTabela, const std::function<int(long plChave)>& pfInserir,
                       long* plChave = nullptr);
// The same with gfPegarProximoIDNegativo (new operating units).
int gfInserirComNovoIDNegativo(const QString& psTabela, const std::function<int(long plChave)>& pfInserir,
                               long* plChave = nullptr);

#pragma once
// The company's operating units: the head office (party 7) and the branches
// (ids below -1). A branch owns a configuration row and the invoice layout rows,
// both started as copies of the head office's; it may be deleted only while no
// other table holds rows of it. None of this needs a screen.
#include "common/gravacao.h"

#include <QString>
#include <QStringList>

namespace pessoas {

// The tables whose rows tie a unit down, in the order they are looked at.
const QStringList& tabelasVinculadasUnidade();

// Whether the table has rows whose UnidadeOperacionalID is the unit's id.
// The table must be one of tabelasVinculadasUnidade().
bool mfExistemRegistrosUnidade(long plUnidadeID, const QString& psTabela);
// The first table holding rows of the unit; empty when there is none.
QString tabelaComRegistrosUnidade(long plUnidadeID);
// An ordinary party (positive id) may always be deleted; a unit only while it
// owns no rows in the tables above.
bool mfPermitirExclusaoUnidade(long plPessoaID);

// The message of a refused delete.
QString mensagemExclusaoUnidadeRecusada();

// CNPJ root: the first 8 characters of the typed number must match those of the
// head office's stored number. Without the head office's row the rule passes.
// psCnpjMatriz receives the head office's number, punctuated.
bool raizCnpjCompativel(const QString& psCnpjDigitado, QString* psCnpjMatriz = nullptr);

// Inside the caller's transaction: the head office's configuration row and its
// invoice layout rows copied to the new unit. The first failure: a refusal the write
// routine told, or rows the unit already holds (the database's text for the error box).
comum::Resultado copiarConfiguracaoMatriz(long plUnidadeID, qint16 piPermissao);
// Inside the caller's transaction: the unit's configuration and layout rows deleted.
int excluirConfiguracaoUnidade(long plUnidadeID, qint16 piPermissao);

} // namespace pessoas

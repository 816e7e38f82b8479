#pragma once
// The import of an invoice layout from another desktop database file: the rows of its
// CoordenadaNota replace every layout row of one operating unit, of all kinds. The file is opened
// read-only and read whole before anything is written; the replacement is one transaction.
#include "common/gravacao.h"

#include <QString>

namespace notas {

// ok: the unit's layout replaced. A failure leaves the layout as it was: mensagem
// kErroImportacao with the cause in `detalhe`, or empty when the write routine told the user
// already (a group without write permission).
comum::Resultado importarLayoutNota(const QString& psArquivo, long plUnidade, qint16 piPermissao);

inline const QString kImportacaoFinalizada = QStringLiteral("Processo de importação finalizado");
inline const QString kErroImportacao = QStringLiteral("Erro no processo de importação, processo não finalizado");
// More rows than any layout holds: not an invoice-layout file.
inline constexpr int kMaximoLinhasImportacao = 20000;

} // namespace notas

#pragma once
// The four legal texts that service invoices print for withheld taxes
// (MensagemRetencao: one row, created by the schema upgrade).
#include <QString>
#include <QtGlobal>
#include <optional>

namespace transacoes {

struct MensagensRetencao {
    QString iss;
    QString inss;
    QString pis; // PIS, COFINS and CSLL
    QString irrf;
};

// The first row; nullopt when the table has none. Null reads as an empty text.
std::optional<MensagensRetencao> lerMensagensRetencao();

// One update of the row (the window never inserts it); texts trimmed, blank as Null.
int gravarMensagensRetencao(const MensagensRetencao& m, qint16 piPermissao);

} // namespace transacoes

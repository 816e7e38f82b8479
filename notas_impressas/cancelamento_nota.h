#pragma once
// The local cancellation of an invoice printed on a form: the invoice found by its number within
// the current unit and the chosen kind (never an NF-e, which the NF-e manager cancels with the
// authority), and the cancellation itself: titles and lines deleted, totals zeroed, the transaction
// cancelled (situation 13) and its invoice rows marked with the reason, all or nothing. An invoice
// whose titles hold a settlement is refused until the settlements are reversed, and one whose
// transaction lies in a closed month is refused.
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <optional>

namespace notas {

struct NotaCancelamento {
    long transacaoID = 0;
    long motivoID = 0; // the stored reason; the program's own reasons have negative ids
    bool cancelado = false;
    // Cancelled already: the flag, or any reason stored (an NF-e cancellation may keep -2).
    bool jaCancelada() const { return cancelado || motivoID != 0; }
    QDate data;
    QString cliente, cnpjCliente, vendedor, cpfVendedor;
    double totalTransacao = 0, totalProdutos = 0, totalIPI = 0, totalICMS = 0, totalServicos = 0;
    double issRetido = 0, issDevido = 0, irrfRetido = 0, pisRetido = 0, inssRetido = 0;
};

// Transaction types whose invoices the kind cancels: products 1 and 4, services 2 and 3, unified 1 to 4.
QString tiposCancelamento(int piTipoNota);

// The invoice typed as psNumero (in the unit's pattern, or with a leading zero to six digits).
std::optional<NotaCancelamento> msMontarNotaFiscal(const QString& psNumero, int piTipoNota);

// The printed invoice number of a transaction the kind may cancel (empty when none).
QString numeroNotaDaTransacao(long plTransacaoID, int piTipoNota);

// The status-bar text of a number that is not there.
QString textoNotaInexistente(const QString& psNumero);

// The title of the transaction that holds a settlement (its document number), empty when none.
QString tituloComBaixaNota(long plTransacaoID);

comum::Resultado msCancelar(long plTransacaoID, long plMotivoID, int piTipoNota, qint16 piPermissao);

} // namespace notas

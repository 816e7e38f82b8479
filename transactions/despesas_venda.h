#pragma once
// Freight, insurance and other charges of a transaction spread over its product lines, so
// that each line (and the NF-e item it becomes) carries its share inside its ICMS and
// ICMS-ST bases.
#include "transactions/documento_venda.h"

#include <QDate>
#include <QList>

namespace transacoes {

// Shares of a total by weight, each to the cent; the last share takes what the rounding
// left. Without weight the whole total goes to the last share.
QList<double> ratearPorValor(double pdTotal, const QList<double>& pesos);

// Where the lines go and how: the destination state and the date of their taxes.
struct DestinoRateio {
    long transacaoId = 0;
    long estadoId = 0;
    QDate data;
    bool calcular = true;  // an exit with computed bases: ICMS and ICMS-ST follow the shares
    long linhaGravada = 0; // the line just written, computed again with its share
    qint16 permissao = 0;
};

// Spreads the header's ValorFrete, ValorSeguro and ValorOutrasDespesas over the product lines
// by their value and, on an exit, computes again the ICMS and ICMS-ST of each line whose share
// changed (and of the line being saved) with its share in both bases, and its DIFAL. Inside
// the caller's database transaction; gfExecutarSQL's result.
int ratearDespesas(const DestinoRateio& pDestino);
// The same for a document's header and the product line being saved (none: nullptr).
int ratearDespesasDocumento(const CabecalhoVenda& c, const ProdutoDocumento* pLinha, qint16 piPermissao);
// The same for a stored transaction, to the state of its address (the transport window).
int ratearDespesasTransacao(long plTransacaoId, qint16 piPermissao);
// Whether the header holds freight, insurance or other charges to the cent. Without them the
// spread writes something only where a line still holds a share.
bool despesasNoCabecalho(long plTransacaoId);

} // namespace transacoes

#pragma once
// The numbers a transaction is known by in the database and the menus: its kind
// (TipoTransacaoID), the operation kind its nature lists are filtered by, the screen whose
// rights the form checks, and the situations of its NF-e. Plain enums, so that they are the
// stored numbers themselves.
#include <QString>

namespace transacoes {

// TipoTransacaoID.
enum TipoTransacao : int {
    kTipoNenhum = 0, // no mode of the form (an entry of services)
    kTipoVenda = 1,
    kTipoVendaServicos = 2,
    kTipoVendaConjugada = 3, // goods and services
    kTipoOutraSaida = 4,
    kTipoCompra = 5,
    kTipoOutraEntrada = 6,
    kTipoDevolucaoSaida = 7,   // listed with the other exits
    kTipoDevolucaoEntrada = 8, // listed with the other entries
};

// The operation kind (Natureza.TipoOperacaoID) each mode lists its natures by.
enum OperacaoVenda : long {
    kOperacaoNenhuma = 0,
    kOperacaoVenda = 1,
    kOperacaoServicos = 2,
    kOperacaoOutraSaida = 4,
    kOperacaoCompra = 5,
    kOperacaoOutraEntrada = 6,
};

// The screens (Tela) of the menus that open the transaction form.
enum TelaVenda : long {
    kTelaNenhuma = 0,
    kTelaVenda = 18,
    kTelaVendaServicos = 143,
    kTelaVendaConjugada = 145,
    kTelaOutraSaida = 146,
    kTelaCompra = 153,
    kTelaOutraEntrada = 154,
};

// NotaFiscal.SituacaoID of an NF-e.
enum SituacaoNFe : long {
    kNFeCancelada = 13, // cancelled at the authority
    kNFeTransmitida = 18,
    kNFeAutorizada = 19,
    kNFeDenegada = 21,
};

// The word that says why an NF-e in that situation may be neither replaced nor deleted;
// empty for a situation that allows both.
inline QString palavraSituacaoNFe(long plSituacao)
{
    switch (plSituacao) {
    case kNFeTransmitida: return QStringLiteral("transmitida");
    case kNFeAutorizada: return QStringLiteral("autorizada");
    case kNFeDenegada: return QStringLiteral("denegada");
    default: return {};
    }
}

} // namespace transacoes

#pragma once
// Delivery lists (TransacaoRomaneio, one per transaction delivered): their listing by period,
// situation and recipient in the current unit, the deletion of an open one, the change of one
// list's own data, the route text its delivery note prints and the listing's work rows.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace transacoes {

// Situations of a delivery list.
inline constexpr long kRomaneioAberto = 29, kRomaneioBloqueado = 30, kRomaneioLiberado = 31, kRomaneioRealizado = 32;

inline const QString kRomaneioNaoAberto = QStringLiteral("Somente romaneios em aberto podem ser excluídos.");

struct FiltroRomaneio {
    long situacaoId = 0; // 0: every situation
    long pessoaId = 0;   // 0: every recipient
    QDate inicio, fim;   // invalid: no bound
};

struct LinhaRomaneio {
    long transacaoRomaneioId = 0;
    long transacaoId = 0;
    long situacaoId = 0;
    QString situacao;
    QDate data;
    QString numeroColeta;
    QString destinatario;
    QString numeroNota; // empty without an invoice
};

// Newest first. Only the lists of the current unit's transactions: another unit's recipients
// and deliveries are not this unit's to see.
QList<LinhaRomaneio> lerRomaneios(const FiltroRomaneio& f);

// Deletes the list while it is still open (the situation is checked again at the write).
comum::Resultado msExcluirRomaneio(long plTransacaoRomaneioId, qint16 piPermissao);

// The districts of the route in their order: "[1] - Centro, [2] - Setor Bueno".
QString textoRoteiro(long plRoteiroId);

// A list's own data as the register screen saves it.
struct DadosRomaneio {
    long transacaoRomaneioId = 0;
    long situacaoId = kRomaneioAberto;
    QDate data;
    QString motorista;
    QString numeroColeta;
    QString numeroReconhecimento;
    long roteiroId = 0; // 0: the stored route stays
    QDate dataEntrega;  // invalid: none
    QString observacao;
};

// A change of a "Realizado" list needs an administrator's release unless the user is one.
bool romaneioPedeLiberacao(long plTransacaoRomaneioId);

// The update. plAdministrador is the administrator who released a "Realizado" list; it is
// stamped in the same statement, so that a change not made leaves no release behind.
comum::Resultado msAlterarRomaneio(const DadosRomaneio& d, qint16 piPermissao, long plAdministrador = 0);

// The listing's work rows of this workstation (RelatorioDiversos), in the listing's order.
comum::Resultado montarRelatorioRomaneios(const FiltroRomaneio& f, qint16 piPermissao);

// One list as its register screen shows it, with its transaction, recipient and carrier.
struct FichaRomaneio {
    long transacaoRomaneioId = 0;
    long transacaoId = 0;
    long situacaoId = 0;
    long roteiroId = 0; // 0: none
    QDate data, dataTransacao, dataSaida, dataEntrega;
    bool notaManual = false;
    QString numeroNota; // the typed number of a manual invoice, else the invoice's; empty without one
    long pessoaId = 0;
    QString cpfCnpj, nome, ieRg, contato; // the recipient's; the document punctuated, the name in upper case
    QString transportadoraCpfCnpj, transportadoraNome; // empty without a carrier
    QString motorista, numeroColeta, numeroReconhecimento, observacao;
    QString placa, ufPlaca, quantidade, especie, marca, numeroVolume, pesoBruto, pesoLiquido;
};
// The list of a transaction of the current unit; nullopt when there is none.
std::optional<FichaRomaneio> lerFichaRomaneio(long plTransacaoRomaneioId);

// The goods its delivery note lists: the transaction's product lines.
struct ProdutoRomaneio {
    QString codigo, descricao, unidade;
    double quantidade = 0;
};
QList<ProdutoRomaneio> lerProdutosRomaneio(long plTransacaoId);

} // namespace transacoes

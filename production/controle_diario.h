#pragma once
// The daily control sheet of a customer's production order: the order with its client, cost
// centre and production control, the control's appointments with what they consumed and the
// exit transactions that bill them, and the reversal of that billing. The reversal deletes the
// billing's transactions whole (with the transaction form's own deletion) and frees the
// appointments and consumption rows in one database transaction; it refuses transactions whose
// NF-e the authority knows, whose titles were settled, or that also bill appointments not chosen.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace industrializacao {

QString textoOrdemInexistente(const QString& psNumero);
inline const QString ksConfirmaGeracaoNota =
    QStringLiteral("Confirma a geração da nota fiscal com os apontamentos selecionados ?");
QString textoConfirmaEstorno();
QString textoEstornoComNFe(long plTransacaoId, const QString& psSituacao);
QString textoEstornoComBaixas(long plTransacaoId);
QString textoEstornoParcial(long plTransacaoId, const QList<long>& plOutros);

struct OrdemDiaria {
    long ordemId = 0;
    QDate emissao;
    long clienteId = 0;
    QString cpfCnpj; // punctuated by the person's kind
    QString nome;
    long centroCustoId = 0;
    QString centroCusto;
    QString numeroPedido;
    long controleId = 0;
    long situacaoId = 0;
    QString situacao;
    QDate inicio, termino;
};
// The order of the current unit with its client, cost centre and production control; nothing
// when any of them is missing.
std::optional<OrdemDiaria> lerOrdemDiaria(long plOrdemId);

struct ApontamentoDiario {
    long id = 0;
    QDate data;
    QString referencia; // code, "/" and the variant's code in capitals
    QString produto;    // description and the variant's, in capitals
    double produzida = 0;
    double propria = 0;                         // own material consumed
    double terceiro = 0;                        // the customer's goods consumed
    std::optional<long> saidaS, saidaV, saidaR; // empty: never billed; 0: billed without that exit
};
// The control's appointments whose product and variant the order makes, by production date.
QList<ApontamentoDiario> apontamentosDiarios(const OrdemDiaria& o);

// The billing of the appointments reversed; nothing to reverse is a success that writes nothing.
comum::Resultado estornarApontamentos(const QList<long>& plApontamentos, qint16 piPermissao);

} // namespace industrializacao

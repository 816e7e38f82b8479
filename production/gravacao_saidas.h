#pragma once
// The billing of a customer's processing job: the appointments chosen on the daily sheet become
// exit transactions of the transaction form's kind (labour on the products made, the own material
// sold, the customer's goods returned), written with the form's own header, line, totals and
// installment routines in one database transaction, and linked back to the appointments and to
// the consumption rows they bill. An appointment or a consumption row already billed is refused.
#include "common/gravacao.h"
#include "transactions/documento_venda.h"

#include <QDate>
#include <QList>
#include <QString>

namespace industrializacao {

inline const QString ksNadaAFaturar = QStringLiteral("Não há itens a faturar nos apontamentos selecionados.");
QString textoApontamentoJaFaturado(long plApontamentoId);
QString textoApontamentoDeOutroCliente(long plApontamentoId);
QString textoSemSituacaoTributaria(const QString& psDescricao);
QString textoEntradaDeOutroCliente(long plApontamentoId, const QString& psNotaEntrada);

// What a billed line shows and writes: the product with its variant, quantity, unit value, total.
struct ItemFaturar {
    long produtoId = 0;
    long gradeId = 0;    // 0 without a grid variant
    QString referencia;  // code, "/" and the variant's code when there is one
    QString descricao;   // description and the variant's description
    QString notaEntrada; // the customer's invoice of the returned goods
    double quantidade = 0;
    double valorUnitario = 0;
    double total = 0;     // unit value times quantity, unrounded
    QList<long> consumos; // the consumption rows the line bills (resale and return)
    long entradaId = 0;   // the entry line a return draws from
};

// The refusal of a line below zero.
QString textoLinhaNegativa(const ItemFaturar& pItem);

// The lines each kind writes, in writing order: labour per product, variant and order price;
// own material per appointment, product, variant and price; one return per consumption row of
// the customer's goods, the customer's invoice number descending as text.
QList<ItemFaturar> itensMaoObra(const QList<long>& plApontamentos);
QList<ItemFaturar> itensRevenda(const QList<long>& plApontamentos);
QList<ItemFaturar> itensDevolucao(const QList<long>& plApontamentos);
// The preview rows: resale summed over the appointments, returns per product, variant, entry
// price and invoice.
QList<ItemFaturar> agruparParaGrade(const QList<ItemFaturar>& plItens);

// What the lines of one kind add up to as the billing writes them: each line's quantity and unit
// value at their stored decimals, its total rounded to cents.
double totalFaturado(const QList<ItemFaturar>& plItens, bool pbDevolucao);

// The quantity a line carries: the stored quantity's decimals, so that quantity times unit value
// (at the stored unit value's decimals too) is the line's total and the stock counts what the
// invoice says.
double quantidadeDaLinha(double pdQuantidade);

struct FaturamentoSaidas {
    QList<long> apontamentos;
    long clienteId = 0;
    long centroCustoId = 0;
    QString numeroPedido;
    QDate emissao;
    long tipoLancamentoId = 0;
    long condicaoPagamentoId = 0;
    long vendedorId = 0;
    long modalidadeFreteId = 0;
    transacoes::EnderecoDocumento endereco; // the client's commercial address as edited
    long naturezaMaoObra = 0, naturezaRevenda = 0, naturezaDevolucao = 0;
    QString obsMaoObra, obsRevenda, obsDevolucao;
    bool notaUnica = false; // every line on one invoice
};

struct [[nodiscard]] ResultadoSaidas : comum::Resultado {
    long maoObra = 0, revenda = 0, devolucao = 0; // the transactions written; 0 for none
};

// The whole billing, all of it or nothing. On success "Gravação efetuada com êxito.".
ResultadoSaidas gerarSaidas(const FaturamentoSaidas& f, qint16 piPermissao);

// The totals the total routines wrote on a header, as the generation screen shows them.
struct TotaisSaida {
    double produtos = 0, icms = 0, ipi = 0, servicos = 0, inss = 0, pisCofins = 0, irrf = 0, issPagar = 0,
           issRetido = 0, total = 0;
};
TotaisSaida totaisDaSaida(long plTransacaoId);

// The appointment list as the daily sheet hands it over ("12,15").
QList<long> listaDeApontamentos(const QString& psLista);

} // namespace industrializacao

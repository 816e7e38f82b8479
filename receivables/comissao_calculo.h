#pragma once
// The commission engine: for the sales of a period it stores base, applied rate and commission
// on the transaction, on each product and service line and on each of its titles. The rate
// comes from the company's mode (Configuracao.OrigemPercentualComissao): 1 typed on the sale,
// 2 of each product and service, 3 of the seller, 4 of the value band that holds the seller's
// sales of the 31 days before the sale. A transaction whose processing already has a settled
// commission payable is closed and never recomputed.
//
// Only sales, service sales and combined sales earn commission; other exits, purchase returns
// and cancelled sales never do, here nor in the manager and the payables (filtroVendasComissao).
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <functional>

namespace contas {

inline constexpr int kComissaoPorVenda = 1;
inline constexpr int kComissaoPorProdutoServico = 2;
inline constexpr int kComissaoPorVendedor = 3;
inline constexpr int kComissaoPorFaixa = 4;

// Payment origin (Configuracao.OrigemPagamentoComissao).
inline constexpr int kPagamentoPorVenda = 1;
inline constexpr int kPagamentoPorRecebimento = 2;

// The transactions that earn commission, as a condition on the alias psAlias of Transacao.
QString filtroVendasComissao(const QString& psAlias = QStringLiteral("Transacao"));

// Mode 1 to 4; 0 when the company row is missing.
int gfPegarOrigemPercentualComissao();
// 1 or 2; 0 when the company row is missing.
int gfPegarOrigemPagamentoComissao();
// "Por Venda", "Por Produto/Serviço", "Por Vendedor", "Por tabela de Vendas"; empty for others.
QString textoModoComissao(int piModo);
// "Por Data da Venda", "Por Data de Recebimento".
QString textoOrigemPagamento(int piOrigem);

// True when no settled title (6) carries the processing number.
bool gfVerificarProcessamentoAberto(long plProcessamentoId);
// Closed: taken by a processing one of whose payables was paid.
bool comissaoFechada(long plTransacaoId);

double gfPegarPercentualComissaoVendedor(long plVendedorId);
// The band's percentage for the seller's sales from D - 31 to D - 1 days; 0 in a gap.
double gfPegarPercentualComissaoFaixaPeriodo(long plVendedorId, const QDate& pdtVenda);

// One transaction in each mode; each answers whether every statement ran.
bool gfCalcularComissaoVenda(long plTransacaoId);
bool gfCalcularComissaoProdutoServico(long plTransacaoId);
bool gfCalcularComissaoVendedor(long plTransacaoId);
bool gfCalcularComissaoFaixa(long plTransacaoId);

inline const QString ksConfirmaRecalculo = QStringLiteral("Confirma o recalculo das comissões no período ?");

// What the progress shows of the transaction about to be computed.
struct ProgressoComissao {
    int feitos = 0;
    int total = 0;
    long transacaoId = 0;
    QDate data;
    QString cliente;
    QString vendedor;
    double valorTotal = 0;
};
// Called before each transaction; false stops the run.
using AcompanharComissao = std::function<bool(const ProgressoComissao&)>;

struct ResumoComissao {
    comum::Resultado resultado;
    int calculadas = 0;
    int fechadas = 0; // skipped: their commission was paid
    bool interrompido = false;
};

// The sales of the current unit dated in the period, recomputed in the company's mode and
// marked "A", in one transaction: a failure or a stop leaves every figure as it was.
ResumoComissao calcularComissaoPeriodo(const QDate& pdtInicio, const QDate& pdtFim,
                                       const AcompanharComissao& pfAcompanhar = {});

} // namespace contas

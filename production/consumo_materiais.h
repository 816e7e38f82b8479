#pragma once
// What an appointment consumed: the customer's goods (TerControleProdutoTerceiro, drawn from the
// entry lines the order allotted, each capped by what the line still holds) and the own materials
// (TerControleProdutoProprio, pro-rated with no cap), both from the order's unit needs times the
// quantity made, with 5 decimals.
//
// Rows the exit generation billed carry:
// - TerControleProdutoTerceiro: TerControleProducaoApontamentoID, ProdutoID, ProdutoGradeID (Null
//   without a variant), TransacaoProdutoEntradaID (the entry line drawn from), QuantidadeTerceiro and
//   TransacaoProdutoSaidaID = the TransacaoProdutoID of the return line that gave the goods back;
// - TerControleProdutoProprio: TerControleProducaoApontamentoID, ProdutoID, ProdutoGradeID,
//   QuantidadeProprio and TransacaoProdutoSaidaID = the TransacaoProdutoID of the resale line.
// TransacaoProdutoSaidaID is Null until billed. Once the appointment is billed (TransacaoSaidaS, V or R
// not Null) its rows are neither rebuilt, corrected nor deleted here, so the links stay as written.
#include "common/gravacao.h"

#include <QList>
#include <QString>
#include <functional>

namespace industrializacao {

// One allotment of the product made: the customer's product drawn from one entry line.
struct LinhaNecessidade {
    long produtoId = 0, gradeId = 0; // the customer's product and variant (0: none)
    long entradaId = 0;              // TransacaoProduto of the entry
    double alocado = 0;              // U: allotted to the order line
    double produzir = 0;             // M: quantity the order line makes
    QString codigo{}, descricao{};
};

struct Retirada {
    long produtoId = 0, gradeId = 0, entradaId = 0;
    double quantidade = 0; // 5 decimals
};
// A need no further entry line of the same product and variant covered.
struct Falta {
    long produtoId = 0, gradeId = 0;
    QString codigo{}, descricao{};
    double quantidade = 0;
};
struct ConsumoCalculado {
    QList<Retirada> retiradas;
    QList<Falta> faltas;
};

// Any of the appointment's three exit links set (0 included: billed without that kind of exit).
bool apontamentoFaturado(long plApontamentoId);
inline const QString ksApontamentoFaturadoConsumo =
    QStringLiteral("Este apontamento já foi faturado: o consumo de materiais não pode mais ser alterado.");

// The need per unit made (U / M); an order line that makes nothing needs nothing.
double necessidadeUnitaria(double pdQuantidade, double pdProduzir);

// Draws the need of each line (unit need × Q) from its entry line, in the order given (sorted by
// product and variant); what a line cannot give passes on to the next line of the same product and
// variant. pfSaldo answers an entry line's balance before this appointment; what this calculation
// already took from a line counts against it.
ConsumoCalculado calcularConsumoTerceiros(const QList<LinhaNecessidade>& plLinhas, double pdQuantidade,
                                          const std::function<double(long plEntradaId)>& pfSaldo);

// The allotments of the product made (and variant when > 0) in the order, by product, variant and
// allotment.
QList<LinhaNecessidade> necessidadesTerceiros(long plOrdemId, long plProdutoId, long plGradeId);

// Rewrites both kinds of consumption of the appointment for quantity Q, inside the caller's
// transaction. A need the customer's goods do not cover refuses the whole save, naming each product.
comum::Resultado reconstruirConsumo(long plApontamentoId, long plOrdemId, long plProdutoId, long plGradeId,
                                    double pdQuantidade, qint16 piPermissao);

// The rows of the appointment as the sheet's grids show them.
struct ConsumoTerceiro {
    long id = 0, produtoId = 0, gradeId = 0, entradaId = 0;
    QString codigo{}, descricao{}, gradeDescricao{}, notaFiscal{};
    double quantidade = 0;
};
QList<ConsumoTerceiro> consumoTerceiros(long plApontamentoId);
struct ConsumoProprio {
    long id = 0, produtoId = 0, gradeId = 0;
    QString codigo{}, descricao{}, gradeDescricao{};
    double quantidade = 0;
};
QList<ConsumoProprio> consumoProprios(long plApontamentoId);

// What the entry line of a customer-goods row could give it if the row took nothing.
double disponivelParaConsumo(long plConsumoId);
// A hand correction of one row, refused on a billed appointment; the customer's goods are capped by
// disponivelParaConsumo (the three-line box).
comum::Resultado corrigirConsumoTerceiro(long plConsumoId, double pdQuantidade, qint16 piPermissao);
comum::Resultado excluirConsumoTerceiro(long plConsumoId, qint16 piPermissao);
comum::Resultado corrigirConsumoProprio(long plConsumoId, double pdQuantidade, qint16 piPermissao);
comum::Resultado excluirConsumoProprio(long plConsumoId, qint16 piPermissao);

// "Estoque Disponível inferior ao necessário." and the three aligned lines.
QString textoEstouroEstoque(double pdDisponivel, double pdNecessario);

} // namespace industrializacao

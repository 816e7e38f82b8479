#pragma once
// Item entry on the transaction form: what choosing a product brings into the line,
// the discount and unit value, the product's other currencies, and the parts of the
// line check that read the database or compute the line's taxes.
#include "calc/precos.h"
#include "transactions/perguntas_venda.h"
#include "transactions/venda.h"

#include <QList>
#include <QString>

namespace transacoes {

// Where the product was chosen: from the list, by its typed code, or among the compatible
// products (price straight into the unit value, no discount).
enum class OrigemProduto { Lista,
                           Codigo,
                           Compativel };

enum class EscolhaProduto {
    Escolhida,
    GradeAbandonada, // the variant search was left without a choice
    SemEstoque       // an exit of a product without stock, blocked by the company
};

// The product's price, rates, base reductions and margin for a line under that header: an
// exit to another state than the unit's takes that state's (interstate) ICMS rate. The drafts
// price and tax their lines through it too, so an order becomes the sale typed by hand.
DadosProdutoLinha lerDadosProdutoCabecalho(const CabecalhoVenda& c, bool pbSaida, long plEstadoUnidade,
                                           long plProdutoId);

// The product's rates, base reductions and margin into the line (the ICMS rate only when the
// state gave one).
void aplicarTributosProduto(ProdutoDocumento& l, const DadosProdutoLinha& d);

// The computed bases and taxes of a line for the transaction (0 for none) and the party's
// state: bases, ICMS-ST and margin, and the ICMS and IPI values when they are empty.
void calcularImpostosComputados(ProdutoDocumento& l, long plTransacaoId, long plEstadoId);

// Fills v.linha from the product: code, price, rates, base reductions, margin, variant,
// complementary text, the client's discount (exits), stock, cost centre and the header's
// nature. A transaction of the other party's invoice loads no price and no rates.
EscolhaProduto escolherProduto(Venda& v, long plProdutoId, OrigemProduto origem, const PerguntasVenda& p);

// The stock block of exits: the company refuses to sell what is below zero.
bool estoqueBloqueado(const Venda& v);

// Unit value after a discount, and the discount a unit value below the price gives.
double valorComDesconto(double pdPreco, double pdDesconto);
double descontoDoValor(double pdPreco, double pdValorUnitario);

// Where a writer of product lines values them by its own rule instead of the sale's.
struct RegraValorLinha {
    // The special discount is the list-price goods less the goods sold rounded once to the
    // cent (a draft), not the difference of the two goods values each at the cent.
    bool descontoArredondadoNoFim = false;
    // The line's value carries its ICMS-ST (a draft's line is what the client pays for it).
    bool valorComICMSST = false;
};
inline constexpr RegraValorLinha kValorLinhaPrevia{true, true};

// The special discount of the line: what the list price adds over the price sold at, when the
// company prints it; never negative. The price sold at already holds it.
double descontoEspecialLinha(const ProdutoDocumento& l, RegraValorLinha r = {});
// The line's value: unit value x quantity to the cent (before a sale's free-zone relief).
double valorTotalLinha(const ProdutoDocumento& l, RegraValorLinha r = {});

// The header's nature as the line's.
void apontarNaturezaPrincipal(Venda& v);
QString textoNatureza(long plNaturezaId);

struct MoedaProduto {
    long moedaId = 0;
    QString descricao;
};
QList<MoedaProduto> lerMoedasProduto(long plProdutoId);

struct ValorMoeda {
    bool encontrado = false;
    QString simbolo;
    double valorUnitario = 0; // exits only
    double cotacao = 0;       // the latest exchange rate; 0 without one
    QDate dataCotacao;
};
ValorMoeda lerValorOutraMoeda(long plSenso, long plProdutoId, long plMoedaId);

// The line already stands on the transaction: the same product (and variant when one is
// chosen), not counting the loaded line itself.
bool produtoDuplicado(const Venda& v);

// --- the line check's database steps, in the order the form runs them ---
// A new line beyond the invoice's item limit; the limit in plMaximo.
bool limiteItensAtingido(const Venda& v, long& plMaximo);
// The CFOP's first digit agrees with where the party is (inside the state, another state,
// abroad); any other first character is not compared.
bool cfopConfereComUF(const Venda& v);
// Computes what the line carries besides the typed values: with computed bases (exits)
// the bases, ICMS-ST and the empty ICMS and IPI values, with typed bases the ICMS and IPI
// values from the typed bases; on an exit with serials, the serial choice first (false,
// silently, when it was left empty).
// pbEscolherSeries false: no serial is asked for (a kit's lines).
bool completarImpostosLinha(Venda& v, const PerguntasVenda& p, bool pbEscolherSeries = true);
// The line nature's tax ids and the product's ICMS situation for the party's state; a
// product without one gets the taxed default after the warning.
void definirTributacaoLinha(Venda& v);

} // namespace transacoes

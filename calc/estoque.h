#pragma once
// Own stock of a product in the current operating unit, derived from its movements:
// transaction lines, own production and stock adjustments, less reservations on request.
//
// The current stock (no start date) starts from the month snapshot of the unit's last
// closed month (SaldoProduto) and adds the movements dated after that month, so its cost
// follows the open months only. A product without a snapshot of that month (created after
// the closing, or a unit that never closed) counts its whole history.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

// Components of a stock balance, as the month snapshot stores them.
struct ComponentesEstoque {
    double saidas = 0;
    double entradas = 0;
    double produzidos = 0;
    double gastos = 0;
    double acertados = 0;
    double reservados = 0;
};

// Balance = entries - exits + produced - consumed + adjusted (- reserved with pbDeduzirReservado).
// pdtInicio invalid: the current stock (see above); the components are then those of the open
// months and the balance adds the snapshot. A valid pdtInicio counts movements on or after it.
// plProducaoExcluir > 0 leaves that production's materials out of the consumed quantity.
// The screens' form with the label that shows the value is in calc/telas/estoque_rotulo.h.
double gfCalcularEstoqueProduto(long plProdutoId, const QDate& pdtInicio, long plProducaoExcluir,
                                bool pbDeduzirReservado, double& pdSaidas, double& pdEntradas, double& pdProduzidos,
                                double& pdGastos, double& pdAcertados, double& pdReservados);

// The current stock alone (no start date, nothing excluded).
double gfCalcularEstoqueAtual(long plProdutoId, bool pbDeduzirReservado = false);

// Month closing: the balance at the close of the month after pdtUltimoMesFechado, that is the
// snapshot of that month plus the month's movements; pcComponentes receives the month's
// movements. Without a snapshot of pdtUltimoMesFechado (first closing) every movement before
// the end of the month counts, so the stored balance is always the whole stock.
double gfCalcularEstoqueProdutoFechamento(long plProdutoId, const QDate& pdtUltimoMesFechado,
                                          ComponentesEstoque& pcComponentes);

// Stock on the evening of pdtData, from the whole history. plPessoaId != 0 limits transactions
// to that party and productions to that supplier; plGradeId > 0 limits transaction and
// production rows to that grid; plTransacaoId > 0 limits transaction rows to that transaction.
// Adjustments take no filter. Only yielded rows with ProdutoAProduzir = 0 count as produced.
double gfCalcularEstoqueAteData(long plProdutoId, const QDate& pdtData, long plPessoaId = 0, long plGradeId = 0,
                                long plTransacaoId = 0);

namespace calc {
// A product's month-closing figures: the month's components and the balance at its close.
struct EstoqueFechamento {
    ComponentesEstoque componentes;
    double saldo = 0;
};
// gfCalcularEstoqueProdutoFechamento of every product that controls its stock, by its key, from a
// few statements over the month's movements for those with a snapshot of pdtUltimoMesFechado
// and over the whole history for the others. Reservations are left out (no snapshot stores
// them). Products that do not control their stock have no entry: they close at 0.
QHash<long, EstoqueFechamento> estoquesFechamento(const QDate& pdtUltimoMesFechado);

// gfCalcularEstoqueAteData(produto, pdtData) of every product that controls its stock, by its key,
// from one statement over the movements up to the evening of pdtData: for a report over every
// product. Products that do not control their stock have no entry (their stock is 0).
QHash<long, double> estoquesAteData(const QDate& pdtData);

// Where a stock value stands against the product's minimum and maximum; above the
// maximum wins over below the minimum.
enum class NivelEstoque { Normal, AbaixoMinimo, AcimaMaximo };
NivelEstoque nivelEstoque(long plProdutoId, double pdValor);

// A statement as the stock routines send it through goConexao.
struct ConsultaEstoque {
    QString sql;
    QVariantList parametros;
};
// The statements of the current stock of the product in the unit, as gfCalcularEstoqueAtual
// sends them: the snapshot lookup of the last closed month (when the unit has one) and the
// sums of the movements it counts. For reading their plans.
QList<ConsultaEstoque> consultasEstoqueAtual(long plProdutoId, long plUnidadeId);
// estoquesFechamento's figures as one SELECT, a row for every product (those that do not control
// their stock at 0), unrounded: ProdutoID, Descricao, Comprados, Vendidos, Produzidos, Gastos,
// Acertados and Saldo, for a set-based snapshot.
ConsultaEstoque consultaEstoquesFechamento(const QDate& pdtUltimoMesFechado);
} // namespace calc

#pragma once
// Product line loading: price (product, reseller or price table), IPI and ICMS rates, the
// customer's base discounts and the ICMS-ST margin; customer discount and price-table readers.
#include <QString>
#include <QList>
#include <optional>

// What gfPegarDadosProduto puts into a product line, computed without the screen.
struct DadosProdutoLinha {
    bool produtoExiste = false;
    QString codigo;
    QString descricao;
    double preco = 0;
    double aliquotaIPI = 0;
    double descontoBaseIPI = 0;             // the IPI field's Tag
    double descontoBaseICMS = 0;            // the ICMS field's Tag
    double margem = 0;                      // the margin holder's Tag
    bool temGrade = false;                  // the variant picker must be opened
    bool pedeDescricaoComplementar = false; // the complementary-text form must be opened
    bool naturezaPermiteICMS = true;        // false on an export nature
    std::optional<double> aliquotaICMS;     // set when the state was found and the state id is not 0
    // Rates from the product's table, and the table has no row for the state: the rate is 0.
    bool aliquotaProdutoAusente = false;
};

// pbSaidaInterestadual: an exit to another state (plEstadoId) takes that state's rates, which
// are the interstate ones from the company's state, in place of the company's own.
DadosProdutoLinha lerDadosProdutoLinha(bool pbAliquotaPorCliente, long plProdutoId, long plClienteId,
                                       long plTransacaoId, long plGrupoTabelaPrecoId, long plEstadoId,
                                       bool pbSaidaInterestadual = false);

// The customer's sales discount: the per-product row wins over the default.
double gfPegarDescontoCliente(long plProdutoId, long plClienteId);
// Base discounts: here the customer's default wins over the per-product row.
double gfPegarDescontoBaseIPICliente(long plClienteId, long plProdutoId);
double gfPegarDescontoBaseICMSCliente(long plClienteId, long plProdutoId);

// True unless the transaction's nature is an export (code beginning with "7"); the flag
// receives CalculaIcmsST. False, flag untouched, without transaction or nature.
bool gfVerificarNaturezaICMSTransacao(long plTransacaoId, bool& pbCalculaICMSST);

// ValorVenda of a price-table group: kind 1 product, 2 service; 0 for any other kind (the table
// has no column for industrialised products).
double gfPegarPrecoTabela(long plId, int piTipo, long plGrupoTabelaPrecoId);

// Products for a product combo: id and description, typed prefix as a bound pattern.
struct ProdutoCombo {
    long produtoId;
    QString descricao;
};
QList<ProdutoCombo> listarProdutosCombo(const QString& psTexto, bool pbSomenteComposicao, bool pbSomenteSaida,
                                        long plGrupoTabelaPrecoId);

#pragma once
// What the product and service lookups list. None of them filters by operating unit.
#include <QList>
#include <QString>

namespace produtos {

// One row of the product or service list.
struct LinhaItemLista {
    long id = 0;
    QString codigo;
    QString descricao;
    double valor = 0;
    bool nacional = false;  // products
    bool importado = false; // products
    double iss = 0;         // services
    double irrf = 0;        // services
};

// Products marked national and/or imported as asked (neither: none), by description.
QList<LinhaItemLista> listarProdutosPorOrigem(bool pbNacional, bool pbImportado);
// Every service, by description.
QList<LinhaItemLista> listarServicosLista();

struct LinhaProdutoCompativel {
    long id = 0; // ProdutoCompatibilidadeID
    QString descricao;
    QString codigo;
};
// The products for which the given one is registered as a compatible replacement.
QList<LinhaProdutoCompativel> listarProdutosSubstituidosPor(long plProdutoID);

struct LinhaProdutoSaida {
    long id = 0;
    QString descricao;
    QString codigo;
    QString codigoBarra;
};
// The products offered in exits, by description.
QList<LinhaProdutoSaida> listarProdutosSaida();

} // namespace produtos

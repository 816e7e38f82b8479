#pragma once
// Batch deletion of products: each ticked product goes with its currency prices, ICMS
// rates, own bill of materials, own compatible products and price worksheet, in a
// transaction of its own. A product that a transaction line, a draft, a price table, a
// sale kit or another product's bill of materials or compatibilities still uses is
// kept whole and named in the result; so is one the database refuses to delete.
#include <QList>
#include <QString>
#include <functional>

namespace produtos {

struct ProdutoMantido {
    long produtoID = 0;
    QString codigo;
    QString motivo; // "usado em Venda/Compra (TransacaoProduto)", or the database's text
};

struct ResultadoExclusaoLote {
    int excluidos = 0;
    QList<ProdutoMantido> mantidos;
};

// Where the product is still used, by the first use found; empty when nowhere.
QString usoDoProduto(long plProdutoID);

ResultadoExclusaoLote excluirProdutosLote(const QList<long>& plProdutos, qint16 piPermissao,
                                          const std::function<void(int, int)>& pfProgresso = {});

} // namespace produtos

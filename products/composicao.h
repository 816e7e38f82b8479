#pragma once
// The two lists that hang from a product: its bill of materials (ProdutoComposicao,
// the components that make one unit, with the quantity used and a loss mark) and the
// products compatible with it (ProdutoCompatibilidade). Row editors' loads, checks,
// saves and deletes; rows of every operating unit are listed.
#include "common/gravacao.h"
#include "products/checagem.h"

#include <QList>
#include <QString>
#include <optional>

namespace produtos {

// The bill-of-materials entry as typed.
struct ItemComposicao {
    long id = 0; // 0: a new row
    std::optional<long> componenteID;
    QString quantidade;
    bool perda = false;
};

// A row loaded back, with its component's code and description.
struct ComposicaoLida {
    ItemComposicao item;
    QString codigo;
    QString descricao;
    QString unidade;
};

struct LinhaComposicao {
    long id = 0;
    QString descricao;
    double quantidade = 0;
    QString unidade;
};

QList<LinhaComposicao> listarComposicao(long plProdutoID);
std::optional<ComposicaoLida> lerComposicao(long plId);

Checagem consistirComposicao(const ItemComposicao& i);
// The same component listed twice for the product (the loaded row aside).
Checagem verificarDuplicidadeComposicao(long plProdutoID, const ItemComposicao& i);
// The component is the product itself, or holds it somewhere down its own bill of
// materials: the product would be made of itself.
Checagem verificarCicloComposicao(long plProdutoID, const ItemComposicao& i);
// Insert (id 0: the new key is left in id) or update, in one transaction that
// refuses a cycle with kComposicaoCircular and a quantity below zero with
// kQuantidadeComposicaoNegativa.
comum::Resultado gravarComposicao(long plProdutoID, ItemComposicao& i, qint16 piPermissao);
int excluirComposicao(long plId, qint16 piPermissao);

// The compatible-products entry.
struct ItemCompatibilidade {
    long id = 0; // 0: a new row
    std::optional<long> compativelID;
};

struct CompatibilidadeLida {
    ItemCompatibilidade item;
    QString codigo;
    QString descricao;
};

struct LinhaCompatibilidade {
    long id = 0;
    QString descricao;
};

QList<LinhaCompatibilidade> listarCompatibilidade(long plProdutoID);
std::optional<CompatibilidadeLida> lerCompatibilidade(long plId);
Checagem consistirCompatibilidade(const ItemCompatibilidade& i);
Checagem verificarDuplicidadeCompatibilidade(long plProdutoID, const ItemCompatibilidade& i);
int gravarCompatibilidade(long plProdutoID, ItemCompatibilidade& i, qint16 piPermissao);
int excluirCompatibilidade(long plId, qint16 piPermissao);

// A component used below zero would put goods back into stock each time the product is made.
inline const QString kQuantidadeComposicaoNegativa =
    QStringLiteral("Quantidade Utilizada não pode ser menor do que zero.");
inline const QString kComposicaoCircular =
    QStringLiteral("Um produto não pode ser componente de si mesmo, nem por meio de outro item da lista técnica.");

} // namespace produtos

#pragma once
// Sale kits (PacoteVenda) and their items (PacoteVendaItem, a product and its quantity): the
// kit names, the contents, and the list the transaction form picks a kit from. Kits belong to
// no operating unit; a kit with a negative key is fixed.
#include "common/gravacao.h"
#include "products/checagem.h"

#include <QList>
#include <QString>
#include <optional>

namespace produtos {

std::optional<QString> lerNomePacote(long plPacoteID);
// Required, at most 30 characters (trimmed).
Checagem consistirNomePacote(const QString& psNome);
// Another kit (plPacoteID aside, 0 for none) with the same trimmed name.
Checagem verificarDuplicidadePacote(long plPacoteID, const QString& psNome);
// Insert (plPacoteID 0: the new key is left there) or rename.
int gravarPacote(long& plPacoteID, const QString& psNome, qint16 piPermissao);
// The kit row only: while the kit holds items the database refuses it, and the write says so.
int excluirPacote(long plPacoteID, qint16 piPermissao);

struct ItemPacote {
    long pacoteItemId = 0;
    long produtoId = 0;
    QString codigo;
    QString descricao;
    double quantidade = 0;
};
// The kit's items with their products, by the product's description.
QList<ItemPacote> lerItensPacote(long plPacoteID);
double quantidadeTotalPacote(const QList<ItemPacote>& itens);
// A product for the entry, by key, or by its exact trimmed code when the key is 0.
std::optional<ItemPacote> lerProdutoPacote(long plProdutoID, const QString& psCodigo);

// The kit must be chosen, the product named (at most 100 characters) and the quantity a number
// above zero: each item becomes a sale line, and a line needs a quantity.
Checagem consistirItemPacote(long plPacoteID, const QString& psProduto, const QString& psQuantidade);
// A new item (plItemID 0) whose product the kit already holds.
Checagem verificarItemDuplicado(long plPacoteID, long plItemID, long plProdutoID);
// A new item is inserted with a fresh key; an item under edit gets its quantity only. A quantity
// of zero or below is refused (kSqlErro) and nothing is written.
int gravarItemPacote(long plPacoteID, long& plItemID, long plProdutoID, double pdQuantidade, qint16 piPermissao);
int excluirItemPacote(long plItemID, qint16 piPermissao);

// One kit of the lookup: only kits with items, with the sum of their quantities.
struct PacoteLista {
    long pacoteId = 0;
    QString descricao;
    double quantidade = 0;
};
QList<PacoteLista> lerPacotesComItens();

inline const QString kQuantidadePacoteNaoPositiva = QStringLiteral("O campo \"Quantidade\" deve ser maior que zero.");

} // namespace produtos

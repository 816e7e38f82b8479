#pragma once
// The grid variants of a product (ProdutoGrade): rows that share the product's record
// with a complementary reference, a complementary description unique within the
// product and a sale value of their own. The editor's load, checks and writes, and the
// list the variant picker shows, valued by a price table or by the variants' own values.
#include "products/checagem.h"

#include <QList>
#include <QString>
#include <optional>

namespace produtos {

struct Variante {
    long id = 0; // 0: a new variant
    QString codigo;
    QString descricao;
    QString valor;
};

struct LinhaVariante {
    long id = 0;
    QString codigo;
    QString codigoBarra;
    QString descricao;
    double valor = 0;
};

// The product's variants ordered by reference, then description, with their own values.
QList<LinhaVariante> listarVariantes(long plProdutoID);
// The same valued by a price table (plTabelaID above 0): then only the variants that
// table prices are listed, at its price.
QList<LinhaVariante> listarVariantesPesquisa(long plProdutoID, long plTabelaID);
std::optional<Variante> lerVariante(long plId);

Checagem consistirVariante(const Variante& v);
// Another variant of the same product with the same trimmed description.
Checagem verificarDuplicidadeVariante(long plProdutoID, const Variante& v);
// Insert (id 0: the new key is left in id) or update.
int gravarVariante(long plProdutoID, Variante& v, qint16 piPermissao);
// A variant that a document line or a production row uses is refused by the database.
int excluirVariante(long plId, qint16 piPermissao);

} // namespace produtos

#pragma once
// The prices of one price table (TabelaPreco): a sale value per product, optionally per
// grid variant, and per service. The editor's lists, item loads, checks and writes.
// Uniqueness is the editor's: one row per service; a variant's row clashes with the
// same variant's, a row of the whole product with any row of the product.
#include "products/checagem.h"

#include <QList>
#include <QString>
#include <optional>

namespace produtos {

struct LinhaPrecoProduto {
    long id = 0;
    long produtoID = 0;
    QString codigo;
    QString descricao;
    QString variante; // the variant's description in upper case; empty for the whole product
    double valor = 0;
    long varianteID = 0;
};

struct LinhaPrecoServico {
    long id = 0;
    long servicoID = 0;
    QString codigo;
    QString descricao;
    double valor = 0;
    long unidadeID = 0;
    QString unidade;
};

// The table's product rows ordered by the product's code; its service rows, ordered by
// the service's code, of services with a valid unit.
QList<LinhaPrecoProduto> listarPrecosProdutos(long plTabelaID);
QList<LinhaPrecoServico> listarPrecosServicos(long plTabelaID);

// An item to price: by key, or by its trimmed code when the key is 0.
struct ItemPreco {
    long id = 0;
    QString codigo;
    QString descricao;
    double valor = 0;      // its own sale value
    QString unidade;       // services: the unit's description
    bool temGrade = false; // products: the variant must be asked for
};
std::optional<ItemPreco> lerProdutoPreco(long plProdutoID, const QString& psCodigo);
std::optional<ItemPreco> lerServicoPreco(long plServicoID, const QString& psCodigo);

// The section's entry as typed.
struct PrecoTabela {
    long id = 0; // the row under edit; 0: a new row
    std::optional<long> tabelaID;
    std::optional<long> itemID;     // product or service
    std::optional<long> varianteID; // products only
    QString item;                   // the item combo's text
    QString valor;
};

enum class Secao { Produtos = 1,
                   Servicos = 2 };

Checagem consistirPreco(Secao s, const PrecoTabela& p);
Checagem verificarDuplicidadePreco(Secao s, const PrecoTabela& p);
// Insert (id 0) or update of the row; the table of a stored row is not changed, and a row
// of another table than p.tabelaID is not touched: a new row of p.tabelaID is inserted.
int gravarPreco(Secao s, PrecoTabela& p, qint16 piPermissao);
int excluirPreco(long plId, qint16 piPermissao);

} // namespace produtos

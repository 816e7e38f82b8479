#pragma once
// Foreign-currency prices of a product (ProdutoMoeda): the row editor's load, checks,
// saves and delete. A product with currencies has exactly one default: the first one
// saved becomes it, marking another moves it, and the mark can be neither taken off
// nor deleted while other currencies exist. Each save is one transaction.
#include "common/gravacao.h"
#include "products/checagem.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace produtos {

struct MoedaProduto {
    long id = 0; // 0: a new row
    std::optional<long> moedaID;
    QString moeda; // the currency's description, as loaded
    QString quantidade;
    bool padrao = false;        // the box as the user left it
    bool padraoGravado = false; // the loaded row's stored mark
};

// One line of the grid, with the currency's latest quotation (value 0: none).
struct LinhaMoedaProduto {
    long id = 0;
    QString moeda;
    double quantidade = 0;
    QDate dataCotacao;
    double cotacao = 0;
    bool padrao = false;
    double valorEmReais() const { return quantidade * cotacao; }
};

QList<LinhaMoedaProduto> listarMoedasProduto(long plProdutoID);
std::optional<MoedaProduto> lerMoedaProduto(long plId);
// Whether the product has a default currency; whether the row is the default.
bool verificarMoedaPadrao(long plProdutoID);
bool verificarMoedaSelecionadaPadrao(long plId);

Checagem consistirMoedaProduto(const MoedaProduto& m);
// Another row of the product for the same currency.
Checagem verificarDuplicidadeMoeda(long plProdutoID, const MoedaProduto& m);
// Insert (id 0) or update with the default-mark rules; unticking the default row is
// refused with kMoedaPadraoDesmarcada (for the error box) and writes nothing.
comum::Resultado gravarMoedaProduto(long plProdutoID, MoedaProduto& m, qint16 piPermissao);
// The row is the default and the product has other currencies: it may not be deleted.
bool moedaPadraoComOutras(long plProdutoID, long plId);
// The default currency is refused with kMoedaPadraoExcluida while others exist.
comum::Resultado excluirMoedaProduto(long plProdutoID, long plId, qint16 piPermissao);

inline const QString kMoedaPadraoExcluida = QStringLiteral("Esta moeda é a padrão, defina outra antes de excluí-la.");
inline const QString kMoedaPadraoDesmarcada = QStringLiteral("Esta moeda é a padrão, defina outra antes de desmarcá-la.");

} // namespace produtos

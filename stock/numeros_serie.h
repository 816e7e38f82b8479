#pragma once
// Serial numbers of products (ProdutoSerie): their generation, consecutive per product and
// operating unit, and the single serial that the serial control keeps by hand.
//
// A serial number is unique per product and operating unit (a unique index). Generation
// reads the highest number and inserts the new ones inside one write transaction, and
// starts again, a bounded number of times, when another workstation got there first.
#include "common/gravacao.h"
#include "platform/db/conexao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace estoque {

inline constexpr int kTentativasNumeracao = 5;

// What one generation asks for. The count is the whole part of the quantity.
struct PedidoSeries {
    long produtoId = 0;
    long producaoId = 0; // 0: serials not born in a production
    long unidadeId = 0;
    double quantidade = 0;
};

// The numbers inserted, in order; empty when the count is below 1. Runs on `c` in a
// transaction of its own; a database failure no retry cures reaches the caller as
// db::ErroBD. `aposLerUltimo` (tests) runs inside the transaction once the highest
// number is read, before the inserts.
QList<qlonglong> gerarNumerosSerie(db::Conexao& c, const PedidoSeries& p,
                                   const std::function<void(int tentativa)>& aposLerUltimo = {});

// The same on goConexao for a screen: the write permission is checked first and a
// failure is shown as the shared write routine shows it. kSqlExecutado or kSqlErro.
int gfGerarNumerosSerie(const PedidoSeries& p, qint16 piPermissao, QList<qlonglong>* pNumeros = nullptr);

// One serial as the serial control shows it.
struct SerieProduto {
    long id = 0; // 0: a new serial
    long produtoId = 0;
    QString produto; // the product's description
    long pessoaId = 0;
    QString pessoa;
    qlonglong numero = 0;
    QDate dataVenda; // null: not sold
    QString observacao;
    long unidadeId = 0;
    long transacaoId = 0;
};

// The serial with that id in the unit.
std::optional<SerieProduto> lerSerie(long plId, long plUnidade);

// Another serial of the product with the number: for a stored serial any other id in any
// unit; for a new one any serial of the unit.
bool serieRepetida(const SerieProduto& s, long plUnidade);

// Insert (id 0, with the next key, in the unit) or update. An update keeps the serial's
// own unit and leaves its sale to the sale; a serial a sale or a service order uses keeps its
// product (kSerieEmUsoProduto in a warning box, nothing written).
int gravarSerie(SerieProduto& s, long plUnidade, qint16 piPermissao);
inline const QString kSerieEmUsoProduto =
    QStringLiteral("Número de série utilizado em uma transação ou ordem de serviço, o produto não pode ser alterado.");

inline const QString kSerieEmTransacao =
    QStringLiteral("Número de série utilizado em uma transação, exclusão não permitida.");
// Refused with kSerieEmTransacao (for the status bar and the warning box) when a
// transaction line or a service order's equipment uses the serial.
comum::Resultado excluirSerie(long plId, qint16 piPermissao);

// Takes the serial back to stock: no sale, no client, no sale date, in one transaction.
// A failure answers "Erro na gravação do registro.".
comum::Resultado estornarSerie(long plId, qint16 piPermissao);

} // namespace estoque

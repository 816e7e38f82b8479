#pragma once
// Client discounts per product: the price discount (DescontoClienteProduto) and the
// ICMS and IPI base reductions (DescontoClienteProdutoBaseICMS / ...BaseIPI), one row
// per client and product in each table. The table comes from the opener by name and
// is accepted only when it is one of the three.
#include "common/gravacao.h"
#include "products/checagem.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace produtos {

struct TabelaDesconto {
    QString tabela;
    QString chave;  // its key column
    QString titulo; // the window's caption
};

// One of the three tables by its name (letter case ignored); nothing for any other.
std::optional<TabelaDesconto> tabelaDesconto(const QString& psNome);
inline const QString kTabelaDescontoPreco = QStringLiteral("DescontoClienteProduto");

struct LinhaDesconto {
    long id = 0;
    long produtoID = 0;
    QString codigo;
    QString descricao;
    double percentual = 0;
};

// The client's rows, ordered by the product's reference.
QList<LinhaDesconto> listarDescontosCliente(const TabelaDesconto& t, long plClienteID);
std::optional<LinhaDesconto> lerDescontoCliente(const TabelaDesconto& t, long plId);
// Another row of the client for the product (plExceto: the row under edit).
bool descontoExistente(const TabelaDesconto& t, long plClienteID, long plProdutoID, long plExceto = 0);

struct DescontoCliente {
    long id = 0; // 0: a new row
    long produtoID = 0;
    QString percentual;
};

// Product chosen, percentage filled and numeric; then no other row for the product.
Checagem consistirDescontoCliente(const TabelaDesconto& t, long plClienteID, const DescontoCliente& d);
// Updates the percentage of the row under edit, or inserts a row with a fresh key.
comum::Resultado gravarDescontoCliente(const TabelaDesconto& t, long plClienteID, DescontoCliente& d,
                                       qint16 piPermissao);
comum::Resultado excluirDescontoCliente(const TabelaDesconto& t, long plId, qint16 piPermissao);

// The batch window: one price discount for each ticked product that has none yet.
struct ResultadoDescontoLote {
    int inseridos = 0;
    QList<long> jaPossuem; // skipped: the client has a discount for them
    QList<long> falharam;  // refused by the database
};
// "Produto  12 já possui desconto lançado."
QString mensagemDescontoExistente(long plProdutoID);
ResultadoDescontoLote gravarDescontosLote(long plClienteID, const QList<long>& plProdutos,
                                          const QString& psPercentual, qint16 piPermissao,
                                          const std::function<void(int, int)>& pfProgresso = {});

} // namespace produtos

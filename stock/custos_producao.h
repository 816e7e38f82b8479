#pragma once
// The cost and expense items of production (CustoProducao) and their value per month
// (CustoProducaoValorMesAno). Descriptions are unique over every unit; an item has at most one
// value per month.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace estoque {

inline const QString kMesRepetidoCusto = QStringLiteral("Atividade já existe no banco de dados central.");

struct CustoProducao {
    long id = 0; // 0 for a new item
    QString descricao;
    long unidadeMedidaId = 0;
};

std::optional<CustoProducao> carregarCustoProducao(long plId);
// Another item (not plExceto) has the trimmed description.
bool descricaoCustoRepetida(const QString& psDescricao, long plExceto);
// Insert (next key, the current unit) or update; refused with the duplicate message.
comum::Resultado gravarCustoProducao(CustoProducao& c, qint16 piPermissao);
comum::Resultado excluirCustoProducao(long plId, qint16 piPermissao);

struct ValorCustoProducao {
    long id = 0; // 0 for a new value
    long custoId = 0;
    QDate mesAno; // the first day of the month
    double valor = 0;
};

// The item's values, newest month first.
QList<ValorCustoProducao> valoresCustoProducao(long plCustoId);
std::optional<ValorCustoProducao> carregarValorCustoProducao(long plId);
bool mesCustoRepetido(long plCustoId, const QDate& pdtMes, long plExceto);
// Insert or update, the month as its first day and the value with 2 decimals; a second value
// of the item for the month is refused with kMesRepetidoCusto, a value below zero with the
// field named.
comum::Resultado gravarValorCustoProducao(ValorCustoProducao& v, qint16 piPermissao);
comum::Resultado excluirValorCustoProducao(long plId, qint16 piPermissao);

} // namespace estoque

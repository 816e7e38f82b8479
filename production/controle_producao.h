#pragma once
// The production control of a customer's order (TerControleProducao, at most one per order) and
// its appointments: the situation follows the end date (15 in progress, 16 finished), and a
// control or an appointment that exit transactions billed is not deleted under them.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace industrializacao {

inline const QString ksControleFaturado =
    QStringLiteral("Este Controle de Produção já tem apontamentos faturados: exclua antes as notas fiscais geradas.");
inline const QString ksApontamentoFaturado =
    QStringLiteral("Este apontamento já foi faturado: exclua antes as notas fiscais geradas.");

struct ControleProducao {
    long id = 0; // 0: the order has no control yet
    long ordemId = 0;
    QDate inicio{};
    QDate termino{}; // invalid while in progress
    long situacaoId = 0;
    QString observacao{};
};
// The control of the order (any unit; the first found).
std::optional<ControleProducao> lerControle(long plOrdemId);
// Inserts (into c.id) or updates; the situation is set from the end date.
comum::Resultado gravarControle(ControleProducao& c, qint16 piPermissao);
// Consumption rows, appointments and the control in one transaction; refused once billed.
comum::Resultado excluirControle(long plControleId, qint16 piPermissao);

struct Apontamento {
    long id = 0;
    QDate data{};
    QString responsavel{};
    double quantidade = 0;
    QString horaInicio{}, horaTermino{}; // "hhmm" as stored
    bool faturado = false;               // any of its three exit links set (0 included)
};
// The control's appointments of the product (and variant when > 0), by production date.
QList<Apontamento> apontamentos(long plControleId, long plProdutoId, long plGradeId);
comum::Resultado excluirApontamento(long plApontamentoId, qint16 piPermissao);
// "hh:mm" of the minutes from start to end ("0815", "1005" give "01:50").
QString duracaoApontamento(const QString& psInicio, const QString& psTermino);

} // namespace industrializacao

#pragma once
// The maintenance history of a serial-numbered item sold to a client: the control rows of the
// services its client's orders executed on that product ("A", written by the technical
// analysis) and the rows entered by hand for the item ("M").
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace pedidos {

struct ItemSerie {
    long serieId = 0;
    long pessoaId = 0;
    QString cliente; // upper case
    long produtoId = 0;
    QString produto; // upper case
    QString numeroSerie;
    QDate dataVenda;
};

// The item with its client and product; nothing for an item without client.
std::optional<ItemSerie> lerItemSerie(long plSerieId);

struct LinhaHistoricoServico {
    long id = 0; // PreviaControleServicoID
    QString codigo;
    QString descricao;
    QString ordemServico;
    QDate dataServico;
    bool daOrdem = false; // "A": tied to a service line of an order
    QString tipo() const { return daOrdem ? QStringLiteral("A") : QStringLiteral("M"); }
};

// The rows of the client's orders on the item's product and the item's own rows, newest
// service date first.
QList<LinhaHistoricoServico> historicoServicos(const ItemSerie& item);

struct ControleServico {
    long id = 0;             // 0 for a new row
    long linhaServicoId = 0; // the order's service line of an "A" row
    long servicoId = 0;
    QString codigo;
    QString descricao;
    QString ordemServico;
    QDate dataServico;
    QDate dataGarantia;
    bool daOrdem() const { return linhaServicoId > 0; }
};

std::optional<ControleServico> lerControleServico(long plId);

// Service, both dates and the order number are required; a warranty before the service date
// is accepted.
comum::Resultado consistirControleServico(const ControleServico& c);
// Inserts a hand-entered row for the item (id 0) or rewrites a row: its order number and dates,
// and its service only when it is not tied to an order; one transaction.
comum::Resultado gravarControleServico(const ItemSerie& item, ControleServico& c, qint16 piPermissao);
// Deletes a hand-entered row; a row of an order is refused.
comum::Resultado excluirControleServico(long plId, qint16 piPermissao);
inline const QString kControleDaOrdem =
    QStringLiteral("Serviço lançado pela Ordem de Serviço não pode ser excluído nesta tela.");

} // namespace pedidos

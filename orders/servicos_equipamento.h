#pragma once
// The services used on a piece of a service order's equipment: service lines of the order's
// draft tied to the equipment, each with its control row (PreviaControleServico) holding the
// service date and the warranty's end, which the item's maintenance history lists.
#include "common/gravacao.h"
#include "orders/analise_tecnica.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace pedidos {

inline constexpr int kDiasGarantiaServico = 90;

struct ServicoEquipamento {
    transacoes::ServicoDocumento linha;
    QString codigo;
    QString descricao;
    QDate dataServico;
    QDate dataGarantia;
    bool comControle = false; // the line has a control row
};

// The service's price, ISS rate for the client, withholdings, unit and cost centre; the working
// date as the service date and 90 days later as the warranty's end. False, the line emptied,
// when the service does not exist.
bool escolherServicoEquipamento(const AnaliseTecnica& a, ServicoEquipamento& s, long plServicoId);

// The draft's service lines of the equipment with the dates of their control rows.
QList<ServicoEquipamento> servicosDoEquipamento(long plPreviaId, long plEquipamentoId);

inline const QString kGarantiaAntesDoServico =
    QStringLiteral("O campo \"Data Serviço\" não pode ser maior que o campo \"Data Garantia\".");

// Inserts the line and its control row, or rewrites the line and the dates of its control
// rows, all in one transaction: a failing statement leaves nothing of the save. ISS and
// withholdings come from the line's value ("HR": hours and minutes).
comum::Resultado gravarServicoEquipamento(const AnaliseTecnica& a, long plEquipamentoId, ServicoEquipamento& s,
                                          qint16 piPermissao);
// The line's control rows and then the line, in one transaction.
comum::Resultado excluirServicoEquipamento(const AnaliseTecnica& a, long plLinhaId, qint16 piPermissao);

} // namespace pedidos

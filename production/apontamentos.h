#pragma once
// One appointment of a production control (TerControleProducaoApontamento): who made how much of a
// product to make, when, against which cost centre. Its save and the consumption it records are one
// transaction; the quantity made is capped by what the control's other appointments leave.
#include "common/gravacao.h"

#include <QDate>
#include <QString>
#include <optional>

namespace industrializacao {

inline const QString ksQuantidadeAcimaProduzir =
    QStringLiteral("Quantidade produzida não deve ser maior do que a produzir.");
inline const QString ksApontamentoFaturadoQuantidade =
    QStringLiteral("Este apontamento já foi faturado: a quantidade produzida não pode mais ser alterada.");

struct DadosApontamento {
    long id = 0; // 0: not saved yet
    long controleId = 0, ordemId = 0;
    long responsavelId = 0, centroCustoId = 0;
    QDate data{};
    QString horaInicio{}, horaTermino{}; // "hhmm"; empty stores Null
    long produtoId = 0, gradeId = 0;     // never change once saved
    double quantidade = 0;               // 2 decimals
    // read only
    QString responsavelNome{}, responsavelCpfCnpj{}, produtoDescricao{}, gradeDescricao{};
    bool faturado = false;
};

std::optional<DadosApontamento> lerApontamento(long plApontamentoId);

// What the control's other appointments of the product and variant leave of the quantity to make.
double quantidadePermitida(long plControleId, long plProdutoId, long plGradeId, double pdProduzir, long plApontamento);

// Inserts (a fresh key into a.id) or updates the appointment. The consumption is rebuilt when the
// appointment is new or its quantity changed; a save that keeps the quantity keeps the consumption
// rows as they stand, hand corrections included. A billed appointment keeps its quantity.
comum::Resultado gravarApontamento(DadosApontamento& a, double pdProduzir, qint16 piPermissao);

} // namespace industrializacao

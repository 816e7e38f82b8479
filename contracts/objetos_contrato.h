#pragma once
// The objects of a contract (ContratoObjeto, work group "Objetos"): each save or removal
// regenerates the installment preview from the objects' sums, and on an approved contract
// rebuilds its open receivables from that preview, all in one transaction.
#include "common/gravacao.h"
#include "contracts/contrato.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace contratos {

inline constexpr int kCaracteristicas = 12;

struct ObjetoContrato {
    long id = 0; // 0: a new object
    long tipoObjetoId = 0;
    QString tipoObjeto;
    long servicoId = 0;
    QString servico;
    QDate instalacao, desinstalacao; // invalid: empty
    QString notaComodato;
    QString sistema;
    std::array<QString, kCaracteristicas> campos;
    double valorUnitario = 0, quantidade = 0, valorTotal = 0;
    double percentualISS = 0, valorISS = 0;
    double valorProporcional = 0;
    QString outrasInformacoes;
};

// Unit value x quantity and its ISS, to the cent.
void calcularTotaisObjeto(ObjetoContrato& o);

// c: the contract as the first tab shows it (number, first due date, count, due-day rule). A
// unit value or quantity below zero is refused, naming its field.
comum::Resultado gravarObjeto(const Contrato& c, ObjetoContrato& o, qint16 piPermissao);
comum::Resultado excluirObjeto(const Contrato& c, long plObjetoId, qint16 piPermissao);

std::optional<ObjetoContrato> mfPegarContratoObjeto(long plObjetoId);

struct LinhaObjeto {
    long id = 0;
    QString tipo;
    QString identificacao; // Campo01
    double valorMensal = 0;
    double proporcional = 0;
};
QList<LinhaObjeto> listarObjetos(long plContratoId);
int mfContarObjetos(long plContratoId);

} // namespace contratos

#pragma once
// RPS (recibos provisórios de serviços) of the city of São Paulo: their numbering per
// operating unit and sequence, the lists of service transactions without and with an
// RPS, the issue, and the print through the work table RelatorioRPS and the report rptRPS.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

namespace fiscal {

enum class TipoRPS { RPS = 1, RPSM = 2, RPSC = 3 };

// 2 when conjugated invoices are on, otherwise 1: the sequence RPS and RPS-M count in.
int gfTipoNumeracaoRPS();
// The next number of the unit's sequence: the highest NumeroRPS among its rows of that
// numbering type and of RPS-C (which shares the sequence), plus 1.
long gfProximoRPS(long plUnidade, int piNumeracao);

struct LinhaRPS {
    long transacaoId = 0;
    long numeroRPS = 0; // 0 under "Não Emitidos"
    QDate data;
    QString nome;
    double total = 0;
};
// "Não Emitidos": the unit's service transactions of the period without an RPS and not
// invoiced by hand, by date. "Emitidos": those with one, by number descending. RPS-M
// takes the sales with services (type 3), the others the service sales (type 2).
QList<LinhaRPS> gfListarRPS(long plUnidade, bool pbEmitidos, bool pbConjugada, const QDate& pdtInicio,
                            const QDate& pdtFim);

// Issues an RPS for each transaction, numbered from plPrimeiro on, in one transaction.
// The number is checked against the sequence inside that transaction, so a number taken
// meanwhile by another workstation refuses the issue; a transaction that got its RPS
// meanwhile is left out.
comum::Resultado gfEmitirRPS(const QList<long>& plTransacoes, TipoRPS peTipo, long plPrimeiro, long plUnidade,
                             qint16 piPermissao);

// The title printed on an RPS of the type.
QString gfTituloRPS(TipoRPS peTipo);

// Fills this workstation's RelatorioRPS rows of the transactions' RPS (values cut to the
// columns' widths) and answers them ordered by number.
comum::Resultado gfMontarLinhasRPS(const QList<long>& plTransacoes, long plUnidade, qint16 piPermissao,
                                   report::Dados& pDados);
// The design rptRPS with the unit's header (name, CNPJ, address, phones, logo).
std::unique_ptr<report::Relatorio> gfCriarRptRPS(long plUnidade);

} // namespace fiscal

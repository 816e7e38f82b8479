#pragma once
// The lookups of contracts and of contract groups of a period, optionally of one party.
#include <QDate>
#include <QList>
#include <QString>

namespace contratos {

struct FiltroHistorico {
    QDate inicio, fim; // invalid: no bound
    long pessoaId = 0; // 0: every party
};

struct LinhaHistorico {
    long id = 0;
    QDate data;
    QString pessoa; // client (contracts) or company (groups)
    QString vendedor;
    QString situacao; // groups only
    double valor = 0; // contracts only
};

// The unit's contracts with a client and a seller, newest first, then by client.
QList<LinhaHistorico> listarHistoricoContratos(const FiltroHistorico& f, long plUnidade);
// Contract groups of every unit, newest first, then by company.
QList<LinhaHistorico> listarHistoricoGrupos(const FiltroHistorico& f);

} // namespace contratos

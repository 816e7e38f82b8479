#pragma once
// The relationship-centre occurrences report: a period on the occurrence date or
// on the return date, optionally one party, newest first. Read straight from the
// business tables; nothing is written.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <memory>

struct FiltroOcorrencias {
    QString textoInicial; // the dates as typed (dd/mm/yyyy)
    QString textoFinal;
    bool porRetorno = false; // false: DataInclusao; true: DataRetorno
    long pessoaID = 0;       // 0: every party
};

QString gfFiltroOcorrencias(const FiltroOcorrencias& pFiltro);
// Columns OcorrenciaID, Descricao, DataInclusao, HoraInclusao, DataRetorno,
// HoraRetorno, Detalhamento, DescricaoOcorrencia, Nome; hours as "H:mm".
report::Dados gfLerOcorrencias(const FiltroOcorrencias& pFiltro);
// The design rptOcorr (landscape).
std::unique_ptr<report::Relatorio> gfCriarRptOcorr();

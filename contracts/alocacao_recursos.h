#pragma once
// Where the company's people are allocated: for each employee or collaborator, every project
// with the contract activities the person gives in it (place, weekdays, hours). The rows go to
// the work table RelatorioAlocacao, numbered in the order written, and feed rptAR.
#include "contracts/relatorios_contrato.h"
#include "platform/report/relatorio.h"

#include <memory>

namespace contratos {

// "hh:mm às hh:mm" from two "hhmm" texts; an empty one shows "__:__".
QString gfHorarioAtividade(const QString& psInicial, const QString& psFinal);

// plRecursoId 0: every person with the role 3 or 10.
LinhasRelatorio msImprimirAlocacao(long plRecursoId, qint16 piPermissao);

inline const QString ksTituloAlocacao = QStringLiteral("Relatório de Alocações de Recursos");
inline const QString ksGerandoRelatorio = QStringLiteral("Gerando Relatório. Aguarde...");
std::unique_ptr<report::Relatorio> gfCriarRptAR();

} // namespace contratos

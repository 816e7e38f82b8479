#pragma once
// The renegotiation report rptRenegociar: the client and the financial settings of the
// renegotiation, one line per title of the screen's grid (chosen or not) written to this
// workstation's RelatorioDiversos rows, and their totals.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"
#include "receivables/renegociacao.h"

#include <QList>
#include <QString>
#include <memory>

namespace contas {

struct RelatorioRenegociacao {
    std::unique_ptr<report::Relatorio> relatorio;
    report::Dados dados;
};

inline const QString ksTituloRelatorioRenegociacao = QStringLiteral("RELATÓRIO DE NEGOCIAÇÃO DE TITULOS EM ABERTO");

// The design with the header labels of the renegotiation (number, dates, client, the
// descriptions and the four totals) and the footer sums over the lines.
std::unique_ptr<report::Relatorio> gfCriarRptRenegociar();

// Reads the renegotiation of the current unit, writes the work rows of the lines in one
// transaction and answers the report ready to lay out; nullopt when the number is not
// there. psTela is the report's tag (the screen's caption); the remarks go to "Dados
// Adicionais".
std::optional<RelatorioRenegociacao> gfMontarRelatorioRenegociacao(long plNumero,
                                                                   const QList<TituloRenegociado>& plLinhas,
                                                                   const QString& psObservacao, const QString& psTela);

} // namespace contas

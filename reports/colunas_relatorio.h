#pragma once
// The column lists of the commercial reports: one caption and one field per column, on one or
// two detail lines, with the sums of the report footer under their columns.
#include "platform/report/relatorio.h"

#include <QList>
#include <QString>
#include <memory>

namespace relatorios {

inline const QString ksMoedaRelatorio = QStringLiteral("###,###,##0.00");
inline const QString ksDiaRelatorio = QStringLiteral("dd/MM/yyyy");

struct ColunaLista {
    QString legenda;
    QString campo;
    double peso = 1; // share of the line's width
    QString formato = {};
    bool somar = false;
    int linha = 0; // detail line 0 or 1
};

struct DesenhoLista {
    QString nome;   // rptSaida ...
    QString titulo; // design title, replaced at run time
    bool paisagem = true;
    QList<ColunaLista> colunas;
    QString resumo;           // caption of the footer sums ("Resumo do Período"); none when empty
    QStringList rotulosExtra; // page-header labels under the filter (lblVendedor ...)
};

// The standard header, the extra labels, the captions, the detail and the footer sums.
std::unique_ptr<report::Relatorio> gfCriarLista(const DesenhoLista& pDesenho);

} // namespace relatorios

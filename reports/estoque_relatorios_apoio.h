#pragma once
// What the stock and management reports share: the per-item progress text, the dates as typed,
// the product filters and the column layout of their designs.
#include "platform/report/relatorio.h"

#include <QDate>
#include <QList>
#include <QString>

namespace relatorios {

// "Processando 5 de 120 Itens. Aguarde..." in the status bar.
void gfMostrarProgressoItens(int piAtual, int piTotal);

// A date typed "dd/mm/yyyy"; invalid for anything else.
QDate gfLerDataDigitada(const QString& psTexto);

// The report format of a stock quantity, with the decimals the company stores quantities at
// ("###,###,##0.000" for three).
QString gfFormatoQuantidadeRelatorio();

// The sub-group's description; empty when it does not exist.
QString gfDescricaoSubGrupo(long plSubGrupoId);

// One column of a listing design: its caption in the page header and its field in the detail.
// A format makes the field a right-aligned number; pbSoma adds its sum to the report footer.
struct ColunaListagem {
    QString legenda;
    QString campo;
    double largura = 0;
    QString formato;
    bool soma = false;

    static ColunaListagem texto(const QString& psLegenda, const QString& psCampo, double pdLargura)
    {
        return {psLegenda, psCampo, pdLargura, QString(), false};
    }
    static ColunaListagem numero(const QString& psLegenda, const QString& psCampo, double pdLargura,
                                 bool pbSoma = false, const QString& psFormato = QStringLiteral("###,###,##0.00"))
    {
        return {psLegenda, psCampo, pdLargura, psFormato, pbSoma};
    }
};
// Lays the columns out from the left margin under the standard header (from pdTopo) and answers
// the left edge of each column, in order.
QList<double> gfMontarColunasListagem(report::Relatorio& poRelatorio, double pdTopo,
                                      const QList<ColunaListagem>& pColunas, double pdAltura = 240);

inline const QString ksFormatoValor = QStringLiteral("###,###,##0.00");

} // namespace relatorios

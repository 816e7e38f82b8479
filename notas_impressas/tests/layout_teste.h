#pragma once
// A small invoice layout of two units and two kinds for the layout tests: unit 7 with fields 3,
// 20, 57 and 74 of products and field 62 of services; unit 8 with field 3 of products.
#include "platform/db/conexao.h"

#include <QString>

namespace notas::teste {

inline constexpr long kUnidadeSede = 7;
inline constexpr long kOutraUnidade = 8;

struct LinhaLayoutTeste {
    long campo, unidade, tipo, ordem, linha, coluna, tamanho;
    bool negrito, imprimir;
    const char* fonte;
};

inline void gravarLayoutTeste(db::Conexao& c)
{
    c.executar(QStringLiteral("DELETE FROM CoordenadaNota"));
    const LinhaLayoutTeste linhas[] = {
        {3, 7, 1, 1, 800, 9000, 10, true, true, "Arial"},   {20, 7, 1, 3, 5000, 1200, 8, false, true, "Arial"},
        {57, 7, 1, 4, 7000, 3000, 8, false, true, "Arial"}, {74, 7, 1, 2, 7000, 500, 8, false, false, "Arial"},
        {62, 7, 2, 1, 5000, 600, 9, false, true, "Times"},  {3, 8, 1, 1, 810, 9010, 11, false, true, "Courier"},
    };
    for (const LinhaLayoutTeste& l : linhas)
        c.executar(QStringLiteral("INSERT INTO CoordenadaNota (CampoNotaID, UnidadeOperacionalID, TipoNotaID, Ordem, "
                                  "Linha, Coluna, TamanhoFonte, Negrito, Imprimir, NomeFonte, ConteudoImpresso) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
                   {qlonglong(l.campo), qlonglong(l.unidade), qlonglong(l.tipo), qlonglong(l.ordem), qlonglong(l.linha),
                    qlonglong(l.coluna), qlonglong(l.tamanho), l.negrito ? 1 : 0, l.imprimir ? 1 : 0,
                    QString::fromUtf8(l.fonte)});
}

// "campo:linha,coluna" of every row of a unit and kind, by field.
inline QString posicoesLayout(db::Conexao& c, long plUnidade, long plTipo)
{
    db::Recordset rs = c.consultar(QStringLiteral("SELECT CampoNotaID, Linha, Coluna FROM CoordenadaNota WHERE "
                                                  "UnidadeOperacionalID = ? AND TipoNotaID = ? ORDER BY CampoNotaID"),
                                   {qlonglong(plUnidade), qlonglong(plTipo)});
    QStringList l;
    for (; !rs.eof(); rs.moveNext())
        l << QStringLiteral("%1:%2,%3").arg(rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString());
    return l.join(QLatin1Char(' '));
}

} // namespace notas::teste

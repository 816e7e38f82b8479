#include "notas_impressas/papel_deslocamento.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <tuple>

namespace notas {

std::optional<PapelNota> lerPapelNota(long plUnidade)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT TamanhoPadrao, AlturaNota, LarguraNota FROM "
                                            "ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?"),
                             {qlonglong(plUnidade)});
    if (rs.eof()) return std::nullopt;
    PapelNota p;
    p.tamanhoPadrao = rs["TamanhoPadrao"].toBool();
    p.altura = long(rs["AlturaNota"].toLongLong());
    p.largura = long(rs["LarguraNota"].toLongLong());
    return p;
}

comum::Resultado gravarPapelNota(const PapelNota& p, long plUnidade, qint16 piPermissao)
{
    // A user-defined paper of no height or width would print nothing.
    if (!p.tamanhoPadrao)
        for (auto [valor, rotulo, campo] :
             {std::tuple{p.altura, "Altura", "txtAltura"}, std::tuple{p.largura, "Largura", "txtLargura"}})
            if (valor <= 0) {
                comum::Resultado r =
                    comum::Resultado::falha(QLatin1String(rotulo) + QStringLiteral(" deve ser maior do que zero."),
                                            QLatin1String(campo));
                r.caixa = comum::Caixa::Aviso;
                return r;
            }
    // An update that finds no row would report a paper it never stored.
    if (piPermissao != 0 && !lerPapelNota(plUnidade)) return comum::Resultado::atencao(kUnidadeSemConfiguracao);
    const bool padrao = p.tamanhoPadrao;
    return comum::resultadoSql(gfExecutarSQL(
        QStringLiteral("UPDATE ConfiguracaoUnidadeOperacional SET TamanhoPadrao = ?, AlturaNota = ?, LarguraNota = ? "
                       "WHERE UnidadeOperacionalID = ?"),
        piPermissao, true,
        {padrao ? 1 : 0, qlonglong(padrao ? 0 : p.altura), qlonglong(padrao ? 0 : p.largura), qlonglong(plUnidade)}));
}

comum::Resultado deslocarLayoutNota(long plUnidade, long plTipo, long plLinhas, long plColunas, qint16 piPermissao)
{
    return comum::resultadoSql(
        gfExecutarSQL(QStringLiteral("UPDATE CoordenadaNota SET Coluna = Coluna + ?, Linha = Linha + ? "
                                     "WHERE UnidadeOperacionalID = ? AND TipoNotaID = ?"),
                      piPermissao, true,
                      {qlonglong(plColunas), qlonglong(plLinhas), qlonglong(plUnidade), qlonglong(plTipo)}));
}

} // namespace notas

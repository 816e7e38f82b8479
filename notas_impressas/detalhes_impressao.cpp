/*
 * Loads and saves how one invoice kind is printed for a unit. Reading brings together the settings
 * row of the unit, the font of the kind's layout rows and the kind's document model. Saving checks
 * the kind and the numbers first, then writes to the same tables inside one transaction, stopping
 * at the first statement that fails. As the settings row is shared, saving one kind also changes
 * the spacing and number format of the unit's other kinds.
 */
#include "notas_impressas/detalhes_impressao.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "notas_impressas/editor_layout.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace notas {

namespace {

// Null stays unset instead of becoming 0, so an empty box and a typed zero remain different;
// valorDetalhe is the way back, storing unset as Null.
std::optional<long> numeroDetalhe(const db::Valor& v)
{
    if (v.isNull()) return std::nullopt;
    return long(v.toLongLong());
}

QVariant valorDetalhe(const std::optional<long>& v) { return v ? QVariant(qlonglong(*v)) : QVariant(); }

// Steps, counts and the item limit below zero: items printed upwards, a grid that prints nothing,
// an invoice that takes no item.
comum::Resultado recusarDetalheNegativo(const DetalhesImpressao& d, bool pbGrade)
{
    // The table holds references into d, not copies, so it must not outlive the call. The entries
    // with pbGrade are checked only when the installment grid is in use, because the save stores
    // Null for them otherwise and a leftover negative there does no harm.
    const struct {
        const std::optional<long>& valor;
        const char *rotulo, *campo;
        bool vale;
    } numeros[] = {
        {d.maximoItens, "Número Máximo de Itens", "txtMaximoItens", true},
        {d.saltoItem, "Salto de linha entre Itens", "txtSaltoItem", true},
        {d.saltoLancamento, "Salto de linha entre Lançamentos", "txtSaltoLancamento", true},
        {d.espacamento, "Espaçamento entre Lançamentos", "txtEspacamento", pbGrade},
        {d.quantidadePorLinha, "Quantidade Lançamentos p/ linha", "txtlQtdeLinha", pbGrade},
        {d.maximo, "Quantidade Total de Lançamentos", "txtTotal", pbGrade},
    };
    // An unset number is skipped, as it is stored as Null. The first negative found ends the
    // check, so the order of the table decides which box is reported when several are wrong.
    for (const auto& n : numeros) {
        if (!n.vale || !n.valor) continue;
        comum::Resultado r =
            comum::recusarNegativo(double(*n.valor), QString::fromUtf8(n.rotulo), QString::fromLatin1(n.campo));
        if (!r.ok) return r;
    }
    return comum::Resultado::sucesso();
}

} // namespace

DetalhesImpressao lerDetalhesImpressao(long plUnidade, long plTipo)
{
    DetalhesImpressao d;
    const QVariantList unidade{qlonglong(plUnidade)};
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT SaltoLinhaItem, SaltoLinhaDuplicata, FormatacaoNumeroNota, DuplicataLadoLado, "
                                 "Agrupamento, EspacamentoDuplicata, QuantidadeDuplicataPorLinha, MaximoDuplicata FROM "
                                 "ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?"),
                             unidade);
    // Without a settings row the defaults of DetalhesImpressao stand and temConfiguracao stays
    // false.
    if (!rs.eof()) {
        d.temConfiguracao = true;
        d.saltoItem = numeroDetalhe(rs["SaltoLinhaItem"]);
        d.saltoLancamento = numeroDetalhe(rs["SaltoLinhaDuplicata"]);
        d.formatacao = rs["FormatacaoNumeroNota"].toString();
        d.ladoLado = rs["DuplicataLadoLado"].toBool();
        d.unificados = rs["Agrupamento"].toString() == QLatin1String("U");
        // The grid numbers are read only for side-by-side separated installments, the same
        // condition under which gravarDetalhesImpressao keeps them; otherwise they stay unset even
        // if the row holds values.
        if (d.ladoLado && !d.unificados) {
            d.espacamento = numeroDetalhe(rs["EspacamentoDuplicata"]);
            d.quantidadePorLinha = numeroDetalhe(rs["QuantidadeDuplicataPorLinha"]);
            d.maximo = numeroDetalhe(rs["MaximoDuplicata"]);
        }
    }
    rs.fechar();
    db::Recordset fontes = goConexao->consultar(
        QStringLiteral("SELECT NomeFonte FROM CoordenadaNota WHERE UnidadeOperacionalID = ? AND TipoNotaID = ? "
                       "ORDER BY Ordem, CampoNotaID"),
        {qlonglong(plUnidade), qlonglong(plTipo)});
    // Only the first row in layout order gives the font, although rows may differ. Saving with a
    // font set writes it to all rows of the kind, which is why an untouched font should be passed
    // as unset.
    if (!fontes.eof()) {
        d.temLayout = true;
        d.fonte = fontes["NomeFonte"].toString().trimmed();
    }
    fontes.fechar();
    db::Recordset modelo = goConexao->consultar(
        QStringLiteral("SELECT ModeloNFID, NumeroMaximoItens, NotaFiscalEletronica FROM ModeloNotaUnidadeOperacional "
                       "WHERE UnidadeOperacionalID = ? AND TipoNotaID = ?"),
        {qlonglong(plUnidade), qlonglong(plTipo)});
    // No model row leaves modelo at 0, the item limit unset and the electronic flag off.
    if (!modelo.eof()) {
        d.modelo = long(modelo["ModeloNFID"].toLongLong());
        d.maximoItens = numeroDetalhe(modelo["NumeroMaximoItens"]);
        d.notaEletronica = modelo["NotaFiscalEletronica"].toBool();
    }
    return d;
}

comum::Resultado gravarDetalhesImpressao(const DetalhesImpressao& d, const std::optional<QString>& psFonte,
                                         long plUnidade, long plTipo, qint16 piPermissao)
{
    // A kind no layout has would store a model row nothing ever reads.
    if (!tipoNotaValido(plTipo)) return comum::Resultado::atencao(kTipoNotaInvalido);
    // Decides both which numbers are checked and which are stored, so a value skipped by the check
    // cannot reach the table.
    const bool grade = d.ladoLado && !d.unificados;
    // Runs before the transaction opens, so a refused number leaves the tables untouched.
    if (comum::Resultado r = recusarDetalheNegativo(d, grade); !r.ok) return r;
    const QString formatacao = d.formatacao.trimmed();
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        // Side by side and unified stores 1, "U" and three Nulls; side by side and separated
        // stores 1, "S" and the grid numbers; side by side off stores 0, "S" and three Nulls,
        // whatever unificados says. A blank number format is stored as Null. This is an update
        // only, so it creates no settings row for a unit without one.
        int r =
            gfExecutarSQL(QStringLiteral(
                              "UPDATE ConfiguracaoUnidadeOperacional SET SaltoLinhaItem = ?, SaltoLinhaDuplicata = ?, "
                              "EspacamentoDuplicata = ?, QuantidadeDuplicataPorLinha = ?, MaximoDuplicata = ?, "
                              "FormatacaoNumeroNota = ?, DuplicataLadoLado = ?, Agrupamento = ? "
                              "WHERE UnidadeOperacionalID = ?"),
                          piPermissao, true,
                          {valorDetalhe(d.saltoItem), valorDetalhe(d.saltoLancamento),
                           valorDetalhe(grade ? d.espacamento : std::nullopt),
                           valorDetalhe(grade ? d.quantidadePorLinha : std::nullopt),
                           valorDetalhe(grade ? d.maximo : std::nullopt),
                           formatacao.isEmpty() ? QVariant() : QVariant(formatacao), d.ladoLado ? 1 : 0,
                           d.ladoLado && d.unificados ? QStringLiteral("U") : QStringLiteral("S"),
                           qlonglong(plUnidade)});
        if (r != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        if (psFonte) {
            r = gfExecutarSQL(QStringLiteral("UPDATE CoordenadaNota SET NomeFonte = ? WHERE UnidadeOperacionalID = ? "
                                             "AND TipoNotaID = ?"),
                              piPermissao, true, {psFonte->trimmed(), qlonglong(plUnidade), qlonglong(plTipo)});
            if (r != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        }
        // Deleting before inserting covers a kind with no model row yet as well as one that has
        // it, and keeps a second row for the same unit and kind from piling up. The delete must
        // come first, or it would take the new row too.
        r = gfExecutarSQL(QStringLiteral("DELETE FROM ModeloNotaUnidadeOperacional WHERE UnidadeOperacionalID = ? "
                                         "AND TipoNotaID = ?"),
                          piPermissao, true, {qlonglong(plUnidade), qlonglong(plTipo)});
        if (r != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        // The new key is handed to the lambda as chave, and the lambda returns the code of its own
        // insert, which becomes the outcome of the whole save.
        r = gfInserirComNovoID(QStringLiteral("ModeloNotaUnidadeOperacional"), [&](long chave) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, "
                               "UnidadeOperacionalID, TipoNotaID, ModeloNFID, NumeroMaximoItens, NotaFiscalEletronica) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                piPermissao, true,
                {qlonglong(chave), qlonglong(plUnidade), qlonglong(plTipo), qlonglong(d.modelo),
                 valorDetalhe(d.maximoItens), d.notaEletronica ? 1 : 0});
        });
        return comum::resultadoSql(r);
    });
}

} // namespace notas

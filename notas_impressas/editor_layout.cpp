#include "notas_impressas/editor_layout.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace notas {

namespace {

const QString kColunasLayout = QStringLiteral(
    "SELECT CoordenadaNota.CampoNotaID, CampoNota.NomeCampo, CoordenadaNota.Ordem, CoordenadaNota.Linha, "
    "CoordenadaNota.Coluna, CoordenadaNota.Negrito, CoordenadaNota.TamanhoFonte, CoordenadaNota.Imprimir "
    "FROM CoordenadaNota INNER JOIN CampoNota ON CoordenadaNota.CampoNotaID = CampoNota.CampoNotaID "
    "WHERE CoordenadaNota.UnidadeOperacionalID = ? AND CoordenadaNota.TipoNotaID = ?");

CampoLayout campoDoRegistro(db::Recordset& rs)
{
    CampoLayout c;
    c.campo = long(rs["CampoNotaID"].toLongLong());
    c.nome = rs["NomeCampo"].toString();
    c.ordem = long(rs["Ordem"].toLongLong());
    c.linha = long(rs["Linha"].toLongLong());
    c.coluna = long(rs["Coluna"].toLongLong());
    c.tamanhoFonte = long(rs["TamanhoFonte"].toLongLong());
    c.negrito = rs["Negrito"].toBool();
    c.imprimir = rs["Imprimir"].toBool();
    return c;
}

bool duplicatasLadoLadoUnificadas(long plUnidade)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT DuplicataLadoLado, Agrupamento FROM "
                                            "ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?"),
                             {qlonglong(plUnidade)});
    return !rs.eof() && rs["DuplicataLadoLado"].toBool() && rs["Agrupamento"].toString() == QLatin1String("U");
}

} // namespace

QStringList tiposNotaDaEmpresa(bool pbNotaUnificada, const QString& psAtividades)
{
    if (pbNotaUnificada) return {kTextoNotaUnificada};
    const bool servicos = psAtividades.contains(QLatin1Char('3'));
    const bool outras = psAtividades.contains(QLatin1Char('1')) || psAtividades.contains(QLatin1Char('2'))
                        || psAtividades.contains(QLatin1Char('4'));
    if (servicos && outras) return {kTextoNotaProdutos, kTextoNotaServicos};
    return {servicos ? kTextoNotaServicos : kTextoNotaProdutos};
}

long tipoNotaDoTexto(const QString& psTexto)
{
    if (psTexto == kTextoNotaUnificada) return kLayoutUnificada;
    return psTexto == kTextoNotaProdutos ? kLayoutProdutos : kLayoutServicos;
}

bool tipoNotaValido(long plTipo) { return plTipo >= kLayoutProdutos && plTipo <= kLayoutUnificada; }

std::vector<CampoLayout> lerLayoutNota(long plUnidade, long plTipo)
{
    const bool semGradeDuplicatas = duplicatasLadoLadoUnificadas(plUnidade);
    db::Recordset rs = goConexao->consultar(kColunasLayout + QStringLiteral(" ORDER BY CoordenadaNota.Ordem"),
                                            {qlonglong(plUnidade), qlonglong(plTipo)});
    std::vector<CampoLayout> campos;
    for (; !rs.eof(); rs.moveNext()) {
        CampoLayout c = campoDoRegistro(rs);
        if (semGradeDuplicatas && (c.campo == kCampoVencimentoDuplicata || c.campo == kCampoNumeroDuplicata)) continue;
        campos.push_back(std::move(c));
    }
    return campos;
}

std::optional<CampoLayout> lerCampoLayout(long plCampo, long plUnidade, long plTipo)
{
    db::Recordset rs = goConexao->consultar(kColunasLayout + QStringLiteral(" AND CoordenadaNota.CampoNotaID = ?"),
                                            {qlonglong(plUnidade), qlonglong(plTipo), qlonglong(plCampo)});
    if (rs.eof()) return std::nullopt;
    return campoDoRegistro(rs);
}

comum::Resultado alterarCampoLayout(const CampoLayout& c, long plUnidade, long plTipo, qint16 piPermissao)
{
    // A field in a font of no size prints nothing at all.
    if (c.tamanhoFonte <= 0) {
        comum::Resultado r = comum::Resultado::falha(kTamanhoFonteNaoPositivo, QStringLiteral("txtTamanho"));
        r.caixa = comum::Caixa::Aviso;
        return r;
    }
    return comum::resultadoSql(gfExecutarSQL(
        QStringLiteral("UPDATE CoordenadaNota SET Negrito = ?, Imprimir = ?, TamanhoFonte = ?, Linha = ?, Coluna = ?, "
                       "Ordem = ? WHERE CampoNotaID = ? AND TipoNotaID = ? AND UnidadeOperacionalID = ?"),
        piPermissao, true,
        {c.negrito ? 1 : 0, c.imprimir ? 1 : 0, qlonglong(c.tamanhoFonte), qlonglong(c.linha), qlonglong(c.coluna),
         qlonglong(c.ordem), qlonglong(c.campo), qlonglong(plTipo), qlonglong(plUnidade)}));
}

} // namespace notas

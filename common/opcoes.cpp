/*
 * Fetches single settings from the database, querying again at each call. Two helpers build the
 * SELECT for the company row or the current unit's row, ler fetches the first value, and simNao
 * and inteiro turn it into a flag or a number. Readers that need another default, type or table
 * call ler themselves. The two ICMS functions query no column of their own but derive their answer
 * from the tax regime.
 */
#include "common/opcoes.h"

#include "common/globais.h"
#include "platform/ui/servicos.h"

#include <QVariantList>
#include <optional>

namespace {

// The first row's first column; nullopt without a row.
std::optional<db::Valor> ler(const QString& sql, const QVariantList& parametros = {})
{
    db::Recordset rs = goConexao->consultar(sql, parametros);
    std::optional<db::Valor> v;
    if (!rs.eof()) v = rs.campo(0);
    rs.fechar();
    return v;
}

QVariant unidade() { return QVariant::fromValue<qlonglong>(ui::servicos().unidadeAtual()); }

QString daEmpresa(const char* coluna)
{
    // The column name is pasted in because a ? can stand for a value but not for an identifier;
    // the callers here pass literals.
    return QStringLiteral("SELECT %1 FROM Configuracao WHERE ClienteID = 7").arg(QLatin1String(coluna));
}

bool simNao(const char* coluna)
{
    const auto v = ler(daEmpresa(coluna));
    // A missing row, a Null and a stored false all come out as false.
    return v && !v->isNull() && v->toBool();
}

long inteiro(const char* coluna)
{
    const auto v = ler(daEmpresa(coluna));
    return v ? long(v->toLongLong()) : 0;
}

// Leaves one ? open, which the caller binds to unidade().
QString daUnidade(const char* coluna)
{
    return QStringLiteral("SELECT %1 FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?")
        .arg(QLatin1String(coluna));
}

} // namespace

bool gfPegarNotaFiscalUnificada() { return simNao("NotaFiscalUnificada"); }
long gfPegarLeiTransparenciaFiscal() { return inteiro("LeiTransparenciaFiscal"); }
bool gfPegarCalcularDIFAL() { return simNao("CalcularDIFAL"); }

bool gfPegarPermiteDuplicidadeItem()
{
    const auto v = ler(daEmpresa("PermiteDuplicidadeItem"));
    // The reverse of simNao: duplicates are allowed until the column holds an explicit false, and
    // a missing row allows them too.
    return !v || v->isNull() || v->toBool();
}

qint16 gfPegarOrigemPagamentoComissao() { return qint16(inteiro("OrigemPagamentoComissao")); }
bool gfPegarPermitirAlterarCnpjCpf() { return simNao("PermitirAlterarCnpjCpf"); }
bool gfPegarPermitirAlterarDatasOS() { return simNao("PermitirAlterarDatasOS"); }

QString gfPegarNomeFantasiaEmpresa()
{
    // There is no WHERE clause: the first row of the join decides.
    const auto v = ler("SELECT P.NomeFantasia FROM Configuracao C INNER JOIN Pessoa P ON P.PessoaID = C.ClienteID");
    return v ? v->toString() : QString();
}

bool gfPegarGerarCodigoProduto() { return simNao("GerarCodigoProduto"); }
bool gfVerificarOptanteSimplesFederal() { return inteiro("OptanteSimplesFederal") != 0; }
long gfPegarOptanteSimplesFederal() { return inteiro("OptanteSimplesFederal"); }
QString gfPegarOptanteSimplesFederalTexto() { return QString::number(gfPegarOptanteSimplesFederal()); }
bool gfSituacaoICMSPorCSOSN()
{
    const long regime = gfPegarOptanteSimplesFederal();
    // Tests for the exceptions, so an unset regime 0 lands with 1 on the CSOSN side.
    return regime != 2 && regime != 3;
}
long gfTributacaoFederalDasSituacoesICMS()
{
    // Must come first, since gfSituacaoICMSPorCSOSN is true for regime 0 as well and would give 2.
    // Regime 1 gives 2; regimes 2 and 3 give 3. A regime other than 0 is read from the database
    // twice.
    if (gfPegarOptanteSimplesFederal() == 0) return 0;
    return gfSituacaoICMSPorCSOSN() ? 2 : 3;
}
bool gfPegarUtilizarImpressoraFiscal() { return simNao("UtilizarImpressoraFiscal"); }
bool gfPegarProdutoLote() { return simNao("ProdutoLote"); }

QString gfPegarQuantidadeCasasValorUnitario()
{
    const auto v = ler(daEmpresa("QuantidadeCasasValorUnitario"));
    if (!v) return QStringLiteral("2");
    // Unset: the cents, as the unit-value builders read it.
    return v->isNull() ? QStringLiteral("2") : QString::number(v->toLongLong());
}

bool gfPegarObrigatoriedadeTransporte() { return simNao("ObrigatoriedadeTransporte"); }
bool gfPegarUtilizarRevendedorConsumidor() { return simNao("UtilizarRevendedorConsumidor"); }
bool gfPegarImportarPedidoAprovado() { return simNao("ImportarPedidoAprovado"); }

double gfPegarAliquotaFrete()
{
    const auto v = ler(daEmpresa("AliquotaFrete"));
    return v ? v->toDouble() : 0.0;
}

bool gfPegarBloqueioVendaNegativa() { return simNao("BloqueioVendaNegativa"); }
bool gfPegarDescricaoLongaOrcamentoPedido() { return simNao("DescricaoLongaOrcamentoPedido"); }
long gfPegarTipoAtendimentoId() { return inteiro("TipoAtendimentoID"); }

QString gfPegarCaminhoLogotipo()
{
    // Asks by the current unit, not by the fixed ClienteID of daEmpresa, so a unit without its own
    // company row gets an empty text.
    const auto v = ler("SELECT CaminhoLogotipo FROM Configuracao WHERE ClienteID = ?", {unidade()});
    return v ? v->toString().toUpper() : QString();
}

QDate gfPegarUltimoMesFechado()
{
    const auto v = ler(daUnidade("UltimoMesFechado"), {unidade()});
    // A missing row and an unusable date both end as an invalid QDate, which the next line turns
    // into 1 January 1900.
    const QDate d = v ? v->toDate() : QDate();
    return d.isValid() ? d : QDate(1900, 1, 1);
}

QString gfPegarFormatacaoNumeroNota()
{
    const auto v = ler(daUnidade("FormatacaoNumeroNota"), {unidade()});
    return v ? v->toString() : QString();
}

QString gfPegarAgrupamento()
{
    const auto v = ler(daUnidade("Agrupamento"), {unidade()});
    return v ? v->toString() : QString();
}

bool gfPegarDuplicataLadoLado()
{
    const auto v = ler(daUnidade("DuplicataLadoLado"), {unidade()});
    return v && v->toBool();
}

bool gfPegarEmailNFeAutomatico()
{
    // The unit's number serves as a PessoaID here.
    const auto v = ler("SELECT EmailNFeAutomatico FROM Pessoa WHERE PessoaID = ?", {unidade()});
    return v && v->toBool();
}

bool gfPegarNotaFiscalEletronica(int piTipo)
{
    // A piTipo other than 1 takes the second filter. Where several models match, the first row
    // returned decides.
    const QString filtro = piTipo == 1 ? QStringLiteral("TipoNotaID = 1") : QStringLiteral("TipoNotaID IN (2, 3)");
    const auto v =
        ler("SELECT NotaFiscalEletronica FROM ModeloNotaUnidadeOperacional WHERE UnidadeOperacionalID = ? AND " + filtro,
            {unidade()});
    return v && v->toBool();
}

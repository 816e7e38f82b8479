#include "pos/configuracao_venda_rapida.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <QStringList>
#include <QVariantList>

namespace balcao {

namespace {

QVariant idConfig(long v) { return qlonglong(v); }
QVariant idOuNuloConfig(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }
// A chosen client: "Consumidor Final" is -1.
QVariant idOuNuloSeZero(long v) { return v != 0 ? QVariant(qlonglong(v)) : QVariant(); }
QVariant simNao(bool b) { return b ? 1 : 0; }
long inteiroConfig(const db::Valor& v) { return long(v.toLongLong()); }

} // namespace

std::optional<ConfiguracaoVendaRapida> lerConfiguracaoVendaRapida(long plUnidadeId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT * FROM ConfiguracaoVendaRapida WHERE UnidadeOperacionalID = ? "
                                            "ORDER BY ConfiguracaoVendaRapidaID"),
                             {idConfig(plUnidadeId)});
    if (rs.eof()) return std::nullopt;
    ConfiguracaoVendaRapida c;
    c.id = inteiroConfig(rs["ConfiguracaoVendaRapidaID"]);
    c.unidadeId = plUnidadeId;
    c.centroCustoId = inteiroConfig(rs["CentroCustoID"]);
    if (!rs["UltimoCupomFiscal"].isNull()) c.ultimoCupomFiscal = inteiroConfig(rs["UltimoCupomFiscal"]);
    c.tipoPagamentoId = inteiroConfig(rs["TipoPagamentoID"]);
    c.condicaoPagamentoId = inteiroConfig(rs["CondicaoPagamentoID"]);
    c.pessoaId = inteiroConfig(rs["PessoaID"]);
    c.modeloNFId = inteiroConfig(rs["ModeloNFID"]);
    c.serieNFId = inteiroConfig(rs["SerieNFID"]);
    c.impressora = inteiroConfig(rs["Impressora"]);
    c.acessarProduto = inteiroConfig(rs["AcessarProduto"]);
    // Yes/no columns written elsewhere may hold -1.
    c.notaFiscalManual = inteiroConfig(rs["NotaFiscalManual"]) != 0;
    c.solicitarSenha = inteiroConfig(rs["SolicitarSenha"]) != 0;
    c.vendaPorComanda = inteiroConfig(rs["VendaPorComanda"]) != 0;
    c.naturezaId = inteiroConfig(rs["NaturezaID"]);
    return c;
}

std::optional<comum::Resultado> consistirConfiguracao(const ConfiguracaoVendaRapida& c, bool pbImpressoraFiscal)
{
    auto falha = [](const QString& texto, const char* campo) {
        return std::optional<comum::Resultado>(comum::Resultado::falha(texto, QLatin1String(campo)));
    };
    auto naLista = [](const char* rotulo) {
        return QStringLiteral("O campo \"") + QString::fromUtf8(rotulo)
               + QStringLiteral("\" precisa ser escolhido na lista.");
    };
    if (c.centroCustoId <= 0) return falha(naLista("C. Custo"), "cmbCusto");
    if (c.tipoPagamentoId <= 0) return falha(kTipoPagamentoNaoSelecionado, "cmbTipoPagamento");
    if (c.condicaoPagamentoId == 0) return falha(naLista("Condição de Pagto."), "cmbCondicoes");
    if (c.pessoaId == 0) return falha(naLista("Cliente"), "cmbCliente");
    if (c.naturezaId <= 0) return falha(naLista("CFOP/Natureza de Operação"), "cmbNatureza");
    if (c.modeloNFId <= 0) return falha(naLista("Modelo"), "cmbModeloNF");
    if (c.serieNFId <= 0) return falha(kSerieObrigatoria, "cmbSerie");
    if (pbImpressoraFiscal) {
        if (!c.ultimoCupomFiscal)
            return falha(QStringLiteral("O campo Último Cupom Fiscal precisa ser informado."), "txtUltimoCupomFiscal");
        if (c.impressora <= 0) return falha(naLista("Impressora"), "cboImpressora");
    }
    if (c.acessarProduto != kAcessoReferencia && c.acessarProduto != kAcessoCodigoBarras)
        return falha(naLista("Acessar o Item/Produto por"), "cboAcessoProduto");
    return std::nullopt;
}

comum::Resultado gravarConfiguracaoVendaRapida(ConfiguracaoVendaRapida& c, bool pbImpressoraFiscal, qint16 piPermissao)
{
    QStringList colunas{QStringLiteral("CentroCustoID"),    QStringLiteral("TipoPagamentoID"),
                        QStringLiteral("SerieNFID"),        QStringLiteral("CondicaoPagamentoID"),
                        QStringLiteral("PessoaID"),         QStringLiteral("ModeloNFID"),
                        QStringLiteral("AcessarProduto"),   QStringLiteral("NaturezaID"),
                        QStringLiteral("NotaFiscalManual"), QStringLiteral("SolicitarSenha"),
                        QStringLiteral("VendaPorComanda")};
    QVariantList valores{idOuNuloConfig(c.centroCustoId),
                         idOuNuloConfig(c.tipoPagamentoId),
                         idOuNuloConfig(c.serieNFId),
                         QVariant(qlonglong(c.condicaoPagamentoId)),
                         idOuNuloSeZero(c.pessoaId),
                         idOuNuloConfig(c.modeloNFId),
                         QVariant(qlonglong(c.acessarProduto)),
                         idOuNuloConfig(c.naturezaId),
                         simNao(c.notaFiscalManual),
                         simNao(c.solicitarSenha),
                         simNao(c.vendaPorComanda)};
    const QVariant cupom =
        pbImpressoraFiscal && c.ultimoCupomFiscal ? QVariant(qlonglong(*c.ultimoCupomFiscal)) : QVariant();
    const QVariant impressora = pbImpressoraFiscal ? idOuNuloConfig(c.impressora) : QVariant();
    if (c.id != 0) {
        if (pbImpressoraFiscal) {
            colunas << QStringLiteral("UltimoCupomFiscal") << QStringLiteral("Impressora");
            valores << cupom << impressora;
        }
        valores << idConfig(c.id);
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral(
                              "UPDATE ConfiguracaoVendaRapida SET %1 = ? WHERE ConfiguracaoVendaRapidaID = ?")
                              .arg(colunas.join(QStringLiteral(" = ?, "))),
                          piPermissao, true, valores));
    }
    colunas << QStringLiteral("UltimoCupomFiscal") << QStringLiteral("Impressora");
    valores << cupom << impressora;
    long chave = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("ConfiguracaoVendaRapida"),
        [&](long k) {
            QVariantList v{idConfig(k), idConfig(c.unidadeId)};
            v << valores;
            return gfExecutarSQL(QStringLiteral("INSERT INTO ConfiguracaoVendaRapida (ConfiguracaoVendaRapidaID, "
                                                "UnidadeOperacionalID, %1) VALUES (?, ?%2)")
                                     .arg(colunas.join(QStringLiteral(", ")),
                                          QStringLiteral(", ?").repeated(colunas.size())),
                                 piPermissao, true, v);
        },
        &chave);
    if (r == kSqlExecutado) c.id = chave;
    return comum::resultadoSql(r);
}

} // namespace balcao

#include "shell/parametros_empresa.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "platform/db/conexao.h"

#include <QCoreApplication>
#include <QProcess>
#include <QVariant>
#include <cstdlib>

namespace {

std::function<void()>& reinicio()
{
    static std::function<void()> f;
    return f;
}

std::function<void()>& atualizacaoIBPT()
{
    static std::function<void()> f;
    return f;
}

QVariant sn(bool v) { return v ? 1 : 0; }
bool ligado(const db::Valor& v) { return !v.isNull() && v.toLongLong() != 0; }

QList<ItemListaParametros> lerLista(const QString& sql, const QVariantList& parametros = {})
{
    QList<ItemListaParametros> itens;
    for (db::Recordset rs = goConexao->consultar(sql, parametros); !rs.eof(); rs.moveNext())
        itens.append({static_cast<long>(rs.campo(0).toLongLong()), rs.campo(1).toString()});
    return itens;
}

} // namespace

QList<ItemListaParametros> gfLerEstadosParametros()
{
    return lerLista(QStringLiteral("SELECT EstadoID, Nome FROM Estado WHERE PaisID = 1 ORDER BY Nome"));
}

QList<ItemListaParametros> gfLerTiposAtendimento(std::optional<long> plTipoAtendimentoID)
{
    if (plTipoAtendimentoID)
        return lerLista(QStringLiteral(
                            "SELECT TipoAtendimentoID, Descricao FROM TipoAtendimento WHERE TipoAtendimentoID = ?"),
                        {QVariant::fromValue<qint64>(*plTipoAtendimentoID)});
    return lerLista(QStringLiteral("SELECT TipoAtendimentoID, Descricao FROM TipoAtendimento ORDER BY Descricao"));
}

int gfDigitosTipoEmpresa(const ParametrosEmpresa& p)
{
    QString d;
    if (p.industria) d += QLatin1Char('1');
    if (p.comercio) d += QLatin1Char('2');
    if (p.servico) d += QLatin1Char('3');
    if (p.balcao) d += QLatin1Char('4');
    return d.toInt();
}

void gfAplicarTipoEmpresa(ParametrosEmpresa& p, int piTipoEmpresaID)
{
    const QString d = QString::number(piTipoEmpresaID);
    p.industria = d.contains(QLatin1Char('1'));
    p.comercio = d.contains(QLatin1Char('2'));
    p.servico = d.contains(QLatin1Char('3'));
    p.balcao = d.contains(QLatin1Char('4'));
}

bool gfLerParametrosEmpresa(ParametrosEmpresa& p)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT C.*, P.Nome AS NomeEmpresa, P.CpfCnpj AS CnpjEmpresa FROM Configuracao C "
                       "INNER JOIN Pessoa P ON P.PessoaID = C.ClienteID"));
    if (rs.eof()) return false;
    auto c = [&](const char* nome) { return rs.campo(QString::fromLatin1(nome)); };
    p.clienteID = static_cast<long>(c("ClienteID").toLongLong());
    p.nome = c("NomeEmpresa").toString();
    p.cnpj = c("CnpjEmpresa").toString();
    p.aliquotaFrete = c("AliquotaFrete").toDouble();
    gfAplicarTipoEmpresa(p, c("TipoEmpresaID").toInt());
    p.estadoID = static_cast<long>(c("EstadoID").toLongLong());
    p.optanteSimples = c("OptanteSimplesFederal").toInt();
    p.leiTransparencia = c("LeiTransparenciaFiscal").toInt();
    p.tipoAtendimentoID = static_cast<long>(c("TipoAtendimentoID").toLongLong());
    p.tipoAtendimentoInformado = !c("TipoAtendimentoID").isNull();
    p.caminhoLogotipo = c("CaminhoLogotipo").toString();
    p.apresentarTipoEmpresa = c("ApresentarTipoEmpresaID").toBool();
    p.situacaoST = c("SitSubstituicaoTributaria").toInt();
    p.redutorFixoST = c("RedutorFixoST").toDouble();
    p.notaUnificada = c("NotaFiscalUnificada").toBool();
    p.bloqueioVendaNegativa = c("BloqueioVendaNegativa").toBool();
    p.impressoraFiscal = c("UtilizarImpressoraFiscal").toBool();
    p.descricaoLonga = c("DescricaoLongaOrcamentoPedido").toBool();
    p.revendedorConsumidor = c("UtilizarRevendedorConsumidor").toBool();
    p.calcularDIFAL = c("CalcularDIFAL").toBool();
    p.obrigaTransporte = c("ObrigatoriedadeTransporte").toBool();
    p.duplicidadeItem = c("PermiteDuplicidadeItem").toBool();
    p.descontoEspecial = c("ImprimirDescontoEspecial").toBool();
    p.aliquotaICMSProduto = c("AliquotaICMSProduto").toBool();
    p.produtoLote = c("ProdutoLote").toBool();
    p.importarPedidoAprovado = c("ImportarPedidoAprovado").toBool();
    p.pedidoPadronizado = c("PedidoPadronizado").toBool();
    p.todosCRM = c("PermitirTodosCRM").toBool();
    p.bloquearOrcado = ligado(c("BloquearLancamentoOrcado"));
    p.gerarCodigoProduto = std::llabs(c("GerarCodigoProduto").toLongLong()) == 1;
    p.alterarCnpjCpf = std::llabs(c("PermitirAlterarCnpjCpf").toLongLong()) == 1;
    p.alterarDatasOS = std::llabs(c("PermitirAlterarDatasOS").toLongLong()) == 1;
    p.alterarPedidoAprovado = std::llabs(c("PermitirAlterarPedidoA").toLongLong()) == 1;
    p.origemPercentualComissao = c("OrigemPercentualComissao").toInt();
    p.origemPagamentoComissao = c("OrigemPagamentoComissao").toInt();
    return true;
}

comum::Resultado gfGravarParametrosEmpresa(const ParametrosEmpresa& p)
{
    // Both are rates that the sale calculations apply as they are: below zero they would
    // turn the freight's ICMS and the ST reduction into credits.
    if (p.aliquotaFrete < 0)
        return comum::Resultado::falha(QStringLiteral("A alíquota do ICMS sobre o frete não pode ser negativa."),
                                       QStringLiteral("txtAliquotaFrete"));
    if (p.situacaoST == 3 && p.redutorFixoST < 0)
        return comum::Resultado::falha(QStringLiteral("A alíquota fixa do ICMS-ST não pode ser negativa."),
                                       QStringLiteral("txtRedutoFixoST"));
    QString sql = QStringLiteral(
        "UPDATE Configuracao SET TipoEmpresaID = ?, AliquotaFrete = ?, EstadoID = ?, NotaFiscalUnificada = ?, "
        "BloqueioVendaNegativa = ?, ApresentarTipoEmpresaID = ?, UtilizarImpressoraFiscal = ?, "
        "DescricaoLongaOrcamentoPedido = ?, UtilizarRevendedorConsumidor = ?, CalcularDIFAL = ?, "
        "ObrigatoriedadeTransporte = ?, PermiteDuplicidadeItem = ?, ImprimirDescontoEspecial = ?, "
        "AliquotaICMSProduto = ?, ProdutoLote = ?, ImportarPedidoAprovado = ?, PedidoPadronizado = ?, "
        "PermitirTodosCRM = ?, GerarCodigoProduto = ?, OptanteSimplesFederal = ?, LeiTransparenciaFiscal = ?, "
        "TipoAtendimentoID = ?, ");
    QVariantList v{gfDigitosTipoEmpresa(p),
                   gfArredondar(p.aliquotaFrete, 2),
                   QVariant::fromValue<qint64>(p.estadoID),
                   sn(p.notaUnificada),
                   sn(p.bloqueioVendaNegativa),
                   sn(p.apresentarTipoEmpresa),
                   sn(p.impressoraFiscal),
                   sn(p.descricaoLonga),
                   sn(p.revendedorConsumidor),
                   sn(p.calcularDIFAL),
                   sn(p.obrigaTransporte),
                   sn(p.duplicidadeItem),
                   sn(p.descontoEspecial),
                   sn(p.aliquotaICMSProduto),
                   sn(p.produtoLote),
                   sn(p.importarPedidoAprovado),
                   sn(p.pedidoPadronizado),
                   sn(p.todosCRM),
                   sn(p.gerarCodigoProduto),
                   p.optanteSimples,
                   p.leiTransparencia,
                   QVariant::fromValue<qint64>(p.tipoAtendimentoID)};
    if (p.situacaoST >= 1 && p.situacaoST <= 3) {
        sql += QStringLiteral("SitSubstituicaoTributaria = ?, ");
        v << p.situacaoST;
    }
    sql += QStringLiteral("RedutorFixoST = ?, BloquearLancamentoOrcado = ?, PermitirAlterarCnpjCpf = ?, "
                          "PermitirAlterarDatasOS = ?, PermitirAlterarPedidoA = ?, OrigemPercentualComissao = ?, "
                          "OrigemPagamentoComissao = ?, CaminhoLogotipo = ?");
    v << gfArredondar(p.situacaoST == 3 ? p.redutorFixoST : 0.0, 2) << sn(p.bloquearOrcado) << sn(p.alterarCnpjCpf)
      << sn(p.alterarDatasOS) << sn(p.alterarPedidoAprovado) << p.origemPercentualComissao << p.origemPagamentoComissao
      << (p.caminhoLogotipo.trimmed().isEmpty() ? QVariant() : QVariant(p.caminhoLogotipo.trimmed()));

    const QString nome = p.nome.trimmed();
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        int feito = gfExecutarSQL(sql, 1, false, v);
        if (feito == kSqlExecutado)
            feito = gfExecutarSQL(QStringLiteral(
                                      "UPDATE Pessoa SET Nome = ?, NomeFantasia = ?, CpfCnpj = ? WHERE PessoaID = ?"),
                                  1, false,
                                  {nome, nome, gfExtrairNumeros(p.cnpj), QVariant::fromValue<qint64>(p.clienteID)});
        return comum::resultadoSql(feito, {});
    });
    if (r.ok) gsNomeEmpresa = nome;
    return r;
}

void gfDefinirReinicio(std::function<void()> pfReiniciar) { reinicio() = std::move(pfReiniciar); }

void gfReiniciarPrograma()
{
    if (reinicio()) {
        reinicio()();
        return;
    }
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    if (goConexao) goConexao->fechar();
    std::exit(0); // at once, without the other windows' closing handlers
}

void gfDefinirAtualizacaoIBPT(std::function<void()> pfAtualizar) { atualizacaoIBPT() = std::move(pfAtualizar); }

void gfExecutarAtualizacaoIBPT()
{
    if (atualizacaoIBPT()) atualizacaoIBPT()();
}

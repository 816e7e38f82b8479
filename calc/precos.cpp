#include "calc/precos.h"

#include "calc/consultas.h"
#include "calc/impostos_produto.h"
#include "common/formatacao.h"

namespace {

double descontoPorProduto(const QString& tabela, long clienteId, long produtoId)
{
    // tabela comes from the fixed names below, never from outside.
    return calc::primeiroValor(QStringLiteral("SELECT PercentualDesconto FROM %1 WHERE ClienteID = ? AND ProdutoID = ?")
                                   .arg(tabela),
                               {qlonglong(clienteId), qlonglong(produtoId)})
        .toDouble();
}

double descontoBaseCliente(const QString& colunaPadrao, const QString& tabela, long clienteId, long produtoId)
{
    const double padrao =
        calc::primeiroValor(QStringLiteral("SELECT %1 FROM PessoaCliente WHERE PessoaID = ?").arg(colunaPadrao),
                            {qlonglong(clienteId)})
            .toDouble();
    if (padrao != 0) return padrao;
    return descontoPorProduto(tabela, clienteId, produtoId);
}

bool utilizarRevendedorConsumidor()
{
    return calc::campoConfiguracao(QStringLiteral("UtilizarRevendedorConsumidor")).toBool();
}

} // namespace

double gfPegarDescontoCliente(long plProdutoId, long plClienteId)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT PercentualDesconto FROM DescontoClienteProduto WHERE ClienteID = ? AND ProdutoID = ?"),
        {qlonglong(plClienteId), qlonglong(plProdutoId)});
    if (!rs.eof()) return rs.campo(0).toDouble();
    rs.fechar();
    return calc::primeiroValor(QStringLiteral("SELECT DescontoPadrao FROM PessoaCliente WHERE PessoaID = ?"),
                               {qlonglong(plClienteId)})
        .toDouble();
}

double gfPegarDescontoBaseIPICliente(long plClienteId, long plProdutoId)
{
    return descontoBaseCliente(QStringLiteral("DescontoPadraoBaseIPI"), QStringLiteral("DescontoClienteProdutoBaseIPI"),
                               plClienteId, plProdutoId);
}

double gfPegarDescontoBaseICMSCliente(long plClienteId, long plProdutoId)
{
    return descontoBaseCliente(QStringLiteral("DescontoPadraoBaseICMS"),
                               QStringLiteral("DescontoClienteProdutoBaseICMS"), plClienteId, plProdutoId);
}

bool gfVerificarNaturezaICMSTransacao(long plTransacaoId, bool& pbCalculaICMSST)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT Natureza.Codigo, Natureza.CalculaIcmsST FROM Transacao "
                                       "INNER JOIN Natureza ON Transacao.NaturezaID = Natureza.NaturezaID "
                                       "WHERE Transacao.TransacaoID = ?"),
                        {qlonglong(plTransacaoId)});
    if (rs.eof()) return false;
    pbCalculaICMSST = rs["CalculaIcmsST"].toBool();
    return !rs["Codigo"].toString().trimmed().startsWith(QLatin1Char('7'));
}

double gfPegarPrecoTabela(long plId, int piTipo, long plGrupoTabelaPrecoId)
{
    QString coluna;
    switch (piTipo) {
    case 1: coluna = QStringLiteral("ProdutoID"); break;
    case 2: coluna = QStringLiteral("ServicoID"); break;
    // Kind 3 (industrialised product) has no column in the price table at this schema
    // version: no price can be stored for it.
    default: return 0;
    }
    return gfArredondar(
        calc::primeiroValor(QStringLiteral("SELECT ValorVenda FROM TabelaPreco WHERE GrupoTabelaPrecoID = ? AND %1 = ?")
                                .arg(coluna),
                            {qlonglong(plGrupoTabelaPrecoId), qlonglong(plId)})
            .toDouble(),
        2);
}

DadosProdutoLinha lerDadosProdutoLinha(bool pbAliquotaPorCliente, long plProdutoId, long plClienteId,
                                       long plTransacaoId, long plGrupoTabelaPrecoId, long plEstadoId,
                                       bool pbSaidaInterestadual)
{
    DadosProdutoLinha d;
    bool calculaST = false;
    d.naturezaPermiteICMS = plTransacaoId > 0 ? gfVerificarNaturezaICMSTransacao(plTransacaoId, calculaST) : true;

    const bool revendedorConsumidor = utilizarRevendedorConsumidor();
    const bool consumidorFinal = gfPegarConsumidorFinal(plTransacaoId);

    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT Codigo, Descricao, ValorReais, ValorRevenda, AliquotaIPI, DescontoBaseIPI, "
                            "DescontoBaseICMS, IVASubstituicaoTributaria, DescricaoComplementar "
                            "FROM Produto WHERE ProdutoID = ?"),
                        {qlonglong(plProdutoId)});
    if (!rs.eof()) {
        d.produtoExiste = true;
        d.codigo = rs["Codigo"].toString();
        d.descricao = rs["Descricao"].toString();
        d.preco =
            (revendedorConsumidor && !consumidorFinal) ? rs["ValorRevenda"].toDouble() : rs["ValorReais"].toDouble();
        d.aliquotaIPI = gfArredondar(rs["AliquotaIPI"].toDouble(), 2);
        d.pedeDescricaoComplementar = rs["DescricaoComplementar"].toBool();
        const double ipiProduto = rs["DescontoBaseIPI"].toDouble();
        const double icmsProduto = rs["DescontoBaseICMS"].toDouble();
        const double margemProduto = rs["IVASubstituicaoTributaria"].toDouble();
        rs.fechar();

        if (plGrupoTabelaPrecoId != 0) d.preco = gfPegarPrecoTabela(plProdutoId, 1, plGrupoTabelaPrecoId);
        d.temGrade = calc::existeLinha(QStringLiteral("SELECT ProdutoGradeID FROM ProdutoGrade WHERE ProdutoID = ?"),
                                       {qlonglong(plProdutoId)});
        d.descontoBaseIPI = gfPegarDescontoBaseIPICliente(plClienteId, plProdutoId);
        if (d.descontoBaseIPI == 0) d.descontoBaseIPI = ipiProduto;
        d.descontoBaseICMS = gfPegarDescontoBaseICMSCliente(plClienteId, plProdutoId);
        if (d.descontoBaseICMS == 0) d.descontoBaseICMS = icmsProduto;
        d.margem = calculaST ? gfArredondar(margemProduto, 2) : 0;
    } else {
        rs.fechar();
    }

    db::Recordset estado =
        pbAliquotaPorCliente
            ? calc::consultar(QStringLiteral(
                                  "SELECT Estado.PercentualICMS, Estado.PercentualICMSRevenda FROM "
                                  "((PessoaEndereco INNER JOIN Bairro ON PessoaEndereco.BairroID = Bairro.BairroID) "
                                  "INNER JOIN Cidade ON Bairro.CidadeID = Cidade.CidadeID) "
                                  "INNER JOIN Estado ON Cidade.EstadoID = Estado.EstadoID "
                                  "WHERE PessoaEndereco.PessoaID = ? AND PessoaEndereco.TipoEnderecoID = 3"),
                              {qlonglong(plClienteId)})
        : pbSaidaInterestadual
            ? calc::consultar(QStringLiteral("SELECT PercentualICMS, PercentualICMSRevenda FROM Estado "
                                             "WHERE EstadoID = ?"),
                              {qlonglong(plEstadoId)})
            : calc::consultar(
                QStringLiteral("SELECT Estado.PercentualICMS, Estado.PercentualICMSRevenda FROM Configuracao "
                               "INNER JOIN Estado ON Configuracao.EstadoID = Estado.EstadoID "
                               "WHERE Configuracao.ClienteID = 7"));
    if (!estado.eof()) {
        const double percentual = estado["PercentualICMS"].toDouble();
        const double revenda = estado["PercentualICMSRevenda"].toDouble();
        estado.fechar();
        double aliquota = 0;
        if (!d.naturezaPermiteICMS) {
            aliquota = 0;
        } else if (revendedorConsumidor) {
            aliquota = consumidorFinal ? percentual : revenda;
        } else if (gfPegarOrigemAliquotaICMS() == QLatin1String("Produto")) {
            bool st = false;
            aliquota = gfPegarAliquotaProdutoEstado(plProdutoId, plEstadoId, st);
            d.aliquotaProdutoAusente =
                d.produtoExiste && plEstadoId != 0 && !lerAliquotaProdutoEstado(plProdutoId, plEstadoId);
        } else {
            aliquota = percentual;
        }
        // Within the Simples the line carries no ICMS rate of its own.
        if (!calc::icmsPeloRegimeNormal()) aliquota = 0;
        if (plEstadoId != 0) d.aliquotaICMS = aliquota;
    }
    return d;
}

QList<ProdutoCombo> listarProdutosCombo(const QString& psTexto, bool pbSomenteComposicao, bool pbSomenteSaida,
                                        long plGrupoTabelaPrecoId)
{
    const QString texto = psTexto.trimmed();
    QString sql = QStringLiteral("SELECT DISTINCT Produto.ProdutoID, Produto.Descricao FROM Produto");
    QStringList condicoes;
    QVariantList parametros;
    if (pbSomenteComposicao) {
        sql +=
            QStringLiteral(" INNER JOIN ProdutoComposicao ON Produto.ProdutoID = ProdutoComposicao.ProdutoOriginalID");
        condicoes << QStringLiteral("Produto.Descricao LIKE ?");
        parametros << texto + QLatin1Char('%');
    } else {
        condicoes << QStringLiteral("Produto.ProdutoID > 0");
        if (!texto.isEmpty()) {
            condicoes << QStringLiteral("Produto.Descricao LIKE ?");
            parametros << texto + QLatin1Char('%');
        }
        if (pbSomenteSaida) condicoes << QStringLiteral("Produto.ExibirSaida = 1");
    }
    if (plGrupoTabelaPrecoId > 0) {
        condicoes << QStringLiteral(
            "Produto.ProdutoID IN (SELECT ProdutoID FROM TabelaPreco WHERE GrupoTabelaPrecoID = ?)");
        parametros << qlonglong(plGrupoTabelaPrecoId);
    }
    sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "))
           + QStringLiteral(" ORDER BY Produto.Descricao");
    QList<ProdutoCombo> lista;
    db::Recordset rs = calc::consultar(sql, parametros);
    for (; !rs.eof(); rs.moveNext())
        lista.append({static_cast<long>(rs.campo(0).toLongLong()), rs.campo(1).toString()});
    return lista;
}

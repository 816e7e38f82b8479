#include "transactions/despesas_venda.h"

#include "calc/difal.h"
#include "calc/impostos_produto.h"
#include "calc/totais.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "transactions/valores_parametro.h"

#include <QStringList>
#include <array>
#include <optional>

namespace transacoes {

namespace {

double d2(double v) { return gfArredondar(v, 2); }

struct LinhaRateio {
    long id = 0, produtoId = 0;
    double unitario = 0, quantidade = 0, aliquotaICMS = 0, aliquotaIPI = 0, margem = 0;
    double descontoBaseICMS = 0, descontoBaseIPI = 0;
    double total = 0, ipi = 0, baseDifal = 0, icmsZFM = 0;
    QString situacao;
    double valor = 0; // the goods less their discount: the weight of the line
    double frete = 0, seguro = 0, outras = 0;
};

QList<LinhaRateio> lerLinhas(long transacaoId)
{
    QList<LinhaRateio> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TP.TransacaoProdutoID, TP.ProdutoID, TP.ValorUnitario, TP.Quantidade, TP.ValorItemOriginal, "
                       "TP.ValorDesconto, TP.ValorTotal, TP.ValorAliquotaICMS, TP.ValorAliquotaIPI, TP.ValorIPI, "
                       "TP.PercentualMVAST, TP.ICMSSituacaoTributaria, TP.ValorICMSZFM, TP.vBCUFDest, TP.ValorFrete, "
                       "TP.ValorSeguro, TP.ValorOutrasDespesas, P.DescontoBaseICMS, P.DescontoBaseIPI FROM "
                       "TransacaoProduto TP INNER JOIN Produto P ON P.ProdutoID = TP.ProdutoID WHERE TP.TransacaoID = ? "
                       "ORDER BY TP.TransacaoProdutoID"),
        {qlonglong(transacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaRateio l;
        auto n = [&](const char* c) { return rs[QLatin1String(c)].toDouble(); };
        l.id = long(rs["TransacaoProdutoID"].toLongLong());
        l.produtoId = long(rs["ProdutoID"].toLongLong());
        l.unitario = n("ValorUnitario");
        l.quantidade = n("Quantidade");
        l.aliquotaICMS = n("ValorAliquotaICMS");
        l.aliquotaIPI = n("ValorAliquotaIPI");
        l.margem = n("PercentualMVAST");
        l.descontoBaseICMS = n("DescontoBaseICMS");
        l.descontoBaseIPI = n("DescontoBaseIPI");
        l.total = n("ValorTotal");
        l.ipi = n("ValorIPI");
        l.baseDifal = n("vBCUFDest");
        l.icmsZFM = n("ValorICMSZFM");
        l.situacao = rs["ICMSSituacaoTributaria"].toString();
        l.valor = valorProdutosLinha(l.unitario, l.quantidade, n("ValorItemOriginal"), d2(n("ValorDesconto")))
                  - d2(n("ValorDesconto"));
        l.frete = d2(n("ValorFrete"));
        l.seguro = d2(n("ValorSeguro"));
        l.outras = d2(n("ValorOutrasDespesas"));
        linhas.append(l);
    }
    return linhas;
}

// The header's freight, insurance and other charges, to the cent; none without the header.
std::optional<std::array<double, 3>> despesasCabecalho(long transacaoId)
{
    db::Recordset h = goConexao->consultar(
        QStringLiteral("SELECT ValorFrete, ValorSeguro, ValorOutrasDespesas FROM Transacao WHERE TransacaoID = ?"),
        {qlonglong(transacaoId)});
    if (h.eof()) return std::nullopt;
    return std::array<double, 3>{d2(h.campo(0).toDouble()), d2(h.campo(1).toDouble()), d2(h.campo(2).toDouble())};
}

} // namespace

bool despesasNoCabecalho(long plTransacaoId)
{
    const auto d = despesasCabecalho(plTransacaoId);
    return d && ((*d)[0] != 0 || (*d)[1] != 0 || (*d)[2] != 0);
}

QList<double> ratearPorValor(double pdTotal, const QList<double>& pesos)
{
    QList<double> partes;
    double soma = 0;
    for (double p : pesos) soma += p;
    double dado = 0;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        const bool ultima = i == pesos.size() - 1;
        const double parte = ultima ? d2(pdTotal - dado) : (soma > 0 ? d2(pdTotal * pesos[i] / soma) : 0.0);
        dado += parte;
        partes << parte;
    }
    return partes;
}

int ratearDespesasDocumento(const CabecalhoVenda& c, const ProdutoDocumento* pLinha, qint16 piPermissao)
{
    DestinoRateio d;
    d.transacaoId = c.transacaoId;
    d.estadoId = c.endereco.estadoId;
    d.data = c.data;
    // Typed bases are the user's: only the shares are written then.
    d.calcular = c.saida() && !(pLinha && pLinha->basesDigitadas);
    d.linhaGravada = pLinha ? pLinha->transacaoProdutoId : 0;
    d.permissao = piPermissao;
    return ratearDespesas(d);
}

int ratearDespesasTransacao(long plTransacaoId, qint16 piPermissao)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT T.SensoID, T.Data, C.EstadoID FROM (Transacao T LEFT JOIN Bairro B ON B.BairroID = T.BairroID) "
                       "LEFT JOIN Cidade C ON C.CidadeID = B.CidadeID WHERE T.TransacaoID = ?"),
        {qlonglong(plTransacaoId)});
    if (rs.eof()) return kSqlExecutado;
    DestinoRateio d;
    d.transacaoId = plTransacaoId;
    d.calcular = rs.campo(0).toLongLong() == 2;
    d.data = rs.campo(1).toDate();
    d.estadoId = long(rs.campo(2).toLongLong());
    d.permissao = piPermissao;
    rs.fechar();
    return ratearDespesas(d);
}

int ratearDespesas(const DestinoRateio& c)
{
    const auto cabecalho = despesasCabecalho(c.transacaoId);
    if (!cabecalho) return kSqlExecutado;
    const auto [frete, seguro, outras] = *cabecalho;
    // Without expenses on the header and no share left on a line there is nothing to spread:
    // the lines are not read one by one at every item.
    if (frete == 0 && seguro == 0 && outras == 0) {
        db::Recordset compartilhadas = goConexao->consultar(
            QStringLiteral("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ? AND (ValorFrete <> 0 OR "
                           "ValorSeguro <> 0 OR ValorOutrasDespesas <> 0)"),
            {qlonglong(c.transacaoId)});
        if (compartilhadas.campo(0).toLongLong() == 0) return kSqlExecutado;
    }

    const QList<LinhaRateio> linhas = lerLinhas(c.transacaoId);
    bool algumaDespesa = frete != 0 || seguro != 0 || outras != 0;
    QList<double> pesos;
    for (const LinhaRateio& l : linhas) {
        pesos << l.valor;
        algumaDespesa = algumaDespesa || l.frete != 0 || l.seguro != 0 || l.outras != 0;
    }
    if (!algumaDespesa || linhas.isEmpty()) return kSqlExecutado;

    const QList<double> fretes = ratearPorValor(frete, pesos), seguros = ratearPorValor(seguro, pesos),
                        outrasDespesas = ratearPorValor(outras, pesos);
    const bool calcular = c.calcular;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const LinhaRateio& l = linhas[i];
        const bool mudou = fretes[i] != l.frete || seguros[i] != l.seguro || outrasDespesas[i] != l.outras;
        const double despesas = d2(fretes[i] + seguros[i] + outrasDespesas[i]);
        const bool gravada = l.id == c.linhaGravada && despesas != 0;
        if (!mudou && !gravada) continue;

        QStringList n{QStringLiteral("ValorFrete"), QStringLiteral("ValorSeguro"), QStringLiteral("ValorOutrasDespesas")};
        QVariantList p{fretes[i], seguros[i], outrasDespesas[i]};
        if (calcular) {
            ImpostosProduto i;
            i.valorUnitario = l.unitario;
            i.quantidade = l.quantidade;
            i.aliquotaIPI = l.aliquotaIPI;
            i.descontoBaseICMS = l.descontoBaseICMS;
            i.descontoBaseIPI = l.descontoBaseIPI;
            i.despesas = despesas;
            i.aliquotaICMS = l.aliquotaICMS;
            i.margem = l.margem;
            calcularImpostosProduto(i, lerContextoImpostosProduto(c.transacaoId, l.produtoId, c.estadoId, i.margem));
            const double baseICMS = i.baseICMS, icms = i.valorICMS, margem = i.margem, baseST = i.baseICMSST,
                         st = i.valorICMSST;
            // Untaxed and free-zone lines keep no ICMS of their own.
            if (!icmsSemBase(l.situacao) && l.icmsZFM == 0 && l.aliquotaICMS > 0) {
                n << QStringLiteral("ValorBaseCalculoICMS") << QStringLiteral("ValorICMS");
                p << d2(baseICMS) << gfArredondar(icms, gdPercentualICMS != -1 ? 4 : 2);
            }
            if (margem > 0) {
                n << QStringLiteral("ValorBaseCalculoICMSSubst") << QStringLiteral("ValorICMSSubst");
                p << d2(baseST) << d2(st);
            }
            if (l.baseDifal > 0) {
                const ResultadoDIFAL d = calcularDIFAL(d2(l.total + l.ipi + despesas),
                                                       lerAliquotasEstadoDIFAL(c.estadoId), c.data.year(), 0);
                n << QStringLiteral("vBCUFDest") << QStringLiteral("pFCPUFDest") << QStringLiteral("pICMSUFDest")
                  << QStringLiteral("pICMSInter") << QStringLiteral("pICMSInterPart") << QStringLiteral("vFCPUFDest")
                  << QStringLiteral("vICMSUFDest") << QStringLiteral("vICMSUFRemet");
                p << valor2(d.base) << valor2(d.aliquotaFCP) << valor2(d.aliquotaInterna)
                  << valor2(d.aliquotaInterestadual) << valor2(d.percentualPartilha) << valor2(d.valorFCP)
                  << valor2(d.valorDestino) << valor2(d.valorOrigem);
            }
        }
        p << qlonglong(l.id);
        const int r = gfExecutarSQL(
            QStringLiteral("UPDATE TransacaoProduto SET %1 = ? WHERE TransacaoProdutoID = ?").arg(n.join(QStringLiteral(" = ?, "))),
            c.permissao, false, p);
        if (r != kSqlExecutado) return r;
    }
    return kSqlExecutado;
}

} // namespace transacoes

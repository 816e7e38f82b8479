#include "calc/comissoes.h"

#include "calc/consultas.h"
#include "common/literais.h"
#include "common/nulos.h"
#include "platform/db/erro.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The list query with its selection replaced and its ORDER BY cut away, limited to the seller.
QString consultaDerivada(const QString& consulta, const QString& selecao, long vendedor)
{
    const int ordem = consulta.indexOf(QStringLiteral("ORDER BY"), 0, Qt::CaseInsensitive);
    const int asterisco = consulta.indexOf(QLatin1Char('*'));
    if (ordem < 0 || asterisco < 0 || asterisco > ordem)
        throw db::ErroBD(db::TipoErro::Outro, QStringLiteral("Consulta de comissões sem seleção ou sem ORDER BY."));
    QString sql = consulta.left(ordem);
    sql.replace(asterisco, 1, selecao);
    if (!sql.contains(QStringLiteral("VendedorID"), Qt::CaseInsensitive))
        sql += QStringLiteral(" AND a.VendedorID = ") + gfFormatarValorSQL(qlonglong(vendedor));
    return sql;
}

double totalTitulos(long vendedor, const QString& consulta)
{
    return gfTratarNuloNumero(
        calc::primeiroValor(consultaDerivada(consulta, QStringLiteral("SUM(b.ValorOriginal) AS ValorTotal"), vendedor)));
}

} // namespace

double gfCalcularComissaoItens(long plVendedorId, double pdValorAcumulado, const QString& psConsulta)
{
    const double total = totalTitulos(plVendedorId, psConsulta);
    if (total == 0)
        return 0;
    const QString transacoes = consultaDerivada(psConsulta, QStringLiteral("DISTINCT a.TransacaoID"), plVendedorId);
    // One row per product and one per service; alike rows both count.
    const QString sql =
        QStringLiteral("SELECT SUM(tp.ValorUnitario * tp.Quantidade) AS Valor, MAX(p.PercentualComissao) AS Percentual "
                       "FROM TransacaoProduto tp INNER JOIN Produto p ON p.ProdutoID = tp.ProdutoID "
                       "WHERE tp.TransacaoID IN (%1) GROUP BY tp.ProdutoID "
                       "UNION ALL "
                       "SELECT SUM(ts.ValorUnitario * ts.Quantidade) AS Valor, MAX(s.PercentualComissao) AS Percentual "
                       "FROM TransacaoServico ts INNER JOIN Servico s ON s.ServicoID = ts.ServicoID "
                       "WHERE ts.TransacaoID IN (%1) GROUP BY ts.ServicoID")
            .arg(transacoes);
    double comissao = 0;
    for (db::Recordset rs = calc::consultar(sql); !rs.eof(); rs.moveNext()) {
        const double participacao = 100 * gfTratarNuloNumero(rs.campo(0)) / total;
        comissao += (pdValorAcumulado * participacao / 100) * gfTratarNuloNumero(rs.campo(1)) / 100;
    }
    return comissao;
}

double gfPegarPercentualComissaoFaixa(long plVendedorId, const QString& psConsulta)
{
    const QString total = gfFormatarNumeroSQL(totalTitulos(plVendedorId, psConsulta));
    return gfTratarNuloNumero(calc::primeiroValor(
        QStringLiteral("SELECT PercentualComissao FROM FaixaValorComissao WHERE ValorInicial <= %1 AND ValorFinal >= %1 "
                       "ORDER BY ValorInicial")
            .arg(total)));
}

double gfCalcularComissaoTransacoes(long plVendedorId, const QString& psTransacoes)
{
    // Only whole numbers reach the statement.
    QStringList ids;
    for (const QString& parte : psTransacoes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong id = parte.trimmed().toLongLong(&ok);
        if (!ok)
            throw db::ErroBD(db::TipoErro::Outro, QStringLiteral("Lista de transações inválida: ") + psTransacoes);
        ids << QString::number(id);
    }
    if (ids.isEmpty())
        return 0;
    double comissao = 0;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT PercentualComissaoVenda, SUM(ValorTotalTransacao) AS Total, SUM(ValorFrete) AS Frete, "
                       "SUM(TotalICMSSubst) AS ST FROM Transacao WHERE VendedorID = ? AND TransacaoID IN (%1) "
                       "GROUP BY PercentualComissaoVenda")
            .arg(ids.join(QLatin1Char(','))),
        {qlonglong(plVendedorId)});
    for (; !rs.eof(); rs.moveNext()) {
        const double base = gfTratarNuloNumero(rs.campo(1)) - gfTratarNuloNumero(rs.campo(2)) - gfTratarNuloNumero(rs.campo(3));
        comissao += base * gfTratarNuloNumero(rs.campo(0)) / 100;
    }
    return comissao;
}

double gfCalcularIRRFComissao(long plPessoaId, double pdValor, const QDate& pdtVencimento, double& pdDeducao)
{
    const QDate mes(pdtVencimento.year(), pdtVencimento.month(), 1);
    const int tipoPessoa = calc::primeiroValor(QStringLiteral("SELECT TipoPessoaID FROM Pessoa WHERE PessoaID = ?"),
                                               {qlonglong(plPessoaId)})
                               .toInt();
    if (tipoPessoa != 1) {
        const double imposto = pdValor * 1.5 / 100;
        return imposto < 10 ? 0 : imposto;
    }
    double brutoAnterior = 0, impostoAnterior = 0, deducaoAnterior = 0;
    {
        db::Recordset rs = calc::consultar(
            QStringLiteral("SELECT SUM(ValorBruto), SUM(ValorImposto), SUM(ValorDeducao) FROM Lancamento "
                           "WHERE PessoaID = ? AND ComissaoID IS NOT NULL AND DataVencimento >= ? AND DataVencimento < ?"),
            {qlonglong(plPessoaId), mes, mes.addMonths(1)});
        if (!rs.eof()) {
            brutoAnterior = gfTratarNuloNumero(rs.campo(0));
            impostoAnterior = gfTratarNuloNumero(rs.campo(1));
            deducaoAnterior = gfTratarNuloNumero(rs.campo(2));
        }
    }
    const double bruto = brutoAnterior + pdValor;
    const QString literal = gfFormatarNumeroSQL(bruto);
    double aliquota = 0, deducaoFaixa = 0;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT PercentualImposto, ValorDeducao FROM TabelaPF WHERE ValorInicial <= %1 AND ValorFinal >= %1 "
                       "ORDER BY ValorInicial")
            .arg(literal));
    if (!rs.eof()) {
        aliquota = gfTratarNuloNumero(rs.campo(0));
        deducaoFaixa = gfTratarNuloNumero(rs.campo(1));
    }
    // The month's tax is gross x rate less the band's whole deduction; what was withheld already
    // is subtracted once. The deduction handed back is the part of it not taken before.
    pdDeducao = deducaoFaixa - deducaoAnterior;
    return bruto * aliquota / 100 - deducaoFaixa - impostoAnterior;
}

#include "transactions/historico_venda.h"

#include "calc/leitores_documento.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <cmath>

namespace transacoes {

QString chaveOrdemData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(); }

QString chaveOrdemValor(double pdValor)
{
    // Whole reais, at least three digits, as the grid sorts it.
    const qlonglong inteiro = qlonglong(std::llround(pdValor));
    return QString::number(inteiro).rightJustified(3, QLatin1Char('0'));
}

QString numeroNotaManualFormatado(const QString& psNumero)
{
    const QString numero = psNumero.trimmed();
    const QString formato = gfPegarFormatacaoNumeroNota().trimmed();
    if (numero.isEmpty() || formato.isEmpty()) return numero;
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    if (!ok) return numero;
    return QString::number(n).rightJustified(int(formato.size()), QLatin1Char('0'));
}

QList<LinhaHistorico> msMontarGridVenda(const FiltroHistorico& f)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT T.TransacaoID, T.Data, T.NumeroNotaFiscalTerceiro, T.NumeroNotaManual, "
        "T.ValorTotalTransacao, T.CondicaoPagamentoID, P.Nome AS Cliente, V.Nome AS Vendedor, C.Descricao AS "
        "Condicao FROM (((Transacao T INNER JOIN Natureza N ON N.NaturezaID = T.NaturezaID) INNER JOIN Pessoa P ON "
        "P.PessoaID = T.PessoaID) INNER JOIN Pessoa V ON V.PessoaID = T.VendedorID) LEFT JOIN CondicaoPagamento C "
        "ON C.CondicaoPagamentoID = T.CondicaoPagamentoID WHERE T.SensoID = ? AND T.TipoTransacaoID = ? AND "
        "T.UnidadeOperacionalID = ?");
    QVariantList p{qlonglong(f.senso), qlonglong(f.tipoTransacao), qlonglong(ui::servicos().unidadeAtual())};
    // Dates may carry a time of day: both days are whole.
    if (f.inicio.isValid()) {
        sql += QStringLiteral(" AND T.Data >= ?");
        p << f.inicio;
    }
    if (f.fim.isValid()) {
        sql += QStringLiteral(" AND T.Data < ?");
        p << f.fim.addDays(1);
    }
    if (f.classe > 0 && f.pessoaId > 0) {
        const char* coluna = nullptr;
        if (f.classe == kClasseCliente || f.classe == kClasseFornecedor)
            coluna = "T.PessoaID";
        else if (f.classe == kClasseVendedor)
            coluna = "T.VendedorID";
        else if (f.classe == kClasseTransportador)
            coluna = "T.TransportadorID";
        if (coluna) {
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(coluna));
            p << qlonglong(f.pessoaId);
        }
    }
    if (f.naturezaTerceiros) sql += QStringLiteral(" AND N.ControleIndTerceiro <> 0");
    sql += QStringLiteral(" ORDER BY T.Data DESC, P.Nome");
    QList<LinhaHistorico> linhas;
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        LinhaHistorico l;
        l.transacaoId = long(rs["TransacaoID"].toLongLong());
        l.data = rs["Data"].toDate();
        l.cliente = rs["Cliente"].toString();
        l.vendedor = rs["Vendedor"].toString();
        l.condicao = rs["Condicao"].toString();
        l.total = rs["ValorTotalTransacao"].toDouble();
        if (f.senso == kEntrada) {
            l.numeroNota = rs["NumeroNotaFiscalTerceiro"].toString().trimmed();
        } else {
            QDate emissao, entradaSaida;
            bool cancelada = false;
            long motivo = 0;
            l.numeroNota = gfPegarDadosNotaFiscal(l.transacaoId, emissao, entradaSaida, cancelada, motivo);
            if (l.numeroNota.isEmpty()) l.numeroNota = numeroNotaManualFormatado(rs["NumeroNotaManual"].toString());
        }
        linhas.append(l);
    }
    return linhas;
}

QList<ItemHistoricoPessoa> lerHistoricoPessoa(long plPessoaId, long plExcluida, int piQuantidade)
{
    QList<ItemHistoricoPessoa> itens;
    if (piQuantidade < 1) return itens;
    db::Recordset ultimas = goConexao->consultar(
        QStringLiteral("SELECT TOP %1 TransacaoID FROM Transacao WHERE PessoaID = ? AND TransacaoID <> ? ORDER BY "
                       "TransacaoID DESC")
            .arg(piQuantidade),
        {qlonglong(plPessoaId), qlonglong(plExcluida)});
    QVariantList ids;
    for (; !ultimas.eof(); ultimas.moveNext()) ids << ultimas.campo(0).toLongLong();
    ultimas.fechar();
    if (ids.isEmpty()) return itens;
    const QString marcadores = QStringLiteral("?") + QStringLiteral(", ?").repeated(ids.size() - 1);
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT T.TransacaoID, T.ValorTotalTransacao, T.Data, P.Descricao, TP.Quantidade, "
                       "TP.ValorUnitario FROM (Transacao T INNER JOIN TransacaoProduto TP ON TP.TransacaoID = "
                       "T.TransacaoID) INNER JOIN Produto P ON P.ProdutoID = TP.ProdutoID WHERE T.TransacaoID IN (%1) "
                       "ORDER BY T.TransacaoID DESC, TP.TransacaoProdutoID")
            .arg(marcadores),
        ids);
    for (; !rs.eof(); rs.moveNext()) {
        ItemHistoricoPessoa i;
        i.transacaoId = long(rs["TransacaoID"].toLongLong());
        i.totalTransacao = rs["ValorTotalTransacao"].toDouble();
        i.data = rs["Data"].toDate();
        i.descricao = rs["Descricao"].toString();
        i.quantidade = rs["Quantidade"].toDouble();
        i.valorUnitario = rs["ValorUnitario"].toDouble();
        itens.append(i);
    }
    rs.fechar();
    // The lines of one document share its invoice: read once per document.
    QHash<long, QString> notas;
    for (ItemHistoricoPessoa& i : itens) {
        auto nota = notas.constFind(i.transacaoId);
        if (nota == notas.constEnd()) {
            QDate emissao, entradaSaida;
            bool cancelada = false;
            long motivo = 0;
            nota = notas.insert(i.transacaoId,
                                gfPegarDadosNotaFiscal(i.transacaoId, emissao, entradaSaida, cancelada, motivo));
        }
        i.numeroNota = *nota;
    }
    return itens;
}

} // namespace transacoes

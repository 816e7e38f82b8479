#include "production/controle_diario.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "transactions/exclusao_venda.h"
#include "transactions/venda.h"

#include <QStringList>
#include <set>

namespace industrializacao {

namespace {

long chaveDiaria(const db::Valor& v) { return v.isNull() ? 0 : long(v.toLongLong()); }
QString textoDiario(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
std::optional<long> ligacaoDiaria(const db::Valor& v)
{
    return v.isNull() ? std::nullopt : std::optional<long>(long(v.toLongLong()));
}
QString marcadoresDiarios(int n) { return QStringLiteral("?") + QStringLiteral(", ?").repeated(n > 0 ? n - 1 : 0); }
QVariantList idsDiarios(const QList<long>& ids)
{
    QVariantList l;
    for (long id : ids) l << qlonglong(id);
    return l;
}

double somaConsumo(const QString& psTabela, const QString& psColuna, long plApontamento)
{
    return calc::primeiroValor(QStringLiteral("SELECT SUM(%2) FROM %1 WHERE TerControleProducaoApontamentoID = ?")
                                   .arg(psTabela, psColuna),
                               {qlonglong(plApontamento)})
        .toDouble();
}

comum::Resultado recusaDoEstorno(const QString& psTexto)
{
    return comum::Resultado::emCaixa(psTexto, comum::Caixa::Aviso);
}

// A statement of the reversal that failed: the database's own words beside the plain failure.
comum::Resultado falhaDoEstorno()
{
    comum::Resultado r = comum::Resultado::emCaixa(comum::kErroGravacao, comum::Caixa::Erro);
    r.detalhe = gfUltimoErroSQL();
    return r;
}

} // namespace

QString textoOrdemInexistente(const QString& psNumero)
{
    return QStringLiteral("O Ordem de Produção número ")
           + QStringLiteral("%1").arg(psNumero.toLong(), 6, 10, QChar('0'))
           + QStringLiteral(" não existe no Banco de Dados.");
}

QString textoConfirmaEstorno()
{
    return QStringLiteral("Deseja realmente estornar as transações vinculadas ao(s) apontamento(s)?\r\n Se Sim, "
                          "todas as transações de saídas serão excluídas.");
}

QString textoEstornoComNFe(long plTransacaoId, const QString& psSituacao)
{
    return QStringLiteral("A NF-e da transação ") + QString::number(plTransacaoId) + QStringLiteral(" está ")
           + psSituacao + QStringLiteral(", estorno não permitido.");
}

QString textoEstornoComBaixas(long plTransacaoId)
{
    return QStringLiteral("A transação ") + QString::number(plTransacaoId)
           + QStringLiteral(" tem parcelas baixadas, estorno não permitido.");
}

QString textoEstornoParcial(long plTransacaoId, const QList<long>& plOutros)
{
    QStringList outros;
    for (long id : plOutros) outros << QString::number(id);
    return QStringLiteral("A transação ") + QString::number(plTransacaoId)
           + QStringLiteral(" também fatura o(s) apontamento(s) ") + outros.join(QStringLiteral(", "))
           + QStringLiteral(": selecione-os também para estornar.");
}

std::optional<OrdemDiaria> lerOrdemDiaria(long plOrdemId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT o.TerOrdemProducaoID, o.DataEmissao, o.ClienteID, p.CpfCnpj, p.Nome, p.TipoPessoaID, "
                       "o.CentroCustoID, cc.Descricao, o.NumeroPedido, c.TerControleProducaoID, c.SituacaoID, "
                       "s.Descricao, c.DataProducaoInicio, c.DataProducaoTermino FROM (((TerOrdemProducao o INNER "
                       "JOIN Pessoa p ON p.PessoaID = o.ClienteID) INNER JOIN CentroCusto cc ON cc.CentroCustoID = "
                       "o.CentroCustoID) INNER JOIN TerControleProducao c ON c.TerOrdemProducaoID = "
                       "o.TerOrdemProducaoID) LEFT JOIN Situacao s ON s.SituacaoID = c.SituacaoID WHERE "
                       "o.TerOrdemProducaoID = ? AND o.UnidadeOperacionalID = ? ORDER BY c.TerControleProducaoID"),
        {qlonglong(plOrdemId), qlonglong(calc::unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    OrdemDiaria o;
    o.ordemId = chaveDiaria(rs.campo(0));
    o.emissao = rs.campo(1).toDate();
    o.clienteId = chaveDiaria(rs.campo(2));
    o.cpfCnpj = gfFormatarCpfCnpj(textoDiario(rs.campo(3)), int(chaveDiaria(rs.campo(5))));
    o.nome = textoDiario(rs.campo(4));
    o.centroCustoId = chaveDiaria(rs.campo(6));
    o.centroCusto = textoDiario(rs.campo(7));
    o.numeroPedido = textoDiario(rs.campo(8));
    o.controleId = chaveDiaria(rs.campo(9));
    o.situacaoId = chaveDiaria(rs.campo(10));
    o.situacao = textoDiario(rs.campo(11));
    o.inicio = rs.campo(12).isNull() ? QDate() : rs.campo(12).toDate();
    o.termino = rs.campo(13).isNull() ? QDate() : rs.campo(13).toDate();
    return o;
}

QList<ApontamentoDiario> apontamentosDiarios(const OrdemDiaria& o)
{
    QList<ApontamentoDiario> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT a.TerControleProducaoApontamentoID, a.DataProducao, a.ProdutoGradeID, p.Codigo, "
                       "p.Descricao, g.Codigo, g.Descricao, a.QuantidadeProduzida, a.TransacaoSaidaS, "
                       "a.TransacaoSaidaV, a.TransacaoSaidaR FROM (TerControleProducaoApontamento a INNER JOIN "
                       "Produto p ON p.ProdutoID = a.ProdutoID) LEFT JOIN ProdutoGrade g ON g.ProdutoGradeID = "
                       "a.ProdutoGradeID WHERE a.TerControleProducaoID = ? AND EXISTS (SELECT 1 FROM "
                       "TerOrdemProdutoProduzir op WHERE op.TerOrdemProducaoID = ? AND op.ProdutoID = a.ProdutoID "
                       "AND (op.ProdutoGradeID = a.ProdutoGradeID OR (op.ProdutoGradeID IS NULL AND "
                       "a.ProdutoGradeID IS NULL))) ORDER BY a.DataProducao, a.TerControleProducaoApontamentoID"),
        {qlonglong(o.controleId), qlonglong(o.ordemId)});
    for (; !rs.eof(); rs.moveNext()) {
        ApontamentoDiario a;
        a.id = chaveDiaria(rs.campo(0));
        a.data = rs.campo(1).toDate();
        const bool grade = chaveDiaria(rs.campo(2)) > 0;
        a.referencia = textoDiario(rs.campo(3));
        a.produto = textoDiario(rs.campo(4));
        if (grade) {
            a.referencia += QLatin1Char('/') + textoDiario(rs.campo(5));
            a.produto += QLatin1Char(' ') + textoDiario(rs.campo(6));
        }
        a.referencia = a.referencia.toUpper().trimmed();
        a.produto = a.produto.toUpper();
        a.produzida = rs.campo(7).toDouble();
        a.saidaS = ligacaoDiaria(rs.campo(8));
        a.saidaV = ligacaoDiaria(rs.campo(9));
        a.saidaR = ligacaoDiaria(rs.campo(10));
        lista << a;
    }
    rs.fechar();
    for (ApontamentoDiario& a : lista) {
        a.propria = somaConsumo(QStringLiteral("TerControleProdutoProprio"), QStringLiteral("QuantidadeProprio"), a.id);
        a.terceiro =
            somaConsumo(QStringLiteral("TerControleProdutoTerceiro"), QStringLiteral("QuantidadeTerceiro"), a.id);
    }
    return lista;
}

comum::Resultado estornarApontamentos(const QList<long>& plApontamentos, qint16 piPermissao)
{
    if (plApontamentos.isEmpty()) return comum::Resultado::sucesso();
    const QString lista = marcadoresDiarios(plApontamentos.size());
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        std::set<long> ligadas;
        bool ligado = false;
        {
            db::Recordset rs = goConexao->consultar(
                QStringLiteral("SELECT TransacaoSaidaS, TransacaoSaidaV, TransacaoSaidaR FROM "
                               "TerControleProducaoApontamento WHERE TerControleProducaoApontamentoID IN (%1)")
                    .arg(lista),
                idsDiarios(plApontamentos));
            for (; !rs.eof(); rs.moveNext())
                for (int c = 0; c < 3; ++c)
                    if (!rs.campo(c).isNull()) {
                        ligado = true;
                        if (const long t = chaveDiaria(rs.campo(c)); t > 0) ligadas.insert(t);
                    }
        }
        if (!ligado) return comum::Resultado::sucesso();
        for (long t : ligadas) {
            if (const QString nfe = transacoes::situacaoNFeQueImpedeExclusao(t); !nfe.isEmpty())
                return recusaDoEstorno(textoEstornoComNFe(t, nfe));
            if (calc::primeiroValor(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas b INNER JOIN Lancamento l "
                                                   "ON l.LancamentoID = b.LancamentoID WHERE l.TransacaoID = ?"),
                                    {qlonglong(t)})
                    .toLongLong()
                > 0)
                return recusaDoEstorno(textoEstornoComBaixas(t));
            QList<long> outros;
            db::Recordset rs = goConexao->consultar(
                QStringLiteral("SELECT TerControleProducaoApontamentoID FROM TerControleProducaoApontamento WHERE "
                               "(TransacaoSaidaS = ? OR TransacaoSaidaV = ? OR TransacaoSaidaR = ?) AND "
                               "TerControleProducaoApontamentoID NOT IN (%1) ORDER BY "
                               "TerControleProducaoApontamentoID")
                    .arg(lista),
                QVariantList{qlonglong(t), qlonglong(t), qlonglong(t)} + idsDiarios(plApontamentos));
            for (; !rs.eof(); rs.moveNext()) outros << chaveDiaria(rs.campo(0));
            if (!outros.isEmpty()) return recusaDoEstorno(textoEstornoParcial(t, outros));
        }
        if (gfExecutarSQL(QStringLiteral("UPDATE TerControleProducaoApontamento SET TransacaoSaidaS = Null, "
                                         "TransacaoSaidaV = Null, TransacaoSaidaR = Null WHERE "
                                         "TerControleProducaoApontamentoID IN (%1)")
                              .arg(lista),
                          piPermissao, false, idsDiarios(plApontamentos))
            != kSqlExecutado)
            return falhaDoEstorno();
        for (long t : ligadas) {
            // The consumption rows go back to not billed before the lines they point at go.
            for (const char* tabela : {"TerControleProdutoProprio", "TerControleProdutoTerceiro"})
                if (gfExecutarSQL(QStringLiteral("UPDATE %1 SET TransacaoProdutoSaidaID = Null WHERE "
                                                 "TransacaoProdutoSaidaID IN (SELECT TransacaoProdutoID FROM "
                                                 "TransacaoProduto WHERE TransacaoID = ?)")
                                      .arg(QLatin1String(tabela)),
                                  piPermissao, false, {qlonglong(t)})
                    != kSqlExecutado)
                    return falhaDoEstorno();
            transacoes::Venda v;
            v.documento.cabecalho.transacaoId = t;
            v.permissao = piPermissao;
            // The deletion says why it refused (a closed month, the authority's document).
            if (comum::Resultado excluida = transacoes::msExcluir(v); !excluida) return excluida;
        }
        return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
    });
}

} // namespace industrializacao

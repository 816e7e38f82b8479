#include "pos/frente_caixa.h"

#include "calc/consultas.h"
#include "calc/impostos_produto.h"
#include "calc/totais.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "receivables/baixa_titulo.h"
#include "receivables/lancamento_titulo.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/documento_venda.h"
#include "transactions/linha_produto_venda.h"

#include <QRegularExpression>

namespace balcao {

namespace {

const QString kTelaCaixa = QStringLiteral("frmFCaix");

QVariant idCaixa(long v) { return qlonglong(v); }

QList<long> idsDoCaixa(const QString& sql, long plId)
{
    QList<long> ids;
    db::Recordset rs = goConexao->consultar(sql, {idCaixa(plId)});
    for (; !rs.eof(); rs.moveNext()) ids << long(rs.campo(0).toLongLong());
    return ids;
}

// The counter sale as the document the transaction saves write: the final consumer's sale of
// the working date by the logged-in seller, with the operator's cost centre.
transacoes::DocumentoVenda documentoCaixa(long plTransacaoId, long plCentroCustoId)
{
    transacoes::DocumentoVenda d = transacoes::novoDocumento(transacoes::kSaida, transacoes::kTipoVenda);
    transacoes::CabecalhoVenda& c = d.cabecalho;
    c.transacaoId = plTransacaoId;
    c.frenteCaixa = true;
    c.centroCustoId = plCentroCustoId;
    c.data = gdtDataTrabalho;
    c.consumidorFinal = true;
    c.pessoaId = -1;
    c.vendedorId = glUsuarioID;
    return d;
}

// Both totals of the sale, as every change of its lines leaves them: no services here.
bool recalcularTotaisCaixa(transacoes::DocumentoVenda& d, qint16 piPermissao)
{
    transacoes::RegraTotais regra;
    regra.servicos = false;
    return transacoes::atualizarTotais(d, piPermissao, regra) == kSqlExecutado;
}
bool recalcularTotaisCaixa(long plTransacaoId, qint16 piPermissao)
{
    transacoes::DocumentoVenda d = documentoCaixa(plTransacaoId, 0);
    return recalcularTotaisCaixa(d, piPermissao);
}

// The sale's titles go through the receivables: each settlement reversed, then the title.
bool excluirTitulosCaixa(long plTransacaoId, qint16 piPermissao, comum::Resultado& poFalha)
{
    const QList<long> baixas =
        idsDoCaixa(QStringLiteral("SELECT B.LancamentoBaixasID FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                                  "L.LancamentoID = B.LancamentoID WHERE L.TransacaoID = ? ORDER BY "
                                  "B.LancamentoBaixasID"),
                   plTransacaoId);
    for (long b : baixas) {
        const comum::Resultado r = contas::excluirBaixa(b, kTelaCaixa, piPermissao);
        if (!r.ok) {
            poFalha = r;
            return false;
        }
    }
    const QList<long> titulos =
        idsDoCaixa(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ? ORDER BY LancamentoID"),
                   plTransacaoId);
    for (long t : titulos) {
        const comum::Resultado r = contas::excluirTitulo(t, kTelaCaixa, piPermissao);
        if (!r.ok) {
            poFalha = r;
            return false;
        }
    }
    return true;
}

} // namespace

QString saudacaoCliente(const QDate& pdtData, const QTime& phHora)
{
    QString saudacao;
    if (pdtData.month() == 12 && pdtData.day() >= 20)
        saudacao = QStringLiteral("Feliz Natal e um Próspero Ano Novo!");
    else if (phHora.hour() < 12)
        saudacao = QStringLiteral("Bom Dia!");
    else if (phHora.hour() < 18)
        saudacao = QStringLiteral("Boa Tarde!");
    else
        saudacao = QStringLiteral("Boa Noite!");
    return QStringLiteral("Prezado Cliente\r") + saudacao;
}

long naturezaFrenteCaixa()
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NaturezaID FROM Natureza WHERE FrenteCaixa = 1 ORDER BY NaturezaID"));
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

comum::Resultado iniciarVendaCaixa(long plCentroCustoId, qint16 piPermissao, long& plTransacaoId)
{
    plTransacaoId = 0;
    transacoes::DocumentoVenda d = documentoCaixa(0, plCentroCustoId);
    d.cabecalho.naturezaId = naturezaFrenteCaixa();
    const comum::Resultado r =
        comum::gravarEmTransacao([&] { return comum::resultadoSql(transacoes::inserirCabecalho(d, piPermissao)); });
    if (r.ok) plTransacaoId = d.cabecalho.transacaoId;
    return r;
}

ValoresLinhaCaixa valoresLinhaCaixa(const ImpostosItemCaixa& pi, double pdQuantidade, bool pbQuatroCasasICMS)
{
    ValoresLinhaCaixa v;
    v.valorIPI = gfArredondar(pi.valorIPI * pdQuantidade, 2);
    v.valorICMS = gfArredondar(pi.valorICMS * pdQuantidade, pbQuatroCasasICMS ? 4 : 2);
    v.baseICMS = gfArredondar(pi.valorUnitario * pdQuantidade + v.valorIPI, 2);
    return v;
}

comum::Resultado inserirItemCaixa(long plTransacaoId, long plCentroCustoId, long plProdutoId, double pdQuantidade,
                                  const ImpostosItemCaixa& pi, qint16 piPermissao, long* plLinhaId)
{
    if (plTransacaoId <= 0 || plProdutoId <= 0) return comum::Resultado::falha(kProdutoNaoEncontrado);
    if (!(pdQuantidade > 0))
        return comum::Resultado::falha(QStringLiteral("O campo Quantidade deve ser numérico e maior que zero."),
                                       QStringLiteral("txtQuantidade"));
    const ValoresLinhaCaixa v = valoresLinhaCaixa(pi, pdQuantidade, gdPercentualICMS != -1);
    transacoes::DocumentoVenda d = documentoCaixa(plTransacaoId, plCentroCustoId);
    transacoes::ProdutoDocumento l;
    l.produtoId = plProdutoId;
    l.quantidade = pdQuantidade;
    l.valorUnitario = pi.valorUnitario;
    l.aliquotaICMS = pi.aliquotaICMS;
    l.valorICMS = v.valorICMS;
    l.aliquotaIPI = pi.aliquotaIPI;
    l.valorIPI = v.valorIPI;
    l.baseICMS = v.baseICMS;
    // The coupon's lines carry the product's tax situation as every other sale's do; without
    // one registered, taxed as the sale form takes it.
    l.situacaoICMS = gfPegarSituacaoTributariaProduto(plProdutoId, glEstadoID);
    if (l.situacaoICMS.isEmpty())
        l.situacaoICMS = gfSituacaoICMSPorCSOSN() ? QStringLiteral("0101") : QStringLiteral("000");
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (transacoes::msInserirProdutoPacote(d, l, piPermissao) != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        if (!recalcularTotaisCaixa(d, piPermissao)) return comum::Resultado::falha(comum::kErroGravacao);
        return comum::Resultado::sucesso();
    });
    if (r.ok && plLinhaId) *plLinhaId = l.transacaoProdutoId;
    return r;
}

comum::Resultado excluirItemCaixa(long plTransacaoId, long plLinhaId, qint16 piPermissao)
{
    if (plLinhaId <= 0) return comum::Resultado::falha(kSelecioneProduto);
    return comum::gravarEmTransacao(
        [&] {
            if (gfExecutarSQL(QStringLiteral(
                                  "DELETE FROM TransacaoProduto WHERE TransacaoProdutoID = ? AND TransacaoID = ?"),
                              piPermissao, false, {idCaixa(plLinhaId), idCaixa(plTransacaoId)})
                != kSqlExecutado)
                return false;
            return recalcularTotaisCaixa(plTransacaoId, piPermissao);
        },
        comum::kErroExclusao);
}

comum::Resultado excluirVendaCaixa(long plTransacaoId, qint16 piPermissao)
{
    if (plTransacaoId <= 0) return comum::Resultado::sucesso();
    return comum::gravarEmTransacao(
        [&] {
            comum::Resultado falha = comum::Resultado::falha(comum::kErroExclusao);
            if (!excluirTitulosCaixa(plTransacaoId, piPermissao, falha)) return falha;
            for (const QString& sql : {QStringLiteral("DELETE FROM TransacaoProduto WHERE TransacaoID = ?"),
                                       QStringLiteral("DELETE FROM Transacao WHERE TransacaoID = ?")})
                if (gfExecutarSQL(sql, piPermissao, false, {idCaixa(plTransacaoId)}) != kSqlExecutado) return falha;
            return comum::Resultado::sucesso();
        },
        comum::kErroExclusao);
}

QList<LinhaCaixa> linhasVendaCaixa(long plTransacaoId)
{
    QList<LinhaCaixa> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TP.TransacaoProdutoID, P.Descricao, TP.ValorUnitario, TP.Quantidade, TP.ValorIPI "
                       "FROM TransacaoProduto TP INNER JOIN Produto P ON P.ProdutoID = TP.ProdutoID "
                       "WHERE TP.TransacaoID = ? ORDER BY TP.TransacaoProdutoID DESC"),
        {idCaixa(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaCaixa l;
        l.transacaoProdutoId = long(rs["TransacaoProdutoID"].toLongLong());
        l.produto = rs["Descricao"].toString();
        l.quantidade = rs["Quantidade"].toDouble();
        // The line holds the whole line's IPI: one unit's share goes with the unit value.
        const double ipiUnidade = l.quantidade > 0 ? rs["ValorIPI"].toDouble() / l.quantidade : 0;
        l.valorUnitario = gfArredondar(rs["ValorUnitario"].toDouble() + ipiUnidade, 2);
        l.subTotal = gfArredondar(rs["ValorUnitario"].toDouble() * l.quantidade + rs["ValorIPI"].toDouble(), 2);
        linhas << l;
    }
    return linhas;
}

TotaisCaixa totaisVendaCaixa(long plTransacaoId)
{
    TotaisCaixa t;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT ValorTotalProdutos, ValorTotalIPI, ValorTotalICMS, ValorTotalTransacao FROM Transacao "
                       "WHERE TransacaoID = ?"),
        {idCaixa(plTransacaoId)});
    if (rs.eof()) return t;
    t.produtos = rs["ValorTotalProdutos"].toDouble();
    t.ipi = rs["ValorTotalIPI"].toDouble();
    t.icms = rs["ValorTotalICMS"].toDouble();
    t.total = rs["ValorTotalTransacao"].toDouble();
    return t;
}

QString caminhoFotoCaixa(const QString& psPastaRede, const QString& psCodigo)
{
    const QString codigo = psCodigo.trimmed();
    static const QRegularExpression proibidos(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])"));
    if (codigo.isEmpty() || codigo.contains(proibidos) || codigo.startsWith(QLatin1Char('.'))) return {};
    return arquivos::juntarCaminho(psPastaRede, QStringLiteral("Fotos"), codigo + QStringLiteral(".jpg"));
}

QString caminhoLogoCaixa(const QString& psPastaRede)
{
    return arquivos::juntarCaminho(psPastaRede, QStringLiteral("Fotos"), QStringLiteral("logoempresa.jpg"));
}

} // namespace balcao

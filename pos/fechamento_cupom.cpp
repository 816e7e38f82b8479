#include "pos/fechamento_cupom.h"

#include "calc/parcelas.h"
#include "calc/resultado_impressora.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/impressorafiscal/impressora_fiscal.h"
#include "receivables/baixa_titulo.h"
#include "receivables/lancamento_titulo.h"

namespace balcao {

namespace {

const QString kTelaFechamento = QStringLiteral("frmFeVeR");
constexpr long kTipoDinheiroCaixa = 5;

QVariant idFechamento(long v) { return qlonglong(v); }
QVariant idOuNuloFechamento(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }

long contarFechamento(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = goConexao->consultar(sql, p);
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

CondicaoCaixa condicaoDaConsulta(db::Recordset& rs)
{
    CondicaoCaixa c;
    if (rs.eof()) return c;
    c.condicaoPagamentoId = long(rs["CondicaoPagamentoID"].toLongLong());
    c.contaCaixaId = long(rs["ContaCaixaID"].toLongLong());
    c.contaMovimentoId = long(rs["ContaMovimentoID"].toLongLong());
    return c;
}

QString historicoBaixaCaixa(long plTransacaoId)
{
    return QStringLiteral("Recto. de venda no frente de caixa - transação n.º ")
           + QString::number(plTransacaoId).rightJustified(6, QLatin1Char('0'));
}

// One title settled for its whole value on its due date: the settlement row of the
// receivables (with the title's status and balance), and the title's own settlement columns.
bool baixarTituloCaixa(long plLancamentoId, const CondicaoCaixa& c, long plTransacaoId, qint16 piPermissao,
                       comum::Resultado& poFalha)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TipoLancamentoID, NumeroDocumento, ValorOriginal, DataVencimento FROM Lancamento "
                       "WHERE LancamentoID = ?"),
        {idFechamento(plLancamentoId)});
    if (rs.eof()) return false;
    contas::DadosBaixa b;
    b.lancamentoId = plLancamentoId;
    b.contaCaixaId = c.contaCaixaId > 0 ? c.contaCaixaId : 0;
    b.contaMovimentoId = c.contaCaixaId > 0 ? 0 : c.contaMovimentoId;
    b.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
    b.numeroDocumento = rs["NumeroDocumento"].toString();
    b.descricao = historicoBaixaCaixa(plTransacaoId);
    b.dataBaixa = rs["DataVencimento"].toDate();
    b.valor = gfArredondar(rs["ValorOriginal"].toDouble(), 2);
    if (contas::gravarBaixa(b, kTelaFechamento, piPermissao, &poFalha) != contas::ResultadoBaixa::Gravada) return false;
    return gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET SituacaoID = 6, ContaCaixaID = ?, ContaMovimentoID = ?, "
                                        "ValorBaixa = ?, DataBaixa = ?, DataBaixaSistema = ?, UsuarioBaixa = ? "
                                        "WHERE LancamentoID = ?"),
                         piPermissao, false,
                         {idOuNuloFechamento(b.contaCaixaId), idOuNuloFechamento(b.contaMovimentoId), b.valor,
                          b.dataBaixa, gdtDataTrabalho, idFechamento(glUsuarioID), idFechamento(plLancamentoId)})
           == kSqlExecutado;
}

// The sale's titles removed through the receivables: each settlement reversed, then the title.
bool removerTitulosFechamento(long plTransacaoId, qint16 piPermissao, comum::Resultado& poFalha)
{
    QList<long> baixas, titulos;
    db::Recordset rb = goConexao->consultar(
        QStringLiteral("SELECT B.LancamentoBaixasID FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                       "L.LancamentoID = B.LancamentoID WHERE L.TransacaoID = ? ORDER BY B.LancamentoBaixasID"),
        {idFechamento(plTransacaoId)});
    for (; !rb.eof(); rb.moveNext()) baixas << long(rb.campo(0).toLongLong());
    db::Recordset rt =
        goConexao->consultar(QStringLiteral(
                                 "SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ? ORDER BY LancamentoID"),
                             {idFechamento(plTransacaoId)});
    for (; !rt.eof(); rt.moveNext()) titulos << long(rt.campo(0).toLongLong());
    for (long b : baixas)
        if (const comum::Resultado r = contas::excluirBaixa(b, kTelaFechamento, piPermissao); !r.ok) {
            poFalha = r;
            return false;
        }
    for (long t : titulos)
        if (const comum::Resultado r = contas::excluirTitulo(t, kTelaFechamento, piPermissao); !r.ok) {
            poFalha = r;
            return false;
        }
    return true;
}

QString ajustar(const QString& psTexto, int piTamanho) { return psTexto.left(piTamanho).leftJustified(piTamanho); }

// A command's result inside the coupon: the open coupon is the printer's normal state there.
bool comandoCupomOk(int piResultado)
{
    return gfVerificarRetornoImpressora(piResultado, impressorafiscal::kST1CupomAberto);
}

void cancelarCupomAberto() { gfVerificarRetornoImpressora(impressorafiscal::impressora().CancelaCupom()); }

} // namespace

CondicaoCaixa lerCondicaoDinheiro()
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT CondicaoPagamentoID, ContaCaixaID, ContaMovimentoID FROM CondicaoPagamento "
                                 "WHERE TipoLancamentoID = ? AND CondicaoPagamentoID > 0 ORDER BY CondicaoPagamentoID"),
                             {qlonglong(kTipoDinheiroCaixa)});
    return condicaoDaConsulta(rs);
}

CondicaoCaixa lerCondicaoCaixa(long plCondicaoPagamentoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT CondicaoPagamentoID, ContaCaixaID, ContaMovimentoID FROM CondicaoPagamento "
                                 "WHERE CondicaoPagamentoID = ?"),
                             {idFechamento(plCondicaoPagamentoId)});
    return condicaoDaConsulta(rs);
}

double calcularTrocoCaixa(double pdRecebido, double pdOutros, double pdTotal)
{
    return gfArredondar(pdRecebido + pdOutros - pdTotal, 2);
}

double somarOutrosPagamentos(long plTransacaoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ? AND "
                                            "(TipoLancamentoID IS NULL OR TipoLancamentoID <> ?)"),
                             {idFechamento(plTransacaoId), qlonglong(kTipoDinheiroCaixa)});
    return rs.eof() ? 0 : gfArredondar(rs.campo(0).toDouble(), 2);
}

QList<PagamentoVenda> lerPagamentosVenda(long plTransacaoId)
{
    QList<PagamentoVenda> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT L.LancamentoID, L.NumeroParcela, L.DataVencimento, L.ValorOriginal, L.TipoLancamentoID, "
                       "T.Descricao AS Tipo, L.NumeroDocumento FROM Lancamento L LEFT JOIN TipoLancamento T ON "
                       "T.TipoLancamentoID = L.TipoLancamentoID WHERE L.TransacaoID = ? "
                       "ORDER BY L.DataVencimento, L.LancamentoID"),
        {idFechamento(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        PagamentoVenda p;
        p.lancamentoId = long(rs["LancamentoID"].toLongLong());
        p.numeroParcela = long(rs["NumeroParcela"].toLongLong());
        p.vencimento = rs["DataVencimento"].toDate();
        p.valor = rs["ValorOriginal"].toDouble();
        p.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
        p.tipo = rs["Tipo"].toString();
        p.numeroDocumento = rs["NumeroDocumento"].toString();
        linhas << p;
    }
    return linhas;
}

comum::Resultado gerarOutrosPagamentos(const OutrosPagamentos& p, qint16 piPermissao)
{
    if (!(p.valor >= 0))
        return comum::Resultado::falha(QStringLiteral("O campo Valor Total da Venda deve ser numérico."),
                                       QStringLiteral("panTotal"));
    const CondicaoCaixa condicao = lerCondicaoCaixa(p.condicaoPagamentoId);
    return comum::gravarEmTransacao([&] {
        comum::Resultado falha = comum::Resultado::falha(comum::kErroGravacao);
        if (!removerTitulosFechamento(p.transacaoId, piPermissao, falha)) return falha;
        if (gfExecutarSQL(
                QStringLiteral(
                    "UPDATE Transacao SET CondicaoPagamentoID = ?, TipoLancamentoID = ? WHERE TransacaoID = ?"),
                piPermissao, false,
                {idFechamento(p.condicaoPagamentoId), idFechamento(p.tipoLancamentoId), idFechamento(p.transacaoId)})
            != kSqlExecutado)
            return falha;
        if (gfGerarParcelasTransacao(p.centroCustoId, p.emissao, p.transacaoId, p.valor, 2, piPermissao, true, false)
            != kParcelasOk)
            return falha;
        if (condicao.baixarNaHora())
            for (const PagamentoVenda& t : lerPagamentosVenda(p.transacaoId))
                if (!baixarTituloCaixa(t.lancamentoId, condicao, p.transacaoId, piPermissao, falha)) return falha;
        return comum::Resultado::sucesso();
    });
}

CupomFiscal montarCupomFiscal(long plTransacaoId, double pdRecebido)
{
    CupomFiscal c;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TP.Quantidade, TP.ValorUnitario, TP.ValorAliquotaICMS, P.ProdutoID, P.Abreviacao, "
                       "P.Descricao FROM "
                       "TransacaoProduto TP INNER JOIN Produto P ON P.ProdutoID = TP.ProdutoID WHERE "
                       "TP.TransacaoID = ? ORDER BY TP.TransacaoProdutoID"),
        {idFechamento(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        ItemCupomFiscal i;
        const long produto = long(rs["ProdutoID"].toLongLong());
        const QString abreviacao = rs["Abreviacao"].toString();
        i.codigo = QString::number(produto);
        i.descricao = ajustar(abreviacao.trimmed().isEmpty() ? rs["Descricao"].toString() : abreviacao, 29);
        // The rate the line was sold at, the one its ICMS was computed with.
        const double aliquota = gdPercentualICMS >= 0 ? gdPercentualICMS : rs["ValorAliquotaICMS"].toDouble();
        i.aliquota = gfFormatarValorSemPontuacao(aliquota);
        i.quantidade = gfFormatarNumeroBrasil(rs["Quantidade"].toDouble(), 3);
        i.valorUnitario = gfFormatarValor(rs["ValorUnitario"].toDouble());
        c.itens << i;
    }
    if (c.itens.isEmpty()) return c;
    auto nomeTipo = [](long tipo) {
        db::Recordset t =
            goConexao->consultar(QStringLiteral("SELECT Descricao FROM TipoLancamento WHERE TipoLancamentoID = ?"),
                                 {qlonglong(tipo)});
        return t.eof() ? QString() : t.campo(0).toString();
    };
    if (pdRecebido > 0)
        c.pagamentos << PagamentoCupomFiscal{ajustar(nomeTipo(kTipoDinheiroCaixa), 15), gfFormatarValor(pdRecebido)};
    db::Recordset outros =
        goConexao->consultar(QStringLiteral(
                                 "SELECT L.TipoLancamentoID, SUM(L.ValorOriginal) AS Valor FROM Lancamento L WHERE "
                                 "L.TransacaoID = ? AND L.TipoLancamentoID <> ? GROUP BY L.TipoLancamentoID "
                                 "ORDER BY L.TipoLancamentoID"),
                             {idFechamento(plTransacaoId), qlonglong(kTipoDinheiroCaixa)});
    for (; !outros.eof(); outros.moveNext())
        c.pagamentos << PagamentoCupomFiscal{ajustar(nomeTipo(long(outros["TipoLancamentoID"].toLongLong())), 15),
                                             gfFormatarValor(outros["Valor"].toDouble())};
    return c;
}

bool imprimirCupomFiscal(const CupomFiscal& pcCupom)
{
    using impressorafiscal::impressora;
    if (pcCupom.itens.isEmpty() || pcCupom.pagamentos.isEmpty()) return false;
    const int abertura = impressora().AbreCupom(QString());
    if (abertura <= 0) {
        gfVerificarRetornoImpressora(abertura);
        return false;
    }
    if (!comandoCupomOk(abertura)) {
        cancelarCupomAberto();
        return false;
    }
    auto passo = [](int resultado) {
        if (comandoCupomOk(resultado)) return true;
        cancelarCupomAberto();
        return false;
    };
    for (const ItemCupomFiscal& i : pcCupom.itens)
        if (!passo(impressora().VendeItem(i.codigo, i.descricao, i.aliquota, QStringLiteral("F"), i.quantidade, 2,
                                          i.valorUnitario, QStringLiteral("%"), QStringLiteral("00,00"))))
            return false;
    if (!passo(impressora().IniciaFechamentoCupom(QStringLiteral("A"), QStringLiteral("%"), QStringLiteral("00,00"))))
        return false;
    for (const PagamentoCupomFiscal& p : pcCupom.pagamentos)
        if (!passo(impressora().EfetuaFormaPagamento(p.forma, p.valor))) return false;
    // The coupon is closed once its end is done: the open-coupon bit then counts as a failure.
    const int fim = impressora().TerminaFechamentoCupom(kMensagemFimCupom);
    if (!gfVerificarRetornoImpressora(fim)) {
        cancelarCupomAberto();
        return false;
    }
    return true;
}

ResultadoEncerramento encerrarVendaCaixa(const EncerramentoVenda& e, qint16 piPermissao, bool pbImpressoraFiscal)
{
    ResultadoEncerramento r;
    if (!(e.recebido >= 0)) {
        r.resultado =
            comum::Resultado::falha(QStringLiteral("O campo Valor em Dinheiro deve ser numérico."), "txtRecebido");
        return r;
    }
    const double outros = somarOutrosPagamentos(e.transacaoId);
    r.troco = calcularTrocoCaixa(e.recebido, outros, e.total);
    if (r.troco < 0) {
        r.resultado = comum::Resultado::falha(kValoresPagamentoMenores, QStringLiteral("txtRecebido"));
        return r;
    }
    if (piPermissao == 0) {
        // Refused before the coupon: nothing is printed for a payment that cannot be kept.
        r.resultado = comum::Resultado::emCaixa(kGravacaoNaoPermitida, comum::Caixa::Erro);
        return r;
    }
    const CondicaoCaixa dinheiro = lerCondicaoDinheiro();
    const double valorDinheiro = gfArredondar(e.recebido - r.troco, 2);
    if (pbImpressoraFiscal && !imprimirCupomFiscal(montarCupomFiscal(e.transacaoId, e.recebido))) {
        r.resultado = comum::Resultado::emCaixa(kCupomNaoImpresso, comum::Caixa::Aviso);
        return r;
    }
    r.resultado = comum::gravarEmTransacao([&] {
        comum::Resultado falha = comum::Resultado::falha(comum::kErroGravacao);
        if (e.recebido <= 0) return comum::Resultado::sucesso();
        // The cash title follows the cash condition; a sale also paid by other means keeps no
        // condition of its own.
        if (gfExecutarSQL(QStringLiteral("UPDATE Transacao SET CondicaoPagamentoID = ?, TipoLancamentoID = ? "
                                         "WHERE TransacaoID = ?"),
                          piPermissao, false,
                          {idOuNuloFechamento(dinheiro.condicaoPagamentoId), qlonglong(kTipoDinheiroCaixa),
                           idFechamento(e.transacaoId)})
            != kSqlExecutado)
            return falha;
        const QVariantList id{idFechamento(e.transacaoId), qlonglong(kTipoDinheiroCaixa)};
        const QString contarDinheiro =
            QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ? AND TipoLancamentoID = ?");
        const long antes = contarFechamento(contarDinheiro, id);
        if (valorDinheiro > 0) {
            if (gfGerarParcelasTransacao(e.centroCustoId, e.data, e.transacaoId, valorDinheiro, 2, piPermissao, true,
                                         false, kTipoDinheiroCaixa, dinheiro.condicaoPagamentoId)
                != kParcelasOk)
                return falha;
            if (contarFechamento(contarDinheiro, id) <= antes)
                return comum::Resultado::falha(kCondicaoDinheiroSemParcela);
        }
        if (outros > 0
            && gfExecutarSQL(QStringLiteral("UPDATE Transacao SET CondicaoPagamentoID = Null, TipoLancamentoID = Null "
                                            "WHERE TransacaoID = ?"),
                             piPermissao, false, {idFechamento(e.transacaoId)})
                   != kSqlExecutado)
            return falha;
        if (valorDinheiro > 0 && dinheiro.baixarNaHora()) {
            db::Recordset t = goConexao->consultar(
                QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ? AND TipoLancamentoID = ? "
                               "ORDER BY LancamentoID"),
                id);
            if (t.eof()
                || !baixarTituloCaixa(long(t.campo(0).toLongLong()), dinheiro, e.transacaoId, piPermissao, falha))
                return falha;
        }
        return comum::Resultado::sucesso();
    });
    if (!r.resultado.ok) {
        // The coupon is out but the payment is not kept: the coupon goes too.
        if (pbImpressoraFiscal) cancelarCupomAberto();
        return r;
    }
    r.encerrada = true;
    return r;
}

} // namespace balcao

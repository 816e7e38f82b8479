/*
 * Splits the payment of a sale into cash, change and a rest for installments, and rewrites the
 * sale's titles to match. Saving validates first, then clears what an earlier save left, updates
 * the sale's header, writes the cash title and generates the installments; deleting runs the
 * clearing step alone. Cash and installment titles share the Lancamento table and are found
 * through TransacaoID, with TipoLancamentoID telling them apart. Each step reports a Resultado,
 * and the first failed one ends the work and is what the caller receives.
 */
#include "pos/recebimento_venda.h"

#include "calc/parcelas.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "receivables/baixa_titulo.h"
#include "receivables/lancamento_titulo.h"

namespace balcao {

namespace {

const QString kTelaRecebimento = QStringLiteral("frmVendaReceber");
// TipoLancamentoID of the cash title. gravarDinheiro writes it, while the settlement count and the
// installments grid exclude it, so all three must use the same value.
constexpr long kTipoDinheiro = 5;
constexpr long kReceber = 1;

// A long is ambiguous among QVariant's integer constructors, so keys are widened to qlonglong
// before they are bound.
QVariant idRecebimento(long v) { return qlonglong(v); }
// Rounding to the cent keeps floating-point residue from passing for change or for a debt in the
// sign tests of calcularRecebimento.
double centavo(double v) { return gfArredondar(v, 2); }

// Collects the first column of every row before returning, so the caller can delete those rows
// without a recordset still open over them. The SQL must have exactly one placeholder, which takes
// the sale's key.
QList<long> idsDaConsulta(const QString& sql, long plTransacaoId)
{
    QList<long> ids;
    db::Recordset rs = goConexao->consultar(sql, {idRecebimento(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) ids << long(rs.campo(0).toLongLong());
    return ids;
}

// First column of the first row, or 0 when no row comes back. consistirRecebimento relies on that
// zero: a condition that does not belong to the chosen type reads as one without installments.
long contarRecebimento(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = goConexao->consultar(sql, p);
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

// Settlements of the sale's installments: those are recorded in the receivables, real money
// the payment screen never removes (the cash title's settlement is its own).
long baixasDasParcelas(long plTransacaoId)
{
    // The IS NULL test is needed because NULL <> 5 is not true in SQL: settlements of titles
    // without a type would go uncounted, and the removal would then delete them.
    return contarRecebimento(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                                            "L.LancamentoID = B.LancamentoID WHERE L.TransacaoID = ? AND "
                                            "(L.TipoLancamentoID IS NULL OR L.TipoLancamentoID <> ?)"),
                             {idRecebimento(plTransacaoId), qlonglong(kTipoDinheiro)});
}

// Copies a failed result out when the caller gave somewhere to put it, and leaves poFalha as it
// was on success. The removal steps can so be tested and reported in one expression.
bool passoOk(const comum::Resultado& r, comum::Resultado* poFalha)
{
    if (!r.ok && poFalha) *poFalha = r;
    return r.ok;
}

// The cash title of the money kept, tied to the sale, and its settlement when the unit's
// condition names a cash box or a bank account.
comum::Resultado gravarDinheiro(const Recebimento& r, const ConfiguracaoVendaRapida& c, double pdValor,
                                qint16 piPermissao)
{
    contas::DadosTitulo t;
    t.senso = kReceber;
    t.pessoaId = c.pessoaId;
    t.planoContaId =
        gfPegarCampoPorID(c.naturezaId, QStringLiteral("Natureza"), QStringLiteral("PlanoContaID")).toLong();
    t.centroCustoId = c.centroCustoId;
    t.tipoLancamentoId = kTipoDinheiro;
    t.numeroDocumento = QString::number(r.transacaoId) + QStringLiteral("/1");
    t.descricao = descricaoTituloDinheiro(r.transacaoId);
    t.emissao = r.data;
    t.vencimento = r.data;
    t.valor = pdValor;
    // The update and the settlement below take the title's key from t.lancamentoId, which nothing
    // else here sets, so the insertion has to come first.
    comum::Resultado g = contas::inserirTitulo(t, kTelaRecebimento, piPermissao);
    if (!g.ok) return g;
    // removerRecebimentos finds titles by TransacaoID: without this link, a later save or deletion
    // would leave the cash title behind.
    if (gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET TransacaoID = ?, NumeroParcela = 1, Conciliado = 0, "
                                     "SituacaoID = 5 WHERE LancamentoID = ?"),
                      piPermissao, false, {idRecebimento(r.transacaoId), idRecebimento(t.lancamentoId)})
        != kSqlExecutado)
        return comum::Resultado::falha(comum::kErroGravacao);
    long caixa = 0, movimento = 0;
    gfPegarContaCondicaoPagamento(c.condicaoPagamentoId, caixa, movimento);
    // With neither account configured the title simply stays unsettled, and that counts as
    // success.
    if (caixa <= 0 && movimento <= 0) return comum::Resultado::sucesso();
    contas::DadosBaixa b;
    b.lancamentoId = t.lancamentoId;
    // The settlement goes to a single account: the cash box wins when both are configured, and the
    // other key is sent as 0.
    b.contaCaixaId = caixa > 0 ? caixa : 0;
    b.contaMovimentoId = caixa > 0 ? 0 : movimento;
    b.tipoLancamentoId = c.tipoPagamentoId;
    // Title 123 gives "DIN/000123"; a key of more than six digits is kept whole.
    b.numeroDocumento = QStringLiteral("DIN/") + QString::number(t.lancamentoId).rightJustified(6, QLatin1Char('0'));
    b.descricao = descricaoBaixaDinheiro(r.transacaoId);
    b.dataBaixa = r.data;
    b.valor = pdValor;
    // Starts as the generic write error, so a settlement that is not recorded returns a failure
    // even if no detail is filled in.
    comum::Resultado falha = comum::Resultado::falha(comum::kErroGravacao);
    if (contas::gravarBaixa(b, kTelaRecebimento, piPermissao, &falha) != contas::ResultadoBaixa::Gravada) return falha;
    return comum::Resultado::sucesso();
}

} // namespace

// At most one of troco and parcelar is above zero. Total 100 with discount 10 gives subtotal 90:
// cash of 120 leaves -30, so the change is 30 and the cash kept 90; cash of 50 leaves 40 for
// installments and keeps the whole 50.
ValoresRecebimento calcularRecebimento(double pdTotal, double pdDesconto, double pdDinheiro)
{
    ValoresRecebimento v;
    v.subtotal = centavo(pdTotal - pdDesconto);
    const double resto = centavo(v.subtotal - pdDinheiro);
    if (resto < 0) v.troco = -resto;
    if (resto > 0) v.parcelar = resto;
    v.dinheiro = centavo(pdDinheiro - v.troco);
    return v;
}

double descontoDoPercentual(double pdTotal, double pdPercentual) { return centavo(pdTotal * pdPercentual / 100.0); }

double percentualDoDesconto(double pdTotal, double pdDesconto)
{
    // Testing the total as well avoids dividing by zero on an empty sale. A discount of 15 on 200
    // gives 7.5.
    return pdDesconto > 0 && pdTotal > 0 ? centavo(pdDesconto * 100.0 / pdTotal) : 0.0;
}

QString descricaoTituloDinheiro(long plTransacaoId)
{
    return QStringLiteral("Vr. referente a venda no balcão - transação: ")
           + QString::number(plTransacaoId).rightJustified(7, QLatin1Char('0'));
}

QString descricaoBaixaDinheiro(long plTransacaoId)
{
    // Pads to six digits where the title's text pads to seven: sale 123 ends in "000123" here and
    // in "0000123" there.
    return QStringLiteral("Recto. de venda balcão em Dinheiro - transação n.º ")
           + QString::number(plTransacaoId).rightJustified(6, QLatin1Char('0'));
}

// An empty optional means the payment may be saved; a failure carries its message and the name of
// the screen control it concerns.
std::optional<comum::Resultado> consistirRecebimento(const Recebimento& r)
{
    if (r.desconto < 0 || r.desconto > r.total || r.percentualDesconto < 0 || r.percentualDesconto > 100)
        return comum::Resultado::falha(kDescontoInvalido, QStringLiteral("txtPercentualDesconto"));
    if (r.dinheiro < 0)
        return comum::Resultado::falha(QStringLiteral("O campo Recebimento em Dinheiro deve ser numérico."),
                                       QStringLiteral("txtValorDinheiro"));
    // When the cash covers the subtotal, no type or condition is needed, so the checks below do
    // not apply.
    if (calcularRecebimento(r.total, r.desconto, r.dinheiro).parcelar <= 0) return std::nullopt;
    if (r.tipoLancamentoId <= 0)
        return comum::Resultado::falha(kTipoNaoSelecionado, QStringLiteral("cboTipoPagamento"));
    if (r.condicaoPagamentoId <= 0) return comum::Resultado::falha(kCondicaoNaLista, QStringLiteral("cmbCondicoes"));
    // The "- Diversos" condition and a condition without installments would leave the rest unpaid.
    const long parcelas =
        contarRecebimento(QStringLiteral(
                              "SELECT QuantidadeParcelas FROM CondicaoPagamento WHERE CondicaoPagamentoID = ? AND "
                              "TipoLancamentoID = ?"),
                          {idRecebimento(r.condicaoPagamentoId), idRecebimento(r.tipoLancamentoId)});
    if (r.condicaoPagamentoId <= 1 || parcelas <= 0)
        return comum::Resultado::falha(kSemCondicaoParcelas, QStringLiteral("cmbCondicoes"));
    return std::nullopt;
}

bool removerRecebimentos(long plTransacaoId, qint16 piPermissao, comum::Resultado* poFalha)
{
    // Checked before the first deletion, so a refused sale is still whole whatever the caller then
    // does with its transaction.
    if (baixasDasParcelas(plTransacaoId) > 0) {
        if (poFalha) *poFalha = comum::Resultado::emCaixa(kParcelasBaixadas, comum::Caixa::Aviso);
        return false;
    }
    // Past the check above, the settlements still found belong to the cash title. They go before
    // the titles because each one refers to its title through LancamentoID.
    const QList<long> baixas =
        idsDaConsulta(QStringLiteral("SELECT B.LancamentoBaixasID FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                                     "L.LancamentoID = B.LancamentoID WHERE L.TransacaoID = ? ORDER BY "
                                     "B.LancamentoBaixasID"),
                      plTransacaoId);
    for (long b : baixas)
        if (!passoOk(contas::excluirBaixa(b, kTelaRecebimento, piPermissao), poFalha)) return false;
    const QList<long> titulos =
        idsDaConsulta(QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ? ORDER BY LancamentoID"),
                      plTransacaoId);
    for (long t : titulos)
        if (!passoOk(contas::excluirTitulo(t, kTelaRecebimento, piPermissao), poFalha)) return false;
    // Unpaid again: no condition of its own (its items split nothing) and no discount.
    const int r = gfExecutarSQL(QStringLiteral("UPDATE Transacao SET CondicaoPagamentoID = Null, "
                                               "ValorDescontoRecebimento = 0 WHERE TransacaoID = ?"),
                                piPermissao, false, {idRecebimento(plTransacaoId)});
    return passoOk(comum::resultadoSql(r), poFalha);
}

comum::Resultado gravarRecebimento(const Recebimento& r, const ConfiguracaoVendaRapida& c, qint16 piPermissao)
{
    if (const auto falha = consistirRecebimento(r)) return *falha;
    const ValoresRecebimento v = calcularRecebimento(r.total, r.desconto, r.dinheiro);
    const comum::Resultado gravado = comum::gravarEmTransacao([&] {
        comum::Resultado falha = comum::Resultado::falha(comum::kErroGravacao);
        // The old titles must go before any new one is written: the removal takes every title of
        // the sale, so run later it would delete the new ones too.
        if (!removerRecebimentos(r.transacaoId, piPermissao, &falha)) return falha;
        // With a rest to split, the sale takes the condition and type chosen on the screen; when
        // cash covers everything, it takes the configured ones.
        const long condicao = v.parcelar > 0 ? r.condicaoPagamentoId : c.condicaoPagamentoId;
        const long tipo = v.parcelar > 0 ? r.tipoLancamentoId : c.tipoPagamentoId;
        // Has to follow the removal, which sets the condition to Null and the discount to 0. A key
        // that is not set is bound as NULL instead of 0.
        if (gfExecutarSQL(QStringLiteral("UPDATE Transacao SET CondicaoPagamentoID = ?, TipoLancamentoID = ?, "
                                         "ValorDescontoRecebimento = ? WHERE TransacaoID = ?"),
                          piPermissao, false,
                          {condicao != 0 ? QVariant(qlonglong(condicao)) : QVariant(),
                           tipo > 0 ? QVariant(qlonglong(tipo)) : QVariant(), centavo(r.desconto),
                           idRecebimento(r.transacaoId)})
            != kSqlExecutado)
            return falha;
        // This is the cash net of change: 120 handed over for a subtotal of 90 records a title of
        // 90. Without cash, no cash title is written.
        if (v.dinheiro > 0) {
            const comum::Resultado d = gravarDinheiro(r, c, v.dinheiro, piPermissao);
            if (!d.ok) return d;
        }
        if (v.parcelar > 0) {
            // Comparing the count before and after catches a generation that answers kParcelasOk
            // but writes no title. The cash title is already in the first count, so it cannot be
            // mistaken for an installment.
            const long antes =
                contarRecebimento(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"),
                                  {idRecebimento(r.transacaoId)});
            if (gfGerarParcelasTransacao(c.centroCustoId, r.data, r.transacaoId, v.parcelar, 2, piPermissao, true,
                                         false, r.tipoLancamentoId, r.condicaoPagamentoId)
                != kParcelasOk)
                return falha;
            const long depois =
                contarRecebimento(QStringLiteral("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?"),
                                  {idRecebimento(r.transacaoId)});
            if (depois <= antes) return comum::Resultado::falha(kSemCondicaoParcelas, QStringLiteral("cmbCondicoes"));
        }
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
    return gravado;
}

comum::Resultado excluirRecebimento(long plTransacaoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&] {
            // Fallback message; removerRecebimentos replaces it with the specific reason when a
            // step fails.
            comum::Resultado falha = comum::Resultado::falha(comum::kErroExclusao);
            if (!removerRecebimentos(plTransacaoId, piPermissao, &falha)) return falha;
            return comum::Resultado::sucesso(QStringLiteral("Exclusão efetuada com êxito."));
        },
        comum::kErroExclusao);
}

QList<LinhaRecebimento> lerParcelasRecebimento(long plTransacaoId)
{
    QList<LinhaRecebimento> linhas;
    // The LEFT JOIN on Situacao keeps an installment in the grid even when its status has no
    // matching row.
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT L.LancamentoID, T.Descricao AS Tipo, L.DataVencimento, L.ValorOriginal, "
                                 "L.NumeroDocumento, S.Descricao AS Situacao, L.DataBaixa FROM (Lancamento L LEFT JOIN "
                                 "TipoLancamento T ON T.TipoLancamentoID = L.TipoLancamentoID) LEFT JOIN Situacao S ON "
                                 "S.SituacaoID = L.SituacaoID WHERE L.TransacaoID = ? AND L.TipoLancamentoID <> ? "
                                 "ORDER BY L.DataVencimento, L.LancamentoID"),
                             {idRecebimento(plTransacaoId), qlonglong(kTipoDinheiro)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaRecebimento l;
        l.lancamentoId = long(rs["LancamentoID"].toLongLong());
        l.tipo = rs["Tipo"].toString();
        l.vencimento = rs["DataVencimento"].toDate();
        l.valor = rs["ValorOriginal"].toDouble();
        l.numeroDocumento = rs["NumeroDocumento"].toString();
        l.situacao = rs["Situacao"].toString();
        // A NULL DataBaixa reads as an invalid QDate, so callers must test it before formatting.
        l.pagamento = rs["DataBaixa"].toDate();
        linhas << l;
    }
    return linhas;
}

double descontoRecebimento(long plTransacaoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT ValorDescontoRecebimento FROM Transacao WHERE TransacaoID = ?"),
                             {idRecebimento(plTransacaoId)});
    // Gives 0 both for a sale that does not exist and for a NULL discount.
    return rs.eof() ? 0 : rs.campo(0).toDouble();
}

} // namespace balcao

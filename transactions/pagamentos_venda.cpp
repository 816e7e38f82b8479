/*
 * Inserts, changes, deletes and settles the installments of a sale, stored as Lancamento rows with
 * their settlements in LancamentoBaixas. The three edits run in a transaction that first refuses
 * closed months and an issued NF-e, then writes; insert and change end with the credit limit
 * check. The document's list in memory is touched only after the transaction succeeds. Settlements
 * written here carry no mark of their own: kBaixaDoFormulario recognises them by content, and
 * whatever fails that test is treated as recorded in the finance screens. The DocumentoVenda
 * overloads do the work and the Venda ones forward to them.
 */
#include "transactions/pagamentos_venda.h"

#include "calc/leitores_documento.h"
#include "calc/consultas.h"
#include "calc/saldos_conta.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"
#include "receivables/baixa_titulo.h"
#include "receivables/credito.h"
#include "common/mes_fechado.h"
#include "receivables/titulos.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/valores_parametro.h"

namespace transacoes {

namespace {

// The settlements the settlement at sight writes (see the header).
const QString kBaixaDoFormulario =
    QStringLiteral("B.Descricao LIKE 'Recto. cfe. %' AND B.DataBaixa = L.DataVencimento AND "
                   "B.ValorOriginalBaixa = L.ValorOriginal AND B.ValorTotalBaixa = L.ValorOriginal");

// Widened because a plain long is ambiguous among the QVariant constructors.
QVariant id(long v) { return qlonglong(v); }

// The party as the header shows it.
QString nomeDaPessoa(long pessoaId)
{
    // Key 0 means no party and gives an empty name without a query.
    return pessoaId != 0 ? gfPegarCampoPorID(pessoaId, QStringLiteral("Pessoa"), QStringLiteral("Nome")) : QString();
}

// Judges the due date against the working date gdtDataTrabalho, not the computer's clock.
long situacaoPorVencimento(const QDate& vencimento)
{
    return contas::situacaoPorVencimento(vencimento, gdtDataTrabalho);
}

// What a settlement copies from its title. The value and due date must reach the settlement row
// unchanged, or kBaixaDoFormulario will not recognise it later.
struct Titulo {
    long lancamentoId = 0;
    QString numeroDocumento;
    double valor = 0;
    QDate vencimento;
};

// Reads the whole list into memory, so callers can write to the same tables while walking it.
QList<Titulo> lerTitulos(long transacaoId)
{
    QList<Titulo> titulos;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT LancamentoID, NumeroDocumento, ValorOriginal, DataVencimento FROM Lancamento WHERE "
                       "TransacaoID = ? ORDER BY LancamentoID"),
        {id(transacaoId)});
    for (; !rs.eof(); rs.moveNext())
        titulos.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString().trimmed(), rs.campo(2).toDouble(),
                        rs.campo(3).toDate()});
    return titulos;
}

// The form's own settlements of the transaction's titles (plLancamentoId: only that title's).
int excluirBaixasDoFormulario(long transacaoId, long lancamentoId, qint16 permissao)
{
    // A lancamentoId of 0 or less widens the delete to the whole transaction. The condition in
    // kBaixaDoFormulario has no markers, so the bound values follow the filter alone.
    QString filtro = QStringLiteral("L.TransacaoID = ?");
    QVariantList p{id(transacaoId)};
    if (lancamentoId > 0) {
        filtro += QStringLiteral(" AND L.LancamentoID = ?");
        p << id(lancamentoId);
    }
    // Only settlement rows go; the title's balance and situation are not touched by this
    // statement, so a caller that keeps the title has to see to them.
    return gfExecutarSQL(QStringLiteral("DELETE FROM LancamentoBaixas WHERE LancamentoBaixasID IN (SELECT "
                                        "B.LancamentoBaixasID FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                                        "L.LancamentoID = B.LancamentoID WHERE %1 AND %2)")
                             .arg(filtro, kBaixaDoFormulario),
                         permissao, false, p);
}

// The issue date still in the table, needed beside the edited one so that the month the title is
// leaving is checked too.
QDate emissaoGuardada(long lancamentoId)
{
    return calc::primeiroValor(QStringLiteral("SELECT DataEmissao FROM Lancamento WHERE LancamentoID = ?"),
                               {id(lancamentoId)})
        .toDate();
}

// Counts settlements of whatever origin. baixarTitulos calls it after removing the form's own, so
// a count above zero then means one recorded elsewhere.
long quantidadeBaixas(long lancamentoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = ?"),
                             {id(lancamentoId)});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

// "Recto. cfe. " + kind + "/docto n.º " + number + " - " + the party as the header shows it.
QString historico(const DocumentoVenda& d, const Titulo& t)
{
    // The fixed start "Recto. cfe. " is what the LIKE in kBaixaDoFormulario looks for; with
    // another wording, settlements already stored and new ones would no longer be found by the
    // same test. The cut to kTamanhoHistorico takes the end of the text, normally the party's
    // name, and leaves that start in place.
    const QString tipo =
        gfPegarCampoPorID(d.cabecalho.tipoLancamentoId, QStringLiteral("TipoLancamento"), QStringLiteral("Descricao"));
    return (QStringLiteral("Recto. cfe. ") + tipo + QStringLiteral("/docto n.º ") + t.numeroDocumento
            + QStringLiteral(" - ") + nomeDaPessoa(d.cabecalho.pessoaId))
        .left(contas::kTamanhoHistorico);
}

// Exactly one account column is filled: a positive caixa wins and leaves ContaMovimentoID Null,
// otherwise conta is used. Both values equal the title's value and the settlement date equals its
// due date, as kBaixaDoFormulario requires. For a title of 150.00 due on the 10th, the row says
// 150.00, 150.00 and the 10th.
int inserirBaixa(const DocumentoVenda& d, qint16 piPermissao, const Titulo& t, long caixa, long conta)
{
    return gfInserirComNovoID(QStringLiteral("LancamentoBaixas"), [&](long chave) {
        return gfExecutarSQL(
            QStringLiteral("INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ContaCaixaID, "
                           "ContaMovimentoID, TipoLancamentoID, Descricao, NumeroDocumentoBaixa, ValorOriginalBaixa, "
                           "ValorTotalBaixa, DataBaixa, DataBaixaSistema, UsuarioInclusao) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            piPermissao, false,
            {id(chave), id(t.lancamentoId), caixa > 0 ? id(caixa) : QVariant(), caixa > 0 ? QVariant() : id(conta),
             contas::idOuNulo(d.cabecalho.tipoLancamentoId), historico(d, t), textoOuNulo(t.numeroDocumento),
             valor2(t.valor), valor2(t.valor), t.vencimento, t.vencimento, id(glUsuarioID)});
    });
}

// Can be run again on the same transaction without settling twice, because the form's earlier
// settlements are deleted before new ones are written. Returns the first code that is not
// kSqlExecutado.
int baixarTitulos(const DocumentoVenda& d, qint16 piPermissao, long caixa, long conta)
{
    const long transacao = d.cabecalho.transacaoId;
    const QList<Titulo> titulos = lerTitulos(transacao);
    // With no titles there is nothing to settle, which counts as success.
    if (titulos.isEmpty()) return kSqlExecutado;
    int r = excluirBaixasDoFormulario(transacao, 0, piPermissao);
    for (const Titulo& t : titulos) {
        // Also catches a failed delete above, so no settlement is inserted beside one that should
        // have gone.
        if (r != kSqlExecutado) break;
        // A title paid in the receivables keeps what was recorded there.
        if (quantidadeBaixas(t.lancamentoId) > 0) continue;
        r = inserirBaixa(d, piPermissao, t, caixa, conta);
        // The update answers only true or false; false becomes kSqlErro so that it stops the loop
        // and fails the run like a failed statement.
        if (r == kSqlExecutado && !contas::atualizarSituacaoESaldo(t.lancamentoId, piPermissao)) r = kSqlErro;
    }
    return r;
}

// Called as the last step inside the transaction, so the credit limit is checked with the new
// amounts already written, and a refusal undoes them. A failed write is reported first and the
// limit is then not consulted.
comum::Resultado concluirPagamentosVenda(int resultado, long pessoaId)
{
    if (resultado != kSqlExecutado) return resultadoDoPasso(resultado);
    // A refusal goes back to the window, which shows it after the rollback.
    if (comum::Resultado limite = recusaLimiteCredito(pessoaId); !limite) return limite;
    return comum::Resultado::sucesso();
}

// Rows the payments grid lists: titles whose kind and situation exist.
long titulosListados(long transacaoId)
{
    // Uses the same inner joins as lerPagamentos, so a title without a valid kind or situation is
    // neither shown in the grid nor counted here.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT COUNT(*) FROM (Lancamento L INNER JOIN TipoLancamento T ON T.TipoLancamentoID = "
            "L.TipoLancamentoID) INNER JOIN Situacao S ON S.SituacaoID = L.SituacaoID WHERE L.TransacaoID = ?"),
        {id(transacaoId)});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

} // namespace

// True when another title of the transaction falls due on the same day. A title being edited is
// left out of the search by its key, or it would always find itself; a new one has key 0 and is
// compared with all of them.
bool vencimentoDuplicado(const Venda& v)
{
    QString sql = QStringLiteral("SELECT LancamentoID FROM Lancamento WHERE TransacaoID = ? AND DataVencimento = ?");
    QVariantList p{id(v.cabecalho().transacaoId), v.pagamento.vencimento};
    if (v.pagamento.lancamentoId > 0) {
        sql += QStringLiteral(" AND LancamentoID <> ?");
        p << id(v.pagamento.lancamentoId);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    return !rs.eof();
}

// Adds one installment and, when the payment condition is at sight, settles it in the same
// transaction. On success pg holds the new key and d.parcelas is read again from the database.
comum::Resultado msInserirPagamento(DocumentoVenda& d, ParcelaVenda& pg, qint16 piPermissao)
{
    const CabecalhoVenda& c = d.cabecalho;
    const comum::Resultado resultado = comum::gravarEmTransacao([&] {
        // The lookup fills caixa and conta, and its answer decides whether the sale is at sight.
        // Otherwise the third date of the month check stays null, since no settlement will be
        // written on the due date.
        long caixa = 0, conta = 0;
        const bool aVista = gfPegarContaCondicaoPagamento(c.condicaoPagamentoId, caixa, conta);
        // A title paid at sight is settled on its due date.
        if (comum::Resultado aberto =
                comum::recusarMesFechado({dataDaTransacao(c.transacaoId), pg.emissao, aVista ? pg.vencimento : QDate()},
                                         QStringLiteral("txtDataEmissao"));
            !aberto)
            return aberto;
        // The installments went to the authority with the NF-e.
        if (comum::Resultado emitida = recusarNFeEmitida(c.transacaoId); !emitida) return emitida;
        // Counted before the insert: with two titles listed, the new one is stored as installment
        // 3.
        const long numero = titulosListados(c.transacaoId) + 1;
        const long plano = gfPegarPlanoContaTransacao(c.transacaoId);
        const QString descricao =
            nomeDaPessoa(c.pessoaId) + QStringLiteral(" - Transação: ") + QString::number(c.transacaoId);
        int r = gfInserirComNovoID(QStringLiteral("Lancamento"), [&](long chave) {
            // Set while the insert is still under way, which is why a failure has to reset it
            // below.
            pg.lancamentoId = chave;
            // The title is payable when the document is an entry, receivable otherwise. At sight
            // it goes in as kPago but with its full value as balance; the settlement run that
            // follows calls atualizarSituacaoESaldo on the titles it settles.
            return gfExecutarSQL(
                QStringLiteral(
                    "INSERT INTO Lancamento (UnidadeOperacionalID, CentroCustoID, LancamentoID, SituacaoID, "
                    "NotaFiscalID, TransacaoID, ContaMovimentoID, SensoLancamentoID, TipoLancamentoID, "
                    "PlanoContaID, PessoaID, Descricao, NumeroDocumento, DataEmissao, DataVencimento, "
                    "ValorOriginal, ValorOriginalSaldo, NumeroParcela, UsuarioInclusao, DataInclusao, "
                    "Conciliado) VALUES (?, ?, ?, ?, Null, ?, Null, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                piPermissao, true,
                {id(ui::servicos().unidadeAtual()), contas::idOuNulo(c.centroCustoId), id(chave),
                 id(aVista ? contas::kPago : situacaoPorVencimento(pg.vencimento)), id(c.transacaoId),
                 id(d.cabecalho.entrada() ? contas::kPagar : contas::kReceber), contas::idOuNulo(c.tipoLancamentoId),
                 contas::idOuNulo(plano), pessoaOuNulo(c.pessoaId), descricao.left(contas::kTamanhoHistorico),
                 textoOuNulo(pg.numeroDocumento), pg.emissao, pg.vencimento, valor2(pg.valor), valor2(pg.valor),
                 qlonglong(numero), id(glUsuarioID), gdtDataTrabalho});
        });
        // Settled goes in only with its settlement row.
        if (r == kSqlExecutado && aVista)
            if (comum::Resultado baixa = msBaixarPagamentos(d, piPermissao, caixa, conta); !baixa) return baixa;
        return concluirPagamentosVenda(r, c.pessoaId);
    });
    // After the rollback the row does not exist. With the key back at 0 the installment counts as
    // new again, for instance in vencimentoDuplicado.
    if (!resultado) pg.lancamentoId = 0;
    // Reread instead of appended, so that the list holds what was really stored.
    if (resultado) d.parcelas = lerParcelasDocumento(c.transacaoId);
    return resultado;
}

// Rewrites an existing installment. The document in memory takes the change only if the whole
// transaction succeeds, so a refused edit does not show up in it.
comum::Resultado msAlterarPagamento(DocumentoVenda& d, const ParcelaVenda& pg, qint16 piPermissao)
{
    const comum::Resultado resultado = comum::gravarEmTransacao([&] {
        // Both the stored and the new issue date are checked, so an installment can be moved
        // neither out of a closed month nor into one.
        if (comum::Resultado aberto = comum::recusarMesFechado({dataDaTransacao(d.cabecalho.transacaoId),
                                                                emissaoGuardada(pg.lancamentoId), pg.emissao},
                                                               QStringLiteral("txtDataEmissao"));
            !aberto)
            return aberto;
        if (comum::Resultado emitida = recusarNFeEmitida(d.cabecalho.transacaoId); !emitida) return emitida;
        // Worked out from the new value and the settlements already recorded, so that changing the
        // value does not reopen what was paid.
        const double saldo = contas::saldoTitulo(pg.valor, gfSomarBaixasLancamento(pg.lancamentoId));
        // The transaction key in the WHERE keeps a title of another transaction from being
        // changed, and titles in situation 6 or 10 are left as they are. The new situation follows
        // from the due date alone.
        const int r = gfExecutarSQL(
            QStringLiteral("UPDATE Lancamento SET CentroCustoID = ?, DataEmissao = ?, DataVencimento = ?, "
                           "ValorOriginal = ?, ValorOriginalSaldo = ?, TipoLancamentoID = ?, NumeroDocumento = ?, "
                           "SituacaoId = ? WHERE LancamentoID = ? AND TransacaoID = ? AND SituacaoID NOT IN (6, 10)"),
            piPermissao, true,
            {contas::idOuNulo(d.cabecalho.centroCustoId), pg.emissao, pg.vencimento, valor2(pg.valor), saldo,
             contas::idOuNulo(d.cabecalho.tipoLancamentoId), textoOuNulo(pg.numeroDocumento),
             id(situacaoPorVencimento(pg.vencimento)), id(pg.lancamentoId), id(d.cabecalho.transacaoId)});
        return concluirPagamentosVenda(r, d.cabecalho.pessoaId);
    });
    if (resultado) guardarParcela(d, pg);
    return resultado;
}

// Deletes one installment with the settlement the form wrote for it. Settlements from the finance
// screens block the deletion.
comum::Resultado msExcluirPagamento(DocumentoVenda& d, const ParcelaVenda& pg, qint16 piPermissao)
{
    const long titulo = pg.lancamentoId;
    const long transacao = d.cabecalho.transacaoId;
    // Asked before the transaction opens, so that none is held while the message waits for the
    // user.
    if (baixasDoFinanceiro(transacao, titulo) > 0) {
        avisarBaixasDoFinanceiro();
        // A failure without text: the user has just read the reason, and the window gets no second
        // message to show.
        return comum::Resultado{false, {}, {}, {}};
    }
    const comum::Resultado resultado = comum::gravarEmTransacao([&] {
        // Nothing new is being dated, so only the transaction's date and the stored issue date
        // matter.
        if (comum::Resultado aberto = comum::recusarMesFechado({dataDaTransacao(transacao), emissaoGuardada(titulo)});
            !aberto)
            return aberto;
        if (comum::Resultado emitida = recusarNFeEmitida(transacao); !emitida) return emitida;
        // Settlements refer to their title by LancamentoID, so they are removed first; the title
        // is deleted only if that worked.
        int r = excluirBaixasDoFormulario(transacao, titulo, piPermissao);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM Lancamento WHERE LancamentoID = ? AND TransacaoID = ?"),
                              piPermissao, true, {id(titulo), id(transacao)});
        return resultadoDoPasso(r);
    });
    // Compares with the key copied at the start, because pg is a reference and may be an element
    // of the very list being shortened.
    if (resultado) d.parcelas.removeIf([titulo](const ParcelaVenda& p) { return p.lancamentoId == titulo; });
    return resultado;
}

// Settles the titles of the transaction in the given cash or bank account, each for its full
// value.
comum::Resultado msBaixarPagamentos(const DocumentoVenda& d, qint16 piPermissao, long plContaCaixaId,
                                    long plContaMovimentoId)
{
    // Without an account nothing is written or removed, and earlier settlements stay; the caller
    // sees success.
    if (plContaCaixaId <= 0 && plContaMovimentoId <= 0) return comum::Resultado::sucesso();
    // Inside a save the save's transaction decides; alone the run is its own.
    return comum::gravarEmTransacao([&] {
        // Each title is settled on its due date.
        for (const Titulo& t : lerTitulos(d.cabecalho.transacaoId))
            if (comum::Resultado aberto = comum::recusarMesFechado(t.vencimento); !aberto) return aberto;
        return resultadoDoPasso(baixarTitulos(d, piPermissao, plContaCaixaId, plContaMovimentoId));
    });
}

// Settles by the document's payment condition. No condition, or one for which the lookup finds no
// account, means there is nothing to settle at sight and is a success.
comum::Resultado baixarPagamentosCondicao(const DocumentoVenda& d, qint16 piPermissao)
{
    long caixa = 0, conta = 0;
    if (d.cabecalho.condicaoPagamentoId <= 0
        || !gfPegarContaCondicaoPagamento(d.cabecalho.condicaoPagamentoId, caixa, conta))
        return comum::Resultado::sucesso();
    return msBaixarPagamentos(d, piPermissao, caixa, conta);
}

// For saves that have already been committed. The result carries two answers: the save's own,
// passed on unchanged, and the settlement's in baixa. After a failed save no settlement is tried.
ResultadoComBaixa baixarDepoisDaGravacao(const DocumentoVenda& d, qint16 piPermissao, const comum::Resultado& pr)
{
    ResultadoComBaixa r{pr, {}};
    if (!r.ok) return r;
    // Committed: a failure here no longer undoes the save, but the user must hear of it.
    try {
        r.baixa = baixarPagamentosCondicao(d, piPermissao);
    } catch (const std::exception& e) {
        // The exception stops here and becomes a failed baixa; let through, it would make a stored
        // sale look unsaved.
        r.baixa = comum::Resultado::falha(kErroBaixaAVista);
        r.baixa.detalhe = comum::descricaoErro(e);
    }
    // Any refusal, a closed month included, gets the same fixed message, while detalhe keeps
    // whatever the failure put there.
    if (!r.baixa) r.baixa.mensagem = kErroBaixaAVista;
    return r;
}

// These overloads pass the parts of Venda by reference, so the key and list changed by the insert
// land in v itself.
comum::Resultado msInserirPagamento(Venda& v) { return msInserirPagamento(v.documento, v.pagamento, v.permissao); }
comum::Resultado msAlterarPagamento(Venda& v) { return msAlterarPagamento(v.documento, v.pagamento, v.permissao); }
comum::Resultado msExcluirPagamento(Venda& v) { return msExcluirPagamento(v.documento, v.pagamento, v.permissao); }
comum::Resultado msBaixarPagamentos(const Venda& v, long plContaCaixaId, long plContaMovimentoId)
{
    return msBaixarPagamentos(v.documento, v.permissao, plContaCaixaId, plContaMovimentoId);
}
comum::Resultado baixarPagamentosCondicao(const Venda& v) { return baixarPagamentosCondicao(v.documento, v.permissao); }
ResultadoComBaixa baixarDepoisDaGravacao(const Venda& v, const comum::Resultado& pr)
{
    return baixarDepoisDaGravacao(v.documento, v.permissao, pr);
}

// Removes the settlements at sight of a transaction and then updates each title they belonged to.
// It opens no transaction of its own; the caller gets the first failing code and must act on it.
int desfazerBaixasAVista(long plTransacaoId, qint16 piPermissao)
{
    // The keys are gathered before the delete, because afterwards nothing tells which titles had
    // been settled by the form. The inner block ends the recordset's life before the writes begin.
    QList<long> baixados;
    {
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT DISTINCT L.LancamentoID FROM LancamentoBaixas B INNER JOIN Lancamento L ON "
                           "L.LancamentoID = B.LancamentoID WHERE L.TransacaoID = ? AND %1")
                .arg(kBaixaDoFormulario),
            {id(plTransacaoId)});
        for (; !rs.eof(); rs.moveNext()) baixados << long(rs.campo(0).toLongLong());
    }
    if (baixados.isEmpty()) return kSqlExecutado;
    int r = excluirBaixasDoFormulario(plTransacaoId, 0, piPermissao);
    for (long titulo : baixados) {
        if (r != kSqlExecutado) break;
        // A title left without this update would keep the situation and balance of a settlement
        // that is gone.
        if (!contas::atualizarSituacaoESaldo(titulo, piPermissao)) r = kSqlErro;
    }
    return r;
}

// Counts the settlements that do not fit the form's pattern, for the whole transaction or, with a
// positive plLancamentoId, for one title. msExcluirPagamento refuses to delete when the count is
// above zero.
long baixasDoFinanceiro(long plTransacaoId, long plLancamentoId)
{
    // Failing one of the four tests is enough. A title of 100.00 settled for a total of 95.00
    // counts here, even if its description starts with "Recto. cfe. ". The comparison uses the
    // title's present value and due date.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM LancamentoBaixas B INNER JOIN Lancamento L ON L.LancamentoID = "
                                 "B.LancamentoID WHERE L.TransacaoID = ? AND NOT (%1)")
                      .arg(kBaixaDoFormulario);
    QVariantList p{id(plTransacaoId)};
    if (plLancamentoId > 0) {
        sql += QStringLiteral(" AND L.LancamentoID = ?");
        p << id(plLancamentoId);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

void avisarBaixasDoFinanceiro()
{
    ui::dialogos().mensagem(QStringLiteral("Esta transação possui parcelas baixadas no financeiro.\r"
                                           "Exclua as baixas no Contas a Receber/Pagar antes de continuar."),
                            ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
}

// Rows for the payments grid by due date, with the key settling ties so that the order stays the
// same between reads.
QList<LinhaGradePagamento> lerPagamentos(long plTransacaoId)
{
    QList<LinhaGradePagamento> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT L.LancamentoID, L.DataEmissao, L.DataVencimento, L.ValorOriginal, T.Descricao AS Tipo, "
                       "L.NumeroDocumento, S.Descricao AS Situacao, L.DataBaixa FROM (Lancamento L INNER JOIN "
                       "TipoLancamento T ON T.TipoLancamentoID = L.TipoLancamentoID) INNER JOIN Situacao S ON "
                       "S.SituacaoID = L.SituacaoID WHERE L.TransacaoID = ? ORDER BY L.DataVencimento, L.LancamentoID"),
        {id(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaGradePagamento l;
        l.lancamentoId = long(rs["LancamentoID"].toLongLong());
        l.emissao = rs["DataEmissao"].toDate();
        l.vencimento = rs["DataVencimento"].toDate();
        l.valor = rs["ValorOriginal"].toDouble();
        l.tipo = rs["Tipo"].toString();
        l.numeroDocumento = rs["NumeroDocumento"].toString();
        l.situacao = rs["Situacao"].toString();
        // An open title has no settlement date; a Null column becomes a null QDate.
        l.pagamento = rs["DataBaixa"].toDate();
        linhas.append(l);
    }
    return linhas;
}

// Loads one installment for editing. Both keys must match, so a title belonging to another
// transaction gives nullopt just like a missing one.
std::optional<PagamentoCarregado> msMontarPagamento(long plTransacaoId, long plLancamentoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT LancamentoID, SituacaoID, ValorOriginal, DataEmissao, DataVencimento, NumeroDocumento, "
                       "TipoLancamentoID FROM Lancamento WHERE LancamentoID = ? AND TransacaoID = ?"),
        {id(plLancamentoId), id(plTransacaoId)});
    if (rs.eof()) return std::nullopt;
    PagamentoCarregado p;
    p.parcela.lancamentoId = long(rs["LancamentoID"].toLongLong());
    p.situacaoId = long(rs["SituacaoID"].toLongLong());
    p.parcela.valor = rs["ValorOriginal"].toDouble();
    p.parcela.emissao = rs["DataEmissao"].toDate();
    p.parcela.vencimento = rs["DataVencimento"].toDate();
    p.parcela.numeroDocumento = rs["NumeroDocumento"].toString().trimmed();
    // A Null kind reads as 0. Kind and situation are returned beside the installment, not inside
    // it.
    p.tipoLancamentoId = long(rs["TipoLancamentoID"].toLongLong());
    return p;
}

} // namespace transacoes

/*
 * Cancels an authorised NF-e so that the authority and the local sale stay in step. msCancelarNFe
 * drives it: it refuses early, rehearses the local writes and rolls them back, stores the reason,
 * sends the event and sorts the answer by the phrases found in it. An event registered now or
 * earlier leads to msCancelarLocalmente, which deletes titles and lines and zeroes the totals in
 * one transaction; a refusal puts the old reason back. The order matters, because a registered
 * event cannot be undone here while a local failure can be repeated. A sale already cancelled here
 * goes through again with just its protocol data to complete.
 */
#include "nfe_gerenciador/cancelamento_nfe.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/log_sistema.h"
#include "nfe/numeracao.h"
#include "nfe_gerenciador/danfe_nfe.h"
#include "nfe_gerenciador/justificativa_nfe.h"
#include "nfe_gerenciador/transmissao_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/nfe/servico/eventos.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/servicos.h"

#include <QFileInfo>

namespace nfegerenciador {

namespace {

const QString kLote = QStringLiteral("0000121");

// A cancelled NF-e bears no tax: every tax and charge of its header goes to zero with
// the totals, or the month's figures would still count it.
const QString kTributosZerados = QStringLiteral(
    "TotalBaseCalculoICMSSubst = 0, TotalICMSSubst = 0, BaseCalculoISS = 0, TotalISSRecolher = 0, "
    "TotalBasePIS = 0, TotalPIS = 0, TotalBaseCOFINS = 0, TotalCOFINS = 0, TotalBaseSN = 0, TotalSN = 0, "
    "TotalBaseIIe = 0, TotalIIe = 0, TotalDespesasAduaneiras = 0, TotalIOF = 0, ValorTotalICMSZFM = 0, "
    "TotalICMSDesoneracao = 0, ValorTotalImpostos = 0, ValorSeguro = 0, ValorOutrasDespesas = 0");

// Empty text is refused explicitly, since the loop alone would accept it for having no wrong
// character.
bool soDigitos(const QString& t)
{
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

// A refusal carries its own text for a warning box, unlike the failures with empty text returned
// when a statement or an audit row did not go through.
comum::Resultado recusaCancelamento(const QString& texto)
{
    return comum::Resultado::emCaixa(texto, comum::Caixa::Aviso);
}

// The protocol, its date and the cancelled document on the transaction. A protocol and a date
// stored by an earlier cancellation stay: a second answer (another workstation's, or the button
// pressed again) may carry none, and the cancellation happened on the first.
int gravarProtocolo(long transacao, const QString& protocolo, qint16 permissao)
{
    // Starting as executed lets an empty protocol skip the first update while the date and the
    // state below are still written.
    int r = kSqlExecutado;
    if (!protocolo.isEmpty())
        r = gfExecutarSQL(QStringLiteral("UPDATE NotaFiscal SET ProtocoloCancelamento = ? WHERE TransacaoID = ? AND "
                                         "(ProtocoloCancelamento IS NULL OR ProtocoloCancelamento = '')"),
                          permissao, false, {protocolo, qlonglong(transacao)});
    // The date is the working date, not one taken from the answer, and the IS NULL condition
    // leaves the date of a first cancellation in place.
    if (r == kSqlExecutado)
        r = gfExecutarSQL(QStringLiteral("UPDATE NotaFiscal SET DataCancelamento = ? WHERE TransacaoID = ? AND "
                                         "DataCancelamento IS NULL"),
                          permissao, false, {gdtDataTrabalho, qlonglong(transacao)});
    // This needs no guard like the two above: writing the same state again on a retry changes
    // nothing.
    if (r == kSqlExecutado)
        r = gfExecutarSQL(QStringLiteral("UPDATE Transacao SET SituacaoNFeID = 2 WHERE TransacaoID = ?"), permissao,
                          false, {qlonglong(transacao)});
    return r;
}

// The reason chosen goes with the invoice row before the event is sent: when the answer never
// comes back (a crash, a time-out), the consultation that finds the NF-e cancelled finishes the
// cancellation with it. pvAntes: the reason the row held before.
comum::Resultado guardarMotivo(long transacao, long motivo, qint16 permissao, QVariant& pvAntes)
{
    // The old reason is read in the same transaction that replaces it, so devolverMotivo gets back
    // the value this update overwrote.
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT MotivoID FROM NotaFiscal WHERE TransacaoID = ?"),
                                                {qlonglong(transacao)});
        // A missing row and a NULL reason both give an empty variant, the same value that stands
        // for no reason in the update below.
        pvAntes = rs.eof() || rs.campo(0).isNull() ? QVariant() : QVariant(rs.campo(0).toLongLong());
        rs.fechar();
        return gfExecutarSQL(QStringLiteral("UPDATE NotaFiscal SET MotivoID = ? WHERE TransacaoID = ?"), permissao,
                             false, {motivo != 0 ? QVariant(qlonglong(motivo)) : QVariant(), qlonglong(transacao)})
               == kSqlExecutado;
    });
    // A captured exception goes on to the caller as an exception; what returns here is either
    // success or a plain failure, and msCancelarNFe sends nothing on either of those two.
    if (r.excecao) std::rethrow_exception(r.excecao);
    return r;
}

// The result is dropped on purpose: this runs after a refusal or while another exception is on its
// way, and that outcome is the one to report. If it fails, the row merely keeps the newer reason.
void devolverMotivo(long transacao, const QVariant& pvAntes, qint16 permissao)
{
    (void)comum::gravarEmTransacao([&] {
        return gfExecutarSQL(QStringLiteral("UPDATE NotaFiscal SET MotivoID = ? WHERE TransacaoID = ?"), permissao,
                             false, {pvAntes, qlonglong(transacao)})
               == kSqlExecutado;
    });
}

} // namespace

// The inner joins make a transaction without an invoice row or without a person read as none. The
// series is joined loosely, so a missing one only leaves its text empty.
DadosCancelamento mfLerDadosCancelamento(long plTransacaoID)
{
    DadosCancelamento d;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT Transacao.TransacaoID, Transacao.PessoaID, Pessoa.Nome, Pessoa.CpfCnpj, Pessoa.TipoPessoaID, "
            "Pessoa.Email, NotaFiscal.NumeroNota, NotaFiscal.ChaveNFe, NotaFiscal.ChaveSefaz, "
            "NotaFiscal.DataAutorizacao, SerieNF.Serie FROM ((Transacao INNER JOIN NotaFiscal ON "
            "Transacao.TransacaoID = NotaFiscal.TransacaoID) INNER JOIN Pessoa ON Transacao.PessoaID = "
            "Pessoa.PessoaID) LEFT JOIN SerieNF ON Transacao.SerieNFID = SerieNF.SerieNFID "
            "WHERE Transacao.TransacaoID = ?"),
        {qlonglong(plTransacaoID)});
    if (rs.eof()) return d;
    const auto t = [&](const char* c) { return rs.campo(QLatin1String(c)).toString().trimmed(); };
    // Set only once a row was found, because callers tell "none" by the 0 it starts with.
    d.transacaoId = plTransacaoID;
    d.pessoaId = long(rs.campo(QStringLiteral("PessoaID")).toLongLong());
    d.cliente = t("Nome").toUpper();
    d.cnpjCpf = gfFormatarCpfCnpj(t("CpfCnpj"), int(rs.campo(QStringLiteral("TipoPessoaID")).toLongLong()));
    d.emailDestino = t("Email");
    d.numero = t("NumeroNota");
    d.chave = t("ChaveNFe");
    d.protocolo = t("ChaveSefaz");
    d.serie = t("Serie");
    // A null or unreadable date becomes empty text, so the window shows a blank.
    const QDate autorizacao = rs.campo(QStringLiteral("DataAutorizacao")).toDate();
    d.dataAutorizacao = autorizacao.isValid() ? autorizacao.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    return d;
}

// The settings hold the hours as a positive number and the minus sign is added here. With 3 stored
// the offset is "-03:00" and the caption "Horário Normal [-03:00]"; inside the daylight-saving
// period the 3 becomes 2, giving "-02:00" and "Horário de Verão [-02:00]".
HorarioCancelamento mfHorarioCancelamento(const QDate& pdtTrabalho)
{
    HorarioCancelamento h{QStringLiteral("Horário:"), QString()};
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT FusoHorario, DataHorVeraoI, DataHorVeraoF FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = ?"),
        {qlonglong(ui::servicos().unidadeAtual())});
    if (rs.eof()) return h;
    const QDate inicio = rs.campo(QStringLiteral("DataHorVeraoI")).toDate();
    const QDate fim = rs.campo(QStringLiteral("DataHorVeraoF")).toDate();
    int fuso = int(rs.campo(QStringLiteral("FusoHorario")).toLongLong());
    // Both limits are exclusive: on the first and the last day themselves normal time applies. A
    // missing limit switches daylight saving off.
    const bool verao = inicio.isValid() && fim.isValid() && pdtTrabalho > inicio && pdtTrabalho < fim;
    if (verao) --fuso;
    h.fuso = QStringLiteral("-") + QString::number(fuso).rightJustified(2, u'0') + QStringLiteral(":00");
    h.legenda = (verao ? QStringLiteral("Horário de Verão [") : QStringLiteral("Horário Normal [")) + h.fuso + u']';
    return h;
}

QString mfConsistirTamanhosCancelamento(const QString& psChave, const QString& psProtocolo, const QString& psMotivo)
{
    // Key and protocol are checked by length alone, after trimming, in the same trimmed form in
    // which msCancelarNFe sends them.
    if (psChave.trimmed().size() != 44) return QStringLiteral("Código de acesso da nota deve ter 44 digitos.");
    if (psProtocolo.trimmed().size() != 15) return QStringLiteral("Número do protocolo deve ter 15 digitos.");
    if (!gfTamanhoEventoValido(psMotivo, 255)) return QStringLiteral("Motivo deve ter no minimo 15 caracteres");
    // Told before the question: the service would refuse it only after it.
    return sefaz::textoComCaractereRecusado(psMotivo);
}

// Serves the display alone; the decision is taken on the raw answer by the two functions below. A
// cancellation accepted out of time reads the same as a normal one, and an answer with none of the
// phrases, such as a rejection, is shown word for word.
QString textoStatusCancelamento(const QString& a)
{
    if (a.contains(QLatin1String("Evento registrado e vinculado a NF-e"))
        || a.contains(QLatin1String("Cancelamento homologado fora de prazo")))
        return QStringLiteral("Evento registrado e vinculado a NF-e\nCancelamento de NF-e homologado");
    if (a.contains(QStringLiteral("Evento registrado, mas não vinculado a NF-e")))
        return QStringLiteral("Evento registrado, mas não vinculado a NF-e\nCancelamento de NF-e homologado");
    return a;
}

// The rejection test overrides the phrases, so an answer that contains both does not count as
// registered. An event registered but not linked to the NF-e does count, and cancels the sale here
// too.
bool eventoCancelamentoRegistrado(const QString& a)
{
    return !a.contains(QStringLiteral("Rejeição"))
           && (a.contains(QLatin1String("Evento registrado e vinculado a NF-e"))
               || a.contains(QLatin1String("Cancelamento homologado fora de prazo"))
               || a.contains(QStringLiteral("Evento registrado, mas não vinculado a NF-e")));
}

// Cannot be true together with eventoCancelamentoRegistrado, which turns down any answer
// containing "Rejeição". This is the one rejection that still leads to the local cancellation.
bool cancelamentoJaRegistrado(const QString& a)
{
    return a.contains(QStringLiteral("Rejeição")) && a.contains(QStringLiteral("Cancelamento para NF-e já cancelada"));
}

// An answer ending in "135000000000001" gives those 15 digits. One that ends in words, or is
// shorter than 15 characters, gives empty text, and gravarProtocolo then leaves the protocol
// column alone.
QString protocoloDaResposta(const QString& a)
{
    const QString p = a.trimmed().right(15);
    return p.size() == 15 && soDigitos(p) ? p : QString();
}

// A single settlement row is enough, and with several settled titles the one with the lowest id is
// told.
QString mfTituloComBaixa(long plTransacaoID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Lancamento.LancamentoID, Lancamento.NumeroDocumento FROM Lancamento WHERE "
                       "Lancamento.TransacaoID = ? AND EXISTS (SELECT 1 FROM LancamentoBaixas WHERE "
                       "LancamentoBaixas.LancamentoID = Lancamento.LancamentoID) ORDER BY Lancamento.LancamentoID"),
        {qlonglong(plTransacaoID)});
    if (rs.eof()) return {};
    const QString numero = rs.campo(QStringLiteral("NumeroDocumento")).toString().trimmed();
    // A title without a document number is named by its id, because callers take empty text to
    // mean that no title is settled.
    return numero.isEmpty() ? rs.campo(QStringLiteral("LancamentoID")).toString() : numero;
}

QString textoTituloComBaixa(const QString& psTitulo)
{
    return QStringLiteral("O título ") + psTitulo
           + QStringLiteral(" desta transação tem pagamento registrado. Estorne as baixas dos títulos antes de "
                            "cancelar a NF-e.");
}

namespace {

// Opens no transaction itself: it must run inside one its caller rolls back on failure, since it
// deletes rows before the last checks of its statements. msCancelarNFe runs it once as a rehearsal
// with an empty protocol, msCancelarLocalmente runs it for good, so both meet the same obstacles.
comum::Resultado cancelarLocalmente(long plTransacaoID, long plMotivoID, const QString& psProtocolo,
                                    const QString& psTela, qint16 piPermissao)
{
    // A settlement recorded since the check would be orphaned: refuse.
    const QString titulo = mfTituloComBaixa(plTransacaoID);
    if (!titulo.isEmpty()) return recusaCancelamento(textoTituloComBaixa(titulo));
    const QVariant t = qlonglong(plTransacaoID);
    // Read before the deletions below, as the audit rows need each title's due date, value and
    // number.
    db::Recordset titulos = goConexao->consultar(
        QStringLiteral("SELECT LancamentoID, DataVencimento, ValorOriginal, NumeroDocumento FROM Lancamento WHERE "
                       "TransacaoID = ? ORDER BY LancamentoID"),
        {t}, db::Cursor::Cliente);
    // Becomes the invoice number, " CHAVE " and the access key, and goes into the audit text of
    // each title and of the cancellation. It stays empty without an invoice row.
    QString numero;
    {
        db::Recordset n =
            goConexao->consultar(QStringLiteral("SELECT NumeroNota, ChaveNFe FROM NotaFiscal WHERE TransacaoID = ?"),
                                 {t});
        if (!n.eof())
            numero = n.campo(0).toString().trimmed() + QStringLiteral(" CHAVE ") + n.campo(1).toString().trimmed();
    }
    // Each title gets its audit row before it is deleted, and a refused audit row ends the whole
    // cancellation, so no title disappears unrecorded.
    for (; !titulos.eof(); titulos.moveNext())
        if (gfGravarLogSistema(psTela, QStringLiteral("Exclusão"),
                               titulos.campo(QStringLiteral("DataVencimento")).toDate(),
                               long(titulos.campo(QStringLiteral("LancamentoID")).toLongLong()),
                               titulos.campo(QStringLiteral("ValorOriginal")).toDouble(),
                               QStringLiteral("Título %1 excluído no cancelamento da NF-e %2")
                                   .arg(titulos.campo(QStringLiteral("NumeroDocumento")).toString().trimmed(), numero))
            != kSqlExecutado)
            return comum::Resultado::falha({});
    // The statements that follow depend on none of these rows, but a delete refused by a reference
    // elsewhere stops here. In the rehearsal that happens before anything is sent.
    for (const char* sql :
         {"DELETE FROM Lancamento WHERE TransacaoID = ?", "DELETE FROM TransacaoProduto WHERE TransacaoID = ?",
          "DELETE FROM TransacaoServico WHERE TransacaoID = ?"})
        if (gfExecutarSQL(QLatin1String(sql), piPermissao, false, {t}) != kSqlExecutado)
            return comum::Resultado::falha({});
    // The chain stops at the first statement that does not report success, and the caller's
    // rollback undoes those before it. State 13 goes to both tables, and on NotaFiscal it is
    // written together with Cancelado because mfCanceladaLocalmente requires the pair.
    if (gfExecutarSQL(QStringLiteral(
                          "UPDATE Transacao SET SituacaoID = 13, ValorBaseCalculoICMS = 0, ValorTotalProdutos = 0, "
                          "ValorTotalICMS = 0, ValorTotalIPI = 0, ValorFrete = 0, ValorTotalTransacao = 0, "
                          "ValorTotalServicos = 0, ValorTotalISSRetido = 0, ValorTotalISSDevido = 0, "
                          "ValorTotalPISRetido = 0, ValorTotalIRRFRetido = 0, ValorTotalINSSRetido = 0, "
                          "FretePagoPessoa = 0, ")
                          + kTributosZerados + QStringLiteral(" WHERE TransacaoID = ?"),
                      piPermissao, false, {t})
            != kSqlExecutado
        || gfExecutarSQL(
               QStringLiteral(
                   "UPDATE NotaFiscal SET MotivoID = ?, Cancelado = 1, SituacaoID = 13 WHERE TransacaoID = ?"),
               piPermissao, false, {plMotivoID != 0 ? QVariant(qlonglong(plMotivoID)) : QVariant(), t})
               != kSqlExecutado
        || gravarProtocolo(plTransacaoID, psProtocolo, piPermissao) != kSqlExecutado
        || gfGravarLogSistema(psTela, QStringLiteral("Cancelamento"), gdtDataTrabalho, plTransacaoID, 0,
                              QStringLiteral("NF-e %1 cancelada, protocolo %2").arg(numero, psProtocolo))
               != kSqlExecutado)
        return comum::Resultado::falha({});
    return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
}

} // namespace

comum::Resultado msCancelarLocalmente(long plTransacaoID, long plMotivoID, const QString& psProtocolo,
                                      const QString& psTela, qint16 piPermissao)
{
    // The test for an earlier cancellation shares the transaction with the writes. On a repeat,
    // titles and lines are gone already, so deleting, zeroing and auditing again is skipped and
    // gravarProtocolo fills in only what is still missing.
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        // Cancelled already here (a retry after the rows were written): only the protocol.
        if (mfCanceladaLocalmente(plTransacaoID))
            return gravarProtocolo(plTransacaoID, psProtocolo, piPermissao) == kSqlExecutado
                       ? comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."))
                       : comum::Resultado::falha({});
        return cancelarLocalmente(plTransacaoID, plMotivoID, psProtocolo, psTela, piPermissao);
    });
    // The screen tells a database error as it tells the service's.
    if (r.excecao) std::rethrow_exception(r.excecao);
    return r;
}

// Asks for both marks that cancelarLocalmente writes in its one update of the invoice row; either
// one alone does not count.
bool mfCanceladaLocalmente(long plTransacaoID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM NotaFiscal WHERE TransacaoID = ? AND SituacaoID = 13 AND Cancelado <> 0"),
        {qlonglong(plTransacaoID)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

ResultadoCancelamento msCancelarNFe(sefaz::Servico& servico, const PedidoCancelamento& p, qint16 piPermissao)
{
    ResultadoCancelamento r;
    // On this and the other early returns desfecho keeps NaoEnviado, which is how the caller knows
    // that nothing was sent.
    if (piPermissao == 0) {
        r.gravacao = recusaCancelamento(textoGravacaoNaoPermitida());
        return r;
    }
    // The rehearsal below would meet a settled title too, but it is skipped for a sale already
    // cancelled here; this check runs in both cases.
    const QString titulo = mfTituloComBaixa(p.transacaoId);
    if (!titulo.isEmpty()) {
        r.gravacao = recusaCancelamento(textoTituloComBaixa(titulo));
        return r;
    }
    // Once the authority holds the event the sale must follow it: whatever would refuse
    // the local rows (a reference to a title or a line, a refused statement) is met now,
    // in a run that is rolled back, before anything is sent.
    const bool jaCancelada = mfCanceladaLocalmente(p.transacaoId);
    // Filled by guardarMotivo only when the sale is not yet cancelled here, so each call of
    // devolverMotivo repeats that condition; without it an empty reason would overwrite the stored
    // one.
    QVariant motivoAntes;
    if (!jaCancelada) {
        const comum::Resultado ensaio = comum::executarEDesfazer(
            [&] { return cancelarLocalmente(p.transacaoId, p.motivoId, QString(), p.tela, piPermissao); });
        if (ensaio.excecao) std::rethrow_exception(ensaio.excecao);
        if (!ensaio.ok) {
            r.gravacao = ensaio;
            return r;
        }
        // Comes after the rehearsal, which is rolled back, and is committed on its own, so the
        // reason survives if the program ends during the call. If it cannot be stored, the event
        // is not sent.
        r.gravacao = guardarMotivo(p.transacaoId, p.motivoId, piPermissao, motivoAntes);
        if (!r.gravacao.ok) return r;
    }
    // Only an error from before the sending restores the old reason. After a time-out the
    // authority may hold the event, so the new reason stays and the exception goes on to the
    // caller.
    try {
        r.resposta = servico.NfeCancelamentoEvento(kLote, p.chave.trimmed(), QStringLiteral("1"), p.protocolo.trimmed(),
                                                   p.justificativa.trimmed());
    } catch (const sefaz::ErroAntesDoEnvio&) {
        // Nothing left the machine: the row goes back to the reason it had.
        if (!jaCancelada) devolverMotivo(p.transacaoId, motivoAntes, piPermissao);
        throw;
    }
    // Logged before the answer is judged, so the raw text is kept even if the local rows fail
    // afterwards.
    gfGravarLogNFe(p.tela, QStringLiteral("nfe.NfeCancelamentoEvento"), r.resposta);
    r.status = textoStatusCancelamento(r.resposta);
    const QString protocolo = protocoloDaResposta(r.resposta);
    if (eventoCancelamentoRegistrado(r.resposta))
        r.desfecho = DesfechoCancelamento::Cancelado;
    else if (cancelamentoJaRegistrado(r.resposta))
        r.desfecho = DesfechoCancelamento::JaCancelado;
    else {
        // After a refusal gravacao may still hold the success of storing the reason, so the caller
        // must go by desfecho, and by gravado, which stays false.
        r.desfecho = DesfechoCancelamento::Recusado;
        // Refused: the row goes back to the reason it had.
        if (!jaCancelada) devolverMotivo(p.transacaoId, motivoAntes, piPermissao);
        return r;
    }
    // Registered now or before (a cancellation whose local rows were lost or refused): the
    // sale is cancelled here too. A failure leaves the rows as they were; the retry
    // finishes them, as the authority answers "already cancelled" then.
    r.gravacao = msCancelarLocalmente(p.transacaoId, p.motivoId, protocolo, p.tela, piPermissao);
    // Both flags follow the local save, not the authority's answer: an event registered while the
    // local rows failed gives desfecho Cancelado with both false.
    r.gravado = r.gravacao.ok;
    r.verde = r.gravado;
    return r;
}

// The fallback path is only built, not looked up, so the caller still has to test that the file
// exists.
QString arquivoEventoCancelamento(const QString& psChave, const QString& psDataAutorizacao)
{
    const QString achado = localizarEventoCancelamento(psChave, psDataAutorizacao);
    if (!achado.isEmpty()) return achado;
    return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/procNFe"),
                                   QStringLiteral("Cancelamento-") + psChave.trimmed()
                                       + QStringLiteral("-procEventoNfe.xml"));
}

} // namespace nfegerenciador

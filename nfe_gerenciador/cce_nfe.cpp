/*
 * Sends a correction letter (CC-e) for an NF-e, records it, prints it to PDF and mails it.
 * msTransmitirCCe drives the steps: it completes a letter left pending by an earlier run, reserves
 * a sequence as a row without protocol, calls the service with no transaction open, and then
 * either deletes that row or fills it in. The row without a protocol is the state the steps share:
 * it keeps the number taken, and it can be completed from the event file later. Once the authority
 * has registered the letter, failures of the file, the row, the PDF or the mail are reported but
 * do not undo it.
 */
#include "nfe_gerenciador/cce_nfe.h"

#include "calc/leitores_documento.h"
#include "common/email.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/relogio.h"
#include "nfe/email_nfe.h"
#include "nfe/numeracao.h"
#include "nfe/texto_xml.h"
#include "nfe_gerenciador/justificativa_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/db/erro.h"
#include "platform/nfe/servico/eventos.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/servicos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

namespace nfegerenciador {

namespace {

const QString kMsgChave = QStringLiteral("O código de acesso da NF-e esta invalido.");
const QString kMsgHora = QStringLiteral("A hora deve ser informada no formato de hh:mm:ss.");
// Told in two cases: for the text as typed and for the cleaned text, which can fall below the
// minimum although the typed one did not.
const QString kMsgTexto = QStringLiteral("O texto de correção, não pode ter menos de 15 ou mais de 1000 caracteres.");

QString procNFe() { return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/procNFe")); }

// The name holds the key but no sequence, so the letters of one NF-e share it. Which letter a file
// contains has to be read from its nSeqEvento, as lerCartaRegistrada does.
QString nomeEventoCCe(const QString& chave)
{
    return QStringLiteral("110110-") + chave.trimmed() + QStringLiteral("-procEventoNfe.xml");
}

// The code that begins the component's answer ("135 - ...").
QString codigoDaResposta(const QString& resposta)
{
    // "135 - Evento registrado" gives "135". The word boundary keeps a longer number such as
    // "1350" from passing as a code, and an answer that starts with words gives empty text.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*(\\d{3})\\b")).match(resposta);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Serves when the event file is not found: the 15 digits that close the answer, trailing blanks
// allowed, or empty text.
QString protocoloNoFim(const QString& resposta)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d{15})\\s*$")).match(resposta);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Drops the first 21 characters of the unit's name and takes up to 150 of the rest; a name of 21
// characters or fewer gives empty text.
QString nomeEmitenteCce() { return ui::servicos().nomeUnidadeAtual().mid(21, 150); }

QString textoCCeNaoEnviada(const QString& psMotivo)
{
    return QStringLiteral("A CCe não foi enviada ao email do destinatário: ") + psMotivo;
}

// Taken again after a clash on the sequence index, at most this many times in all.
constexpr int kRodadasSequenciaCCe = 3;

// Either id is set and falha is empty, or id is 0 and falha says why. The sequence may be filled
// in both cases, so it does not prove a reservation.
struct ReservaCCe {
    long id = 0; // the row holding the sequence; 0 when none was taken
    int sequencia = 0;
    QString falha;
};

// The letter's sequence is handed out inside one short write transaction, as the row the letter
// fills in once the authority has answered: another workstation sees it and takes the next one,
// and the limit is checked on what is really recorded. The call itself runs outside any transaction.
ReservaCCe reservarSequenciaCCe(long plTransacaoID)
{
    ReservaCCe r;
    // Each round reads the highest sequence afresh, so after a clash the next round sees the row
    // that won and takes the number after it.
    for (int rodada = 1; rodada <= kRodadasSequenciaCCe; ++rodada) {
        // Separates a clash, worth another round, from the other failures, which end the loop at
        // once.
        bool tomada = false;
        const comum::Resultado g = comum::gravarEmTransacao([&] {
            const long notaFiscal = gfPegarNotaFiscalTransacao(plTransacaoID);
            if (notaFiscal <= 0) return comum::Resultado::falha(QStringLiteral("A transação não tem NF-e."));
            r.sequencia = mfObterSequenciaCCe(plTransacaoID);
            // Checked before the insert, so a letter over the limit leaves no row behind.
            if (const QString limite = mfConsistirLimiteCCe(r.sequencia); !limite.isEmpty())
                return comum::Resultado::falha(limite);
            r.id = gfPegarProximoID(QStringLiteral("NotaFiscalCCe"));
            // The protocol is left out and stays NULL, which marks the row as pending for
            // liberarSequenciaCCe and completarCartaPendente. The insert itself detects the clash,
            // through the duplicate key, so two stations that read the same maximum cannot both
            // keep the number.
            try {
                goConexao->executar(QStringLiteral("INSERT INTO NotaFiscalCCe (NotaFiscalCCeID, NotaFiscalID, "
                                                   "Sequencia, DataInclusao, UsuarioInclusao) VALUES (?, ?, ?, ?, ?)"),
                                    {qlonglong(r.id), qlonglong(notaFiscal), r.sequencia, gdtDataTrabalho,
                                     qlonglong(glUsuarioID)});
            } catch (const db::ErroBD& e) {
                if (e.tipo() != db::TipoErro::ChaveDuplicada) throw;
                tomada = true; // another workstation recorded this sequence first
                return comum::Resultado::falha(e.descricao());
            }
            return comum::Resultado::sucesso();
        });
        if (g.ok) return r;
        // The row was rolled back with its transaction, so its id must not reach the caller, who
        // takes a value other than 0 as a reservation.
        r.id = 0;
        if (!tomada) {
            r.falha = g.detalhe.isEmpty() ? g.mensagem : g.mensagem + QStringLiteral(" ") + g.detalhe;
            return r;
        }
    }
    // Reached after three clashes in a row; the number told is the last one tried.
    r.falha = QStringLiteral("A sequência %1 da carta foi gravada por outra estação; transmita a carta de novo.")
                  .arg(r.sequencia);
    return r;
}

// A letter the authority did not register gives its sequence back; a failure keeps the row,
// and the next letter takes the sequence after it.
comum::Resultado liberarSequenciaCCe(long plID)
{
    // The protocol condition protects a letter that was completed in the meantime: its row stays.
    // Deleting no row still counts as success.
    return comum::gravarEmTransacao(
        [&] {
            goConexao->executar(QStringLiteral(
                                    "DELETE FROM NotaFiscalCCe WHERE NotaFiscalCCeID = ? AND Protocolo IS NULL"),
                                {qlonglong(plID)});
            return comum::Resultado::sucesso();
        },
        comum::kErroExclusao);
}

// The letter the event file holds, when the authority registered it.
struct CartaNoArquivo {
    int sequencia = 0;
    // The two times stay as the text of the XML; completarCartaPendente cuts or parses them.
    QString protocolo, resumo, correcao, dhEvento, dhRegistro;
};

// Accepts a file only when its status is a registration code and it has both a protocol and a
// positive sequence. The path may be empty, as localizarEventoCCe answers when it finds nothing.
std::optional<CartaNoArquivo> lerCartaRegistrada(const QString& evento)
{
    if (evento.isEmpty()) return std::nullopt;
    const auto tag = [&](const char* nome) { return gfObterValorTagXML(evento, QLatin1String(nome)).trimmed(); };
    CartaNoArquivo c;
    const QString cStat = tag("cStat");
    c.protocolo = tag("nProt");
    // A missing or malformed number becomes 0 here, which the test below turns down.
    c.sequencia = tag("nSeqEvento").toInt();
    if (!sefaz::cceRegistrada(cStat) || c.protocolo.isEmpty() || c.sequencia <= 0) return std::nullopt;
    // 135 is the code of an event linked to its NF-e; any other code accepted above is told as
    // registered but not linked.
    c.resumo = cStat == QLatin1String("135") ? QStringLiteral("Evento registrado e vinculado a NF-e")
                                             : QStringLiteral("Evento registrado, mas não vinculado a NF-e");
    c.correcao = tag("xCorrecao");
    c.dhEvento = tag("dhEvento");
    c.dhRegistro = tag("dhRegEvento");
    return c;
}

// A letter the authority registered whose row was left without its protocol (the program
// ended, or the row's write failed, after the answer): its row is completed from the event
// file, so its sequence is never sent again. Answers the letter completed, if any.
std::optional<CartaNoArquivo> completarCartaPendente(long plTransacaoID, const QString& psChave,
                                                     const QDate& pdtTransacao)
{
    const std::optional<CartaNoArquivo> c = lerCartaRegistrada(localizarEventoCCe(psChave, pdtTransacao));
    if (!c) return std::nullopt;
    // The time keeps the offset written in the file: "2024-05-10T14:30:00-03:00" is stored as
    // 14:30:00, without conversion to the workstation's zone.
    const QDateTime evento = QDateTime::fromString(c->dhEvento, Qt::ISODate);
    // Cut by position: from "2024-05-10T14:30:05-03:00" the first 10 characters give the date, and
    // the 8 from position 11 give "14:30:05".
    const QDate dataRegistro = QDate::fromString(c->dhRegistro.left(10), QStringLiteral("yyyy-MM-dd"));
    const QString horaRegistro = c->dhRegistro.mid(11, 8);
    int linhas = 0;
    const comum::Resultado g = comum::gravarEmTransacao([&] {
        // Touches only a row of this sequence that still lacks its protocol, so a letter recorded
        // in full is never overwritten from the file. The inclusion date and user stay those of
        // the reservation.
        linhas = goConexao->executar(
            QStringLiteral("UPDATE NotaFiscalCCe SET DataEvento = ?, HoraEvento = ?, Correcao = ?, ChaveCCe = ?, "
                           "Protocolo = ?, Motivo = ?, xProcessamento = ?, DataAutorizacao = ?, HoraAutorizacao = ? "
                           "WHERE Sequencia = ? AND (Protocolo IS NULL OR Protocolo = '') AND NotaFiscalID IN "
                           "(SELECT NotaFiscalID FROM NotaFiscal WHERE TransacaoID = ?)"),
            {evento.isValid() ? QVariant(evento.date()) : QVariant(),
             evento.isValid() ? QVariant(evento.time().toString(QStringLiteral("HH:mm:ss"))) : QVariant(), c->correcao,
             sefaz::idEventoCCe(psChave.trimmed(), QString::number(c->sequencia)), c->protocolo, c->resumo,
             (c->resumo + QStringLiteral(" ") + c->protocolo).left(150),
             dataRegistro.isValid() ? QVariant(dataRegistro) : QVariant(),
             horaRegistro.isEmpty() ? QVariant() : QVariant(horaRegistro), c->sequencia, qlonglong(plTransacaoID)});
        return comum::Resultado::sucesso();
    });
    // No row changed means there was nothing pending, the usual case when the file belongs to a
    // letter recorded long ago. The caller then goes on to send a new letter, even one with the
    // same text.
    if (!g.ok || linhas == 0) return std::nullopt;
    return c;
}

} // namespace

// The person is joined loosely, so a note whose person row is gone can still be read, with an
// empty name. When the series row is missing, the three characters at position 22 of the key stand
// in: "001" becomes "1".
NotaCCe mfLerNotaCCe(long plTransacaoID)
{
    NotaCCe n;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Transacao.PessoaID, Transacao.Data, Pessoa.Nome, NotaFiscal.NumeroNota, "
                       "NotaFiscal.ChaveNFe, SerieNF.Serie FROM ((Transacao INNER JOIN NotaFiscal ON "
                       "Transacao.TransacaoID = NotaFiscal.TransacaoID) LEFT JOIN Pessoa ON Transacao.PessoaID = "
                       "Pessoa.PessoaID) LEFT JOIN SerieNF ON Transacao.SerieNFID = SerieNF.SerieNFID "
                       "WHERE Transacao.TransacaoID = ?"),
        {qlonglong(plTransacaoID)});
    if (rs.eof()) return n;
    const auto t = [&](const char* c) { return rs.campo(QLatin1String(c)).toString().trimmed(); };
    n.transacaoId = plTransacaoID;
    n.pessoaId = long(rs.campo(QStringLiteral("PessoaID")).toLongLong());
    n.destinatario = t("Nome").toUpper();
    n.numero = t("NumeroNota");
    n.chave = t("ChaveNFe");
    n.serie = t("Serie");
    // The series of the NF-e itself, when the transaction's series row is gone.
    if (n.serie.isEmpty() && n.chave.size() == 44) n.serie = QString::number(n.chave.mid(22, 3).toInt());
    // This date picks the month folder in which localizarEventoCCe looks first.
    n.dataTransacao = rs.campo(QStringLiteral("Data")).toDate();
    return n;
}

// Rows without a protocol count as well, so a letter whose answer was lost keeps its number. With
// 1, 2 and 3 stored the answer is 4; once 3 is released it is 3 again. Without rows the maximum is
// NULL, read as 0, and the first letter gets 1. The number is held only after reservarSequenciaCCe
// inserts it.
int mfObterSequenciaCCe(long plTransacaoID)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT MAX(NotaFiscalCCe.Sequencia) FROM NotaFiscalCCe INNER JOIN NotaFiscal ON "
                       "NotaFiscalCCe.NotaFiscalID = NotaFiscal.NotaFiscalID WHERE NotaFiscal.TransacaoID = ?"),
        {qlonglong(plTransacaoID)});
    return (rs.eof() ? 0 : int(rs.campo(0).toLongLong())) + 1;
}

// Lists the letters of the current unit only, in sequence order. A pending letter appears too,
// with an empty protocol.
QList<LinhaCCe> msMontarGridSequencia(long plTransacaoID)
{
    QList<LinhaCCe> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NotaFiscalCCe.NotaFiscalCCeID, NotaFiscalCCe.Sequencia, NotaFiscalCCe.DataEvento, "
                       "NotaFiscalCCe.HoraEvento, NotaFiscalCCe.Protocolo FROM NotaFiscalCCe INNER JOIN NotaFiscal ON "
                       "NotaFiscalCCe.NotaFiscalID = NotaFiscal.NotaFiscalID WHERE NotaFiscal.TransacaoID = ? AND "
                       "NotaFiscal.UnidadeOperacionalID = ? ORDER BY NotaFiscalCCe.Sequencia"),
        {qlonglong(plTransacaoID), qlonglong(ui::servicos().unidadeAtual())});
    // Filled by position: the order of the selected columns and that of the fields of LinhaCCe
    // have to change together.
    for (; !rs.eof(); rs.moveNext())
        linhas.append({long(rs.campo(0).toLongLong()), int(rs.campo(1).toLongLong()), rs.campo(2).toDate(),
                       rs.campo(3).toString(), rs.campo(4).toString()});
    return linhas;
}

// Empty when the transaction has no such sequence or belongs to another unit. A pending row is
// returned like any other, with its protocol and text empty.
std::optional<CCeGravada> msObterCCe(long plTransacaoID, int piSequencia)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NotaFiscalCCe.NotaFiscalCCeID, NotaFiscalCCe.Sequencia, NotaFiscalCCe.DataAutorizacao, "
                       "NotaFiscalCCe.HoraAutorizacao, NotaFiscalCCe.ChaveCCe, NotaFiscalCCe.Protocolo, "
                       "NotaFiscalCCe.Motivo, NotaFiscalCCe.Correcao FROM NotaFiscalCCe INNER JOIN NotaFiscal ON "
                       "NotaFiscalCCe.NotaFiscalID = NotaFiscal.NotaFiscalID WHERE NotaFiscal.TransacaoID = ? AND "
                       "NotaFiscalCCe.Sequencia = ? AND NotaFiscal.UnidadeOperacionalID = ?"),
        {qlonglong(plTransacaoID), piSequencia, qlonglong(ui::servicos().unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    CCeGravada c;
    c.id = long(rs.campo(0).toLongLong());
    c.sequencia = int(rs.campo(1).toLongLong());
    c.dataAutorizacao = rs.campo(2).toDate();
    // The hour is NULL when no registration time was known at the save; midnight stands in so that
    // the text always has the form of a time.
    c.horaAutorizacao = rs.campo(3).isNull() ? QStringLiteral("00:00:00") : rs.campo(3).toString();
    // Leaves out the first two characters of the event id that sefaz::idEventoCCe built when the
    // row was saved.
    c.chaveCCe = rs.campo(4).toString().mid(2);
    c.protocolo = rs.campo(5).toString();
    c.motivo = rs.campo(6).toString();
    c.correcao = rs.campo(7).toString();
    return c;
}

// Takes the sequence the new letter would get, not the count of letters: a value equal to
// kiMaximoCCe still passes, the next one is refused.
QString mfConsistirLimiteCCe(int piSequencia)
{
    if (piSequencia <= kiMaximoCCe) return {};
    return QStringLiteral("Uma NF-e admite no máximo %1 cartas de correção, e esta já tem %1: a nova carta não "
                          "pode ser transmitida.")
        .arg(kiMaximoCCe);
}

// Stops at the first failure, and the second text of each names the field it belongs to. The order
// counts: the text is measured as typed, then tested for blanks, then measured again in the form
// in which it is sent.
comum::Resultado mfConsistirCCe(const QString& psChave, const QString& psDataEvento, const QString& psHoraEvento,
                                const QString& psCorrecao)
{
    if (psChave.size() != 44) return comum::Resultado::falha(kMsgChave, QStringLiteral("panNFeChave"));
    // The strict pattern turns down impossible dates as well as wrong formats: "31/02/2024" is not
    // valid.
    const QDate data = QDate::fromString(psDataEvento, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return comum::Resultado::falha(QStringLiteral("O campo \"Data/Hora da Autorização\" está inválido."),
                                       QStringLiteral("txtDataEvento"));
    if (!QTime::fromString(psHoraEvento, QStringLiteral("HH:mm:ss")).isValid())
        return comum::Resultado::falha(kMsgHora, QStringLiteral("txtHoraEvento"));
    // Both limits are allowed: 15 and 1000 characters pass, 14 and 1001 do not.
    if (psCorrecao.size() < 15 || psCorrecao.size() > 1000)
        return comum::Resultado::falha(kMsgTexto, QStringLiteral("txtMotivo"));
    // Catches a text made only of blanks, which is long enough to pass the length test above.
    if (psCorrecao.trimmed().isEmpty())
        return comum::Resultado::falha(QStringLiteral("O campo \"Correção\" precisa ser informado."),
                                       QStringLiteral("txtMotivo"));
    // What reaches the authority: one line of plain text, which may come out shorter.
    if (!gfTamanhoEventoValido(textoCorrecaoCCe(psCorrecao), 1000))
        return comum::Resultado::falha(kMsgTexto, QStringLiteral("txtMotivo"));
    if (const QString recusa = sefaz::textoComCaractereRecusado(textoCorrecaoCCe(psCorrecao)); !recusa.isEmpty())
        return comum::Resultado::falha(recusa, QStringLiteral("txtMotivo"));
    return comum::Resultado::sucesso();
}

// The form in which a letter travels. mfConsistirCCe checks this form, and msTransmitirCCe sends
// it and compares it with the text in the event file, so a change here affects all three.
QString textoCorrecaoCCe(const QString& psCorrecao)
{
    // The cleaning escapes the markup too; the component escapes it once itself.
    QString t = gfTratarTextoXML(psCorrecao);
    // The ampersand has to come last. A typed "&lt;" arrives here as "&amp;lt;" and turns back
    // into "&lt;"; with the ampersand replaced first, it would go one step further and become "<".
    t.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&#39;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    return textoEnviadoEvento(t);
}

// Answers a path only when the file exists, and empty text otherwise. The places are tried in
// order: the month folder of the transaction, procNFe itself, then the path the service layer
// gives. An invalid date just skips the first.
QString localizarEventoCCe(const QString& psChave, const QDate& pdtTransacao)
{
    const QString nome = nomeEventoCCe(psChave);
    if (pdtTransacao.isValid()) {
        // A transaction of 10 May 2024 is looked up in procNFe/202405.
        const QString noMes = arquivos::juntarCaminho(procNFe(), pdtTransacao.toString(QStringLiteral("yyyyMM")), nome);
        if (QFileInfo::exists(noMes)) return noMes;
    }
    const QString direto = arquivos::juntarCaminho(procNFe(), nome);
    if (QFileInfo::exists(direto)) return direto;
    // The component writes it beside the NF-e's procNFe, whose month is the issue's.
    const QString gravado = sefaz::arquivoProcEventoCCe(psChave.trimmed());
    return QFileInfo::exists(gravado) ? gravado : QString();
}

// Number 1234 with sequence 2 gives "CCe00123402.pdf". The sequence in the name keeps the letters
// of one NF-e from overwriting each other's PDF. A number of more than six digits is kept whole.
QString arquivoPdfCCe(const QString& psNumero, int piSequencia)
{
    return arquivos::juntarCaminho(arquivos::pastaPrograma(),
                                   QStringLiteral("nfe/arquivos/PDF/CCe")
                                       + QString::number(psNumero.trimmed().toLongLong()).rightJustified(6, u'0')
                                       + QString::number(piSequencia).rightJustified(2, u'0') + QStringLiteral(".pdf"));
}

// Series 1 and number 1234 end the subject with "[1/001234]".
QString assuntoEmailCCe(const QString& psSerie, const QString& psNumero)
{
    return QStringLiteral("Carta de Correção Eletrônica - NFe Série/Número [") + psSerie + u'/'
           + QString::number(psNumero.trimmed().toLongLong()).rightJustified(6, u'0') + u']';
}

// In the result, enviado says that the service was asked to send and ok that it answered "OK";
// each earlier return leaves both false with the reason in mensagem. With pbExigirCaixa the mail
// account is checked here, password included; msTransmitirCCe passes false, having looked at the
// account itself.
EnvioCCe msEnviarEmailCCe(sefaz::Servico& servico, const NotaCCe& nota, const QString& psEvento, const QString& psPdf,
                          const QString& psProtocolo, int piSequencia, bool pbExigirCaixa)
{
    EnvioCCe e;
    if (psEvento.isEmpty() || !QFileInfo::exists(psEvento)) {
        e.mensagem = pbExigirCaixa ? QStringLiteral("Arquivo XML da CCe não foi localizado na pasta")
                                   : QStringLiteral("Arquivo XML não foi localizado.");
        return e;
    }
    QString destino, cpfCnpj;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT Email, CpfCnpj, TipoPessoaID FROM Pessoa WHERE PessoaID = ?"),
                             {qlonglong(nota.pessoaId)});
    // Without a person row the address stays empty, and the test further down reports it.
    if (!rs.eof()) {
        destino = rs.campo(0).toString().trimmed();
        cpfCnpj = gfFormatarCpfCnpj(rs.campo(1).toString().trimmed(), int(rs.campo(2).toLongLong()));
    }
    if (pbExigirCaixa) {
        DadosEmail conta;
        if (!gfPegarDadosEmailNFe(conta) || conta.servidor.trimmed().isEmpty() || conta.endereco.trimmed().isEmpty()
            || conta.senha.isEmpty()) {
            e.mensagem = QStringLiteral("O email não foi enviado: faltam o servidor SMTP, o email do remetente ou a "
                                        "senha da NF-e (Parâmetros da NF-e, Email).");
            return e;
        }
    }
    if (destino.isEmpty()) {
        e.mensagem = QStringLiteral("Email do destinatário não foi localizado.");
        return e;
    }
    // The XML is mandatory, the PDF optional: a letter whose PDF was not produced is mailed with
    // the XML alone. A semicolon separates the two paths.
    QString anexos = psEvento;
    if (!psPdf.isEmpty() && QFileInfo::exists(psPdf)) anexos += u';' + psPdf;
    const QString numero = QString::number(nota.numero.toLongLong()).rightJustified(6, u'0');
    const QString corpo =
        gfMontarCorpoEmailCCe(nota.serie, numero, nota.destinatario.toUpper(), cpfCnpj, nota.chave, psProtocolo,
                              QString::number(piSequencia).rightJustified(3, u'0'), nomeEmitenteCce());
    // Set before the call, so a refused mail can be told from one that was never attempted.
    e.enviado = true;
    e.ok = servico.EnviaEmail(destino, assuntoEmailCCe(nota.serie, nota.numero), corpo, anexos) == QLatin1String("OK");
    e.mensagem = e.ok ? QStringLiteral("Arquivo(s) enviado(s) com sucesso.")
                      : QStringLiteral("Erro ao tentar enviar o Arquivo XML.");
    return e;
}

ResultadoCCe msTransmitirCCe(sefaz::Servico& servico, const PedidoCCe& p)
{
    ResultadoCCe r;
    // A letter registered before but left without its protocol is completed first; when it
    // is this very letter, that was the whole retry.
    if (const std::optional<CartaNoArquivo> c = completarCartaPendente(p.transacaoId, p.chave, p.dataTransacao);
        c && c->correcao == textoCorrecaoCCe(p.correcao)) {
        // Reached only when a pending row was completed just now and its text is the one
        // requested; the comparison uses the cleaned form because that is what the file holds. A
        // pending letter with another text is completed as well, but then the new letter goes on
        // to its own sequence.
        r.aceita = r.gravada = true;
        r.sequencia = c->sequencia;
        r.protocolo = c->protocolo;
        r.resumo = c->resumo;
        r.chaveCCe = sefaz::idEventoCCe(p.chave.trimmed(), QString::number(c->sequencia));
        r.evento = localizarEventoCCe(p.chave, p.dataTransacao);
        r.resposta = QStringLiteral("A carta de sequência %1 já estava registrada na SEFAZ, protocolo %2; seu "
                                    "registro foi completado e ela não foi enviada de novo.")
                         .arg(c->sequencia)
                         .arg(c->protocolo);
        r.transmissao = EtapaCCe::Ok;
        r.pdf = arquivoPdfCCe(p.numero, r.sequencia);
        QDir().mkpath(QFileInfo(r.pdf).absolutePath());
        // The PDF is made again from the event file, as the run that left the row pending may have
        // ended before printing it.
        r.arquivoPdf = servico.ImpressaoCCe(r.evento, r.pdf, 2) ? EtapaCCe::Ok : EtapaCCe::Erro;
        r.email = EtapaCCe::Ok;
        // completarCartaPendente does not return the row's id, so it is looked up by sequence. The
        // row was updated a moment ago, which is why the result is read without testing for an
        // empty one.
        r.id = long(goConexao
                        ->consultar(QStringLiteral("SELECT NotaFiscalCCe.NotaFiscalCCeID FROM NotaFiscalCCe INNER JOIN "
                                                   "NotaFiscal ON NotaFiscalCCe.NotaFiscalID = NotaFiscal.NotaFiscalID "
                                                   "WHERE NotaFiscal.TransacaoID = ? AND NotaFiscalCCe.Sequencia = ?"),
                                    {qlonglong(p.transacaoId), r.sequencia})
                        .campo(0)
                        .toLongLong());
        return r;
    }
    // No transaction is open while the authority answers: every other writer stays free.
    const ReservaCCe reserva = reservarSequenciaCCe(p.transacaoId);
    r.sequencia = reserva.sequencia;
    // Nothing was sent: the limit is reached, the invoice is missing or the sequence could not be
    // recorded. All three steps are marked as failed, and the reason goes to both the notice and
    // the summary.
    if (reserva.id == 0) {
        r.aviso = reserva.falha;
        r.transmissao = r.email = r.arquivoPdf = EtapaCCe::Erro;
        r.resumo = r.aviso;
        return r;
    }
    r.id = reserva.id;
    r.chaveCCe = sefaz::idEventoCCe(p.chave.trimmed(), QString::number(r.sequencia));
    // Dated now in the unit's zone: a letter dated by the workstation's clock with the
    // unit's offset would lie in the future on a workstation west of the unit, or in UTC.
    const QDateTime momento = sefaz::momentoNoFuso(gfAgora(), p.fuso);
    // The same moment is sent in the event and stored in the row later, so the two agree to the
    // second.
    const QString dhEvento = sefaz::dataHoraComFuso(momento);
    // Of the failures of the call, only the one from before the sending releases the sequence; the
    // others pass through with the row kept.
    try {
        r.resposta = servico.GeraCCe(p.chave.trimmed(), QString::number(r.sequencia), QLatin1String(sefaz::kEventoCCe),
                                     dhEvento, textoCorrecaoCCe(p.correcao));
    } catch (const sefaz::ErroAntesDoEnvio&) {
        // Nothing left the machine: the sequence goes back. Any other failure (a time-out, a
        // lost answer) keeps the row, as the authority may hold the letter; the next one skips it.
        static_cast<void>(liberarSequenciaCCe(r.id));
        throw;
    }
    // The raw answer is logged before it is judged, so accepted and refused letters are both
    // traceable.
    gfGravarLogNFe(p.tela, QStringLiteral("nfe.GeraCCe"), r.resposta);
    // These phrases only choose the summary. Whether the letter counts as registered is decided
    // below, by the code that begins the answer.
    if (r.resposta.contains(QLatin1String("Evento registrado e vinculado a NF-e")))
        r.resumo = QStringLiteral("Evento registrado e vinculado a NF-e");
    else if (r.resposta.contains(QStringLiteral("Evento registrado, mas não vinculado a NF-e")))
        r.resumo = QStringLiteral("Evento registrado, mas não vinculado a NF-e");
    else
        r.resumo = r.resposta;
    // Only the registration codes register a letter; any other answer is a refusal.
    r.aceita = sefaz::cceRegistrada(codigoDaResposta(r.resposta)) && !r.resposta.contains(QStringLiteral("Rejeição"));
    if (!r.aceita) {
        // If the row cannot be deleted, the refusal is still reported and the notice adds why. The
        // number then stays taken.
        if (const comum::Resultado l = liberarSequenciaCCe(r.id); !l)
            r.aviso = l.detalhe.isEmpty() ? l.mensagem : l.mensagem + QStringLiteral(" ") + l.detalhe;
        // A refused letter has no row to show, so the id is cleared even when the release failed.
        r.id = 0;
        r.transmissao = r.email = r.arquivoPdf = EtapaCCe::Erro;
        r.resumo = QStringLiteral("Erro na tranimissão - ") + r.resposta;
        return r;
    }
    r.transmissao = EtapaCCe::Ok;

    // The authority holds the letter now: it is recorded even when its file is not
    // where it should be, or the sequence would be offered again.
    r.evento = localizarEventoCCe(p.chave, p.dataTransacao);
    // Both stay empty when the event file is not found, and are then stored as NULL.
    QDate dataAutorizacao;
    QString horaAutorizacao;
    // The file is preferred because it holds the registration time besides the protocol; the text
    // of the answer is used for the protocol alone.
    if (!r.evento.isEmpty()) {
        r.protocolo = gfObterValorTagXML(r.evento, QStringLiteral("nProt")).trimmed();
        const QString dh = gfObterValorTagXML(r.evento, QStringLiteral("dhRegEvento")).trimmed();
        dataAutorizacao = QDate::fromString(dh.left(10), QStringLiteral("yyyy-MM-dd"));
        horaAutorizacao = dh.mid(11, 8);
    } else {
        r.aviso = QStringLiteral("Arquivo XML não localizado");
        // If the answer does not end in 15 digits, the protocol is stored empty;
        // completarCartaPendente treats such a row as still pending and can complete it when the
        // file turns up.
        r.protocolo = protocoloNoFim(r.resposta);
    }
    // The row of the sequence is filled in; it is gone only when someone deleted it meanwhile.
    const comum::Resultado g = comum::gravarEmTransacao([&] {
        // The values follow the order of the placeholders. The summary and the raw answer are cut
        // to 150 characters, and the row is found by the id kept from the reservation.
        const int linhas = goConexao->executar(
            QStringLiteral("UPDATE NotaFiscalCCe SET DataEvento = ?, HoraEvento = ?, Correcao = ?, DataInclusao = ?, "
                           "UsuarioInclusao = ?, ChaveCCe = ?, Protocolo = ?, Motivo = ?, xProcessamento = ?, "
                           "DataAutorizacao = ?, HoraAutorizacao = ? WHERE NotaFiscalCCeID = ?"),
            {momento.date(), momento.time().toString(QStringLiteral("HH:mm:ss")), p.correcao.trimmed(), gdtDataTrabalho,
             qlonglong(glUsuarioID), r.chaveCCe, r.protocolo, r.resumo.left(150), r.resposta.left(150),
             dataAutorizacao.isValid() ? QVariant(dataAutorizacao) : QVariant(),
             horaAutorizacao.isEmpty() ? QVariant() : QVariant(horaAutorizacao), qlonglong(r.id)});
        // An update that finds no row is no database error, so the count has to be tested;
        // otherwise a lost record would be reported as saved.
        if (linhas != 1) return comum::Resultado::falha(QStringLiteral("A linha da carta não está mais na base."));
        return comum::Resultado::sucesso();
    });
    r.gravada = g.ok;
    // aceita stays true, since the authority holds the letter. If the reserved row is still there
    // without protocol, the next transmission for this NF-e completes it from the event file.
    if (!g.ok) {
        r.detalhe = g.detalhe.isEmpty() ? g.mensagem : g.detalhe;
        r.aviso = QStringLiteral("A carta foi registrada na SEFAZ, mas não foi gravada: ") + r.detalhe;
    }

    r.pdf = arquivoPdfCCe(p.numero, r.sequencia);
    // The folder is created before printing, as it may not exist yet when the first letter is
    // printed.
    QDir().mkpath(QFileInfo(r.pdf).absolutePath());
    // Printing needs the event file: without it the service is not called and the step is marked
    // as failed.
    r.arquivoPdf = !r.evento.isEmpty() && servico.ImpressaoCCe(r.evento, r.pdf, 2) ? EtapaCCe::Ok : EtapaCCe::Erro;
    // A letter that could not be recorded is not mailed; the PDF has been tried by then, and
    // detalhe and aviso tell the failure.
    if (!r.gravada) return r;
    // A letter not mailed says so and why: the step is never ticked for a mail that did not go.
    if (!gfPegarEmailNFeAutomatico()) {
        // Switched off in the settings is no error, so the step is left pending, and the text of
        // the answer says why no mail went.
        r.email = EtapaCCe::Pendente;
        r.resposta += u'\n'
                      + textoCCeNaoEnviada(QStringLiteral("o envio automático de NF-e por email não está "
                                                          "ativado para esta unidade."));
        return r;
    }
    // Checked here so that the user reads which settings are missing; the call below passes false
    // and does not look at the account.
    if (DadosEmail conta;
        !gfPegarDadosEmailNFe(conta) || conta.servidor.trimmed().isEmpty() || conta.endereco.trimmed().isEmpty()) {
        r.email = EtapaCCe::Erro;
        r.resposta += u'\n'
                      + textoCCeNaoEnviada(QStringLiteral("falta o servidor SMTP ou o email do remetente da "
                                                          "NF-e (Parâmetros da NF-e, Email)."));
        return r;
    }
    // Built from the request instead of being read again. Only the person's id has to come from
    // the database, because msEnviarEmailCCe looks up the address and the CPF or CNPJ by it.
    NotaCCe nota;
    nota.transacaoId = p.transacaoId;
    nota.numero = p.numero;
    nota.chave = p.chave.trimmed();
    nota.destinatario = p.destinatario;
    nota.serie = p.serie;
    {
        db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT PessoaID FROM Transacao WHERE TransacaoID = ?"),
                                                {qlonglong(p.transacaoId)});
        // A missing transaction gives person 0; if no person has that id, the address stays empty
        // and the mail is refused with its reason.
        nota.pessoaId = rs.eof() ? 0 : long(rs.campo(0).toLongLong());
    }
    try {
        // The PDF path is passed only when the file is there, so a failed printing does not hold
        // back the mail.
        const EnvioCCe e = msEnviarEmailCCe(servico, nota, r.evento, QFileInfo::exists(r.pdf) ? r.pdf : QString(),
                                            r.protocolo, r.sequencia, false);
        r.resposta += e.enviado ? e.mensagem : u'\n' + textoCCeNaoEnviada(e.mensagem);
        r.email = e.ok ? EtapaCCe::Ok : EtapaCCe::Erro;
    } catch (const std::exception&) {
        // The letter stands registered whatever the mail does.
        r.email = EtapaCCe::Erro;
    }
    return r;
}

} // namespace nfegerenciador

// The event and voiding services of the component: the message signed with the
// unit's certificate, sent, and its answer turned into the callers' texts.
#include "platform/nfe/servico/cliente.h"

#include "platform/nfe/servico/eventos.h"
#include "platform/nfe/servico_nfe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace sefaz {

namespace {

// Both limits are inclusive, and a minimum of 1 refuses empty text. With 1 and 2, "7" and "20"
// pass while "007" does not.
bool soDigitos(const QString& t, int minimo, int maximo)
{
    if (t.size() < minimo || t.size() > maximo) return false;
    for (const QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

// textoComCaractereRecusado answers with the refusal message itself, empty when the text is
// accepted. Called before signing, so a refused text never reaches the certificate.
void exigirCaracteresAceitos(const QString& texto)
{
    if (const QString recusa = textoComCaractereRecusado(texto); !recusa.isEmpty()) throw ErroAntesDoEnvio(recusa);
}

} // namespace

QByteArray ClienteSefaz::assinar(const QByteArray& documento, const QString& tag)
{
    try {
        // The order of the handlers matters: an error already marked as before sending passes
        // unchanged, and any other ErroServico is converted. chamar is not covered, so a failure
        // while sending keeps its meaning.
        return assinarAqui(documento, tag);
    } catch (const ErroAntesDoEnvio&) {
        throw;
    } catch (const ErroServico& e) {
        // No certificate, a wrong password, a failed signature: nothing was sent.
        throw ErroAntesDoEnvio(e.descricao());
    }
}

QByteArray ClienteSefaz::assinarAqui(const QByteArray& documento, const QString& tag)
{
    const CertificadoAberto c = certificados_.abrir(configuracao_.serieCertificado, QDate::currentDate());
    // Declared before the files inside it, so it is destroyed after them: they are closed by the
    // time the folder and both copies of the document are removed.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("documento.xml"));
    QFile f(arquivo);
    if (!pasta.isValid() || !f.open(QIODevice::WriteOnly) || f.write(documento) != documento.size())
        throw ErroServico(QStringLiteral("Não foi possível preparar o documento para a assinatura."));
    // Closed so that the buffered bytes are on disk before the signer opens the file by its path.
    f.close();
    QDir().mkpath(pasta.filePath(QStringLiteral("assinado")));
    nfeservice::ConfiguracaoServico assinatura;
    assinatura.certificado = c.dados.arquivo;
    assinatura.senhaCertificado = c.senha;
    nfeservice::NfeService assinador(assinatura);
    const QString r = assinador.AssinaXML(arquivo, tag);
    // The signer reports by text, and success is recognised only by the word "sucesso" in lower
    // case. Changing that wording in AssinaXML would make every signature here fail.
    if (!r.contains(QLatin1String("sucesso"))) throw ErroServico(QStringLiteral("O documento não foi assinado: ") + r);
    QFile assinado(nfeservice::caminhoAssinado(arquivo));
    if (!assinado.open(QIODevice::ReadOnly))
        throw ErroServico(QStringLiteral("O documento assinado não foi encontrado."));
    return assinado.readAll();
}

QString ClienteSefaz::NfeCancelamentoEvento(const QString& idLote, const QString& chave, const QString& sequencia,
                                            const QString& protocolo, const QString& justificativa)
{
    DadosCancelamento d;
    d.idLote = idLote.trimmed();
    d.chave = chave.trimmed();
    d.sequencia = sequencia.trimmed();
    d.protocolo = protocolo.trimmed();
    d.justificativa = justificativa;
    d.tpAmb = configuracao_.ambiente;
    d.momento = momentoNoFuso(QDateTime::currentDateTime(), configuracao_.fuso);
    // Checked after trimming and before the certificate is opened, so bad input costs neither a
    // signature nor a request.
    if (!soDigitos(d.chave, 44, 44) || !soDigitos(d.protocolo, 15, 15) || !soDigitos(d.sequencia, 1, 2)
        || !soDigitos(d.idLote, 1, 15))
        throw ErroAntesDoEnvio(
            QStringLiteral("A chave, o protocolo, a sequência ou o lote do cancelamento está inválido."));
    exigirCaracteresAceitos(textoDeUmaLinha(d.justificativa));
    // The signed bytes are kept in evento because they are used twice: sent inside the batch and
    // then stored with the authority's answer.
    const QByteArray evento = assinar(eventoCancelamento(d), QStringLiteral("infEvento"));
    const RespostaSoap r = chamar(Operacao::RecepcaoEvento, loteEvento(d.idLote, evento));
    const Situacao lote = lerSituacao(r.mensagem);
    const RetornoEvento ret = lerRetornoEvento(r.mensagem);
    // Two levels must agree: 128 for the batch and a registered status for the event inside it. A
    // batch can be accepted while its event is refused, and then nothing is stored.
    if (lote.cStat == QLatin1String("128") && eventoRegistrado(ret.cStat))
        gravarProcEventoCancelamento(d.chave, evento, ret.xml);
    return textoCancelamento(lote.cStat, lote.xMotivo, ret);
}

QString ClienteSefaz::GeraCCe(const QString& chave, const QString& sequencia, const QString& tpEvento,
                              const QString& dhEvento, const QString& correcao)
{
    DadosCCe d;
    d.chave = chave.trimmed();
    d.sequencia = sequencia.trimmed();
    d.dhEvento = dhEvento.trimmed();
    // Put on one line first, so the length and character checks below measure the text in that
    // form.
    d.correcao = textoDeUmaLinha(correcao);
    d.tpAmb = configuracao_.ambiente;
    // One letter a batch: the lote only has to differ between the calls.
    d.idLote = QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000000000000LL);
    // The offset is required: "2024-05-10T14:30:00-03:00" matches, while the same time ending in
    // "Z" or with no offset does not.
    static const QRegularExpression dataHora(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}[-+]\\d{2}:\\d{2}$"));
    // toInt gives 0 for text that is not a number, which the range below refuses. "00" is refused
    // the same way, "20" is the last accepted and "21" is too high.
    const int seq = d.sequencia.toInt();
    if (tpEvento.trimmed() != QLatin1String(kEventoCCe) || !soDigitos(d.chave, 44, 44) || !soDigitos(d.sequencia, 1, 2)
        || seq < 1 || seq > 20 || !dataHora.match(d.dhEvento).hasMatch())
        throw ErroAntesDoEnvio(
            QStringLiteral("A chave, a sequência, o tipo ou a data e hora da carta de correção está inválido."));
    if (d.correcao.size() < 15 || d.correcao.size() > 1000)
        throw ErroAntesDoEnvio(
            QStringLiteral("O texto de correção, não pode ter menos de 15 ou mais de 1000 caracteres."));
    exigirCaracteresAceitos(d.correcao);
    const QByteArray evento = assinar(eventoCCe(d), QStringLiteral("infEvento"));
    const RespostaSoap r = chamar(Operacao::RecepcaoEvento, loteEvento(d.idLote, evento));
    const Situacao lote = lerSituacao(r.mensagem);
    const RetornoEvento ret = lerRetornoEvento(r.mensagem);
    if (lote.cStat == QLatin1String("128") && cceRegistrada(ret.cStat)) gravarProcEventoCCe(d.chave, evento, ret.xml);
    return textoCCe(lote.cStat, lote.xMotivo, ret);
}

QString ClienteSefaz::NfeInutilizacao(const QString& ano, const QString& numeroInicial, const QString& numeroFinal,
                                      const QString& justificativa)
{
    DadosInutilizacao d;
    d.tpAmb = configuracao_.ambiente;
    d.cUF = configuracao_.cUF;
    // Pads but does not cut: "7" becomes "07", while "2024" keeps its four digits and is refused
    // below.
    d.ano = ano.trimmed().rightJustified(2, u'0');
    // Drops the punctuation, so a CNPJ stored as "00.000.000/0000-00" counts as its 14 digits.
    for (const QChar c : configuracao_.cnpj)
        if (c.isDigit()) d.cnpj += c;
    d.serie = configuracao_.serie;
    // toLong gives 0 for text that is not a number or does not fit, and the check for numbers
    // below 1 catches it. Equal first and last numbers are accepted and void a single one.
    d.numeroInicial = numeroInicial.trimmed().toLong();
    d.numeroFinal = numeroFinal.trimmed().toLong();
    d.justificativa = justificativa;
    if (d.cnpj.size() != 14)
        throw ErroAntesDoEnvio(QStringLiteral("O CNPJ da unidade não está nos parâmetros da NF-e."));
    if (!soDigitos(d.ano, 2, 2) || !soDigitos(d.serie, 1, 3) || d.numeroInicial < 1 || d.numeroFinal < d.numeroInicial
        || d.numeroFinal > 999999999)
        throw ErroAntesDoEnvio(QStringLiteral("O ano, a série ou a faixa de números da inutilização está inválida."));
    exigirCaracteresAceitos(textoDeUmaLinha(d.justificativa));
    const QByteArray pedido = assinar(pedidoInutilizacao(d), QStringLiteral("infInut"));
    // The signed request goes straight into the envelope with no batch around it, so its XML
    // declaration has to be taken off here.
    const RespostaSoap r = chamar(Operacao::Inutilizacao, semDeclaracao(pedido));
    // inf points into the tree held by r, so r must stay alive until the texts are read. Nothing
    // is written to disk here: the protocol number reaches the caller only through the returned
    // text.
    _xmlNode* inf = primeiroElemento(r.mensagem, "infInut");
    return textoInutilizacao(textoDoPrimeiro(inf, "cStat").trimmed(), textoDoPrimeiro(inf, "xMotivo").trimmed(),
                             textoDoPrimeiro(inf, "nProt").trimmed());
}

} // namespace sefaz

/*
 * Turns each service call into an XML message, sends it in a SOAP envelope and answers with a text
 * chosen by the status code (cStat) that came back. The requests pass through chamar, which builds
 * the connection on first use and keeps it for the object's life. NFeAutorizacao remembers the
 * signed NF-e before sending, so that guardarProtocolo can join them with the protocol once it
 * arrives, at once or after consultarRecibo has waited for it. Printing and e-mail do not use that
 * path: they go to functions registered elsewhere and answer plainly when there is none.
 */
#include "platform/nfe/servico/cliente.h"

#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/rastro.h"
#include "platform/nfe/servico/transporte.h"
#include "platform/nfe/servico/xml_documento.h"
#include "platform/registro/registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <libxml/tree.h>

namespace sefaz {

namespace {

// A missing file and an empty one both give no bytes; NFeAutorizacao reports either as not found.
QByteArray lerArquivoCliente(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only opens the element: the caller adds the fields and the closing tag of the same name.
QByteArray abrirMensagem(const char* elemento, const QString& versao = QStringLiteral("3.10"))
{
    return "<" + QByteArray(elemento) + " xmlns=\"" + kNamespaceNFe + "\" versao=\"" + versao.toUtf8() + "\">";
}

// The value is escaped, the name is not, so the name has to be a valid tag already. A value "A&B"
// must reach the message as "A&amp;B" or the XML would not parse.
QByteArray elemento(const char* nome, const QString& valor)
{
    return "<" + QByteArray(nome) + ">" + escaparXml(valor).toUtf8() + "</" + nome + ">";
}

} // namespace

ClienteSefaz::ClienteSefaz() : ClienteSefaz(lerConfiguracao(registro::Registro()), RepositorioCertificados()) {}

ClienteSefaz::ClienteSefaz(ConfiguracaoServico configuracao, RepositorioCertificados certificados)
    : configuracao_(std::move(configuracao)), certificados_(std::move(certificados))
{}

// tentativas counts all the queries, the first included: 3 means one query and at most two more.
// With 1 or less the receipt is still asked once.
void ClienteSefaz::definirEspera(int tentativas, int maximoEspera)
{
    tentativas_ = tentativas;
    maximoEspera_ = maximoEspera;
}

const Conexao& ClienteSefaz::conexao()
{
    // x is filled whole before it is stored, so a failure in abrir leaves conexao_ empty and the
    // next call tries again. Once stored, the certificate is not looked up or checked for expiry
    // again by this object.
    if (!conexao_) {
        const CertificadoAberto c = certificados_.abrir(configuracao_.serieCertificado, QDate::currentDate());
        Conexao x;
        x.pkcs12 = c.pkcs12;
        x.senha = c.senha;
        x.autoridades = certificados_.arquivoAutoridades();
        x.proxyServidor = configuracao_.proxyServidor;
        x.proxyPorta = configuracao_.proxyPorta;
        x.proxyUsuario = configuracao_.proxyUsuario;
        x.proxySenha = configuracao_.proxySenha;
        x.tempoConexao = configuracao_.tempoConexao;
        x.tempoResposta = configuracao_.tempoResposta;
        conexao_ = x;
    }
    return *conexao_;
}

// Failures found before posting, such as a missing address or UF code, are thrown as
// ErroAntesDoEnvio, so a caller can tell that nothing left. Errors from postarSoap keep their own
// type, because the request may already have arrived.
RespostaSoap ClienteSefaz::chamar(Operacao operacao, const QByteArray& mensagem)
{
    const DescricaoOperacao& d = descricao(operacao);
    QString endereco;
    switch (operacao) {
    case Operacao::Autorizacao: endereco = configuracao_.enderecoAutorizacao; break;
    case Operacao::RetAutorizacao: endereco = configuracao_.enderecoRetAutorizacao; break;
    case Operacao::Consulta: endereco = configuracao_.enderecoConsulta; break;
    case Operacao::StatusServico: endereco = configuracao_.enderecoStatus; break;
    case Operacao::RecepcaoEvento: endereco = configuracao_.enderecoEvento; break;
    case Operacao::Inutilizacao: endereco = configuracao_.enderecoInutilizacao; break;
    }
    if (endereco.isEmpty())
        throw ErroAntesDoEnvio(
            QStringLiteral("O endereço do serviço %1 não está nos parâmetros da NF-e.").arg(QLatin1String(d.nome)));
    if (configuracao_.cUF.isEmpty())
        throw ErroAntesDoEnvio(QStringLiteral("O código da UF da unidade não está nos parâmetros da NF-e."));
    const QByteArray envelope = montarEnvelope(operacao, configuracao_.cUF, mensagem);
    QByteArray resposta;
    try {
        // conexao() is called inside the try, so a certificate that can't be opened is traced like
        // a network failure. The bare throw below keeps the exception's real type.
        resposta = postarSoap(endereco, acaoSoap(operacao), envelope, conexao());
    } catch (const ErroServico& e) {
        if (configuracao_.rastro) registrarRastro(QLatin1String(d.nome), endereco, envelope, {}, e.descricao());
        throw;
    }
    // Traced before lerResposta reads it, so an answer that can't be interpreted is still on
    // record.
    if (configuracao_.rastro) registrarRastro(QLatin1String(d.nome), endereco, envelope, resposta);
    return lerResposta(operacao, resposta);
}

// Blocks the calling thread while it waits. With three tries, a limit of 10 and tMed 30, it sleeps
// 10 seconds before each query. With tMed 0 the first query goes at once and the later ones wait 1
// second each.
RespostaSoap ClienteSefaz::consultarRecibo(const QString& recibo, int tMed)
{
    const QByteArray mensagem = abrirMensagem("consReciNFe") + elemento("tpAmb", configuracao_.ambiente)
                                + elemento("nRec", recibo) + "</consReciNFe>";
    for (int tentativa = 0;; ++tentativa) {
        if (tMed > 0) QThread::sleep(unsigned(qMin(tMed, maximoEspera_)));
        RespostaSoap r = chamar(Operacao::RetAutorizacao, mensagem);
        const Situacao s = lerSituacao(r.mensagem);
        // When the tries run out the last answer is returned even if it is still 105, so callers
        // must handle that code.
        if (s.cStat != QLatin1String("105") || tentativa + 1 >= tentativas_) return r;
        tMed = qMax(tMed, 1);
    }
}

// Protocols with no key, or neither authorised nor denied, are ignored without an error. For the
// rest the signed NF-e must be found, since the stored document is made of it and the protocol
// together.
void ClienteSefaz::guardarProtocolo(const Protocolo& p)
{
    if (p.chNFe.isEmpty() || !(autorizado(p.cStat) || denegado(p.cStat))) return;
    // The copy from this object's batch is only the fallback: a signed file found by
    // lerNFeAssinada takes its place. In an object that sent no batch, the file is the only
    // source.
    QByteArray nfe = nfesDoLote_.value(p.chNFe);
    const QByteArray doArquivo = lerNFeAssinada(p.chNFe);
    if (!doArquivo.isEmpty()) nfe = doArquivo;
    if (nfe.isEmpty())
        throw ErroServico(QStringLiteral("A NF-e assinada da chave %1 não foi encontrada para gravar o documento "
                                         "autorizado.")
                              .arg(p.chNFe));
    gravarProcNFe(p.chNFe, nfe, p.xml);
}

QString ClienteSefaz::NFeAutorizacao(const QString& arquivoLote)
{
    const QByteArray lote = lerArquivoCliente(arquivoLote);
    if (lote.isEmpty()) throw ErroServico(QStringLiteral("O arquivo de lote %1 não foi encontrado.").arg(arquivoLote));
    const DocumentoXml d = DocumentoXml::ler(lote);
    if (!d.valido())
        throw ErroServico(QStringLiteral("O arquivo de lote %1 não pôde ser lido. %2").arg(arquivoLote, d.erro()));
    if (nomeLocal(d.raiz()) != QLatin1String("enviNFe"))
        throw ErroServico(QStringLiteral("O arquivo %1 não é um lote de NF-e.").arg(arquivoLote));
    // The Id is "NFe" followed by the key, so mid(3) leaves the bare key that the protocol gives
    // as chNFe. This has to be filled before sending, or guardarProtocolo could miss the document
    // when the answer comes.
    for (_xmlNode* n = d.raiz()->children; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && nomeLocal(n) == QLatin1String("NFe")) {
            const QString id = atributo(primeiroElemento(n, "infNFe"), "Id");
            if (id.startsWith(QLatin1String("NFe"))) nfesDoLote_.insert(id.mid(3), serializarElemento(n));
        }
    }

    // An XML declaration may stand only at the start of a document, so it is removed before the
    // batch goes inside the envelope. The file's own bytes are sent, not the parsed tree written
    // out again.
    const RespostaSoap envio = chamar(Operacao::Autorizacao, semDeclaracao(lote));
    const Situacao s = lerSituacao(envio.mensagem);
    Protocolo p;
    // 104 brings the protocol in this same answer; 103 brings only a receipt, which must be asked
    // about. Any other code ends the call with its own text.
    if (s.cStat == QLatin1String("104")) {
        p = lerProtocolo(envio.mensagem);
    } else if (s.cStat == QLatin1String("103")) {
        const RespostaSoap ret = consultarRecibo(s.nRec, s.tMed);
        const Situacao r = lerSituacao(ret.mensagem);
        // Still in processing after all the tries: the text carries the receipt number, which
        // NFeRetAutorizacao can ask about later.
        if (r.cStat == QLatin1String("105")) return textoLoteRecebido(s.nRec);
        if (r.cStat != QLatin1String("104")) return textoSituacao(r.cStat, r.xMotivo);
        p = lerProtocolo(ret.mensagem);
    } else {
        return textoSituacao(s.cStat, s.xMotivo);
    }
    if (p.vazio()) return textoSituacao(s.cStat, s.xMotivo);
    guardarProtocolo(p);
    if (denegado(p.cStat)) return textoDenegado(p);
    // An authorised NF-e gets the same text as a batch still in processing; its protocol has
    // already been handed to guardarProtocolo above.
    if (autorizado(p.cStat)) return textoLoteRecebido(s.nRec);
    return textoSituacao(p.cStat, p.xMotivo);
}

QString ClienteSefaz::NFeRetAutorizacao(const QString& recibo)
{
    // tMed 0 makes the first query immediate.
    const RespostaSoap ret = consultarRecibo(recibo.trimmed(), 0);
    const Situacao r = lerSituacao(ret.mensagem);
    if (r.cStat != QLatin1String("104")) return textoSituacao(r.cStat, r.xMotivo);
    const Protocolo p = lerProtocolo(ret.mensagem);
    if (p.vazio()) return textoSituacao(r.cStat, r.xMotivo);
    guardarProtocolo(p);
    return denegado(p.cStat) ? textoDenegado(p) : textoSituacao(p.cStat, p.xMotivo);
}

QString ClienteSefaz::NfeConsulta(const QString& chave)
{
    const QString k = chave.trimmed();
    const QByteArray mensagem = abrirMensagem("consSitNFe") + elemento("tpAmb", configuracao_.ambiente)
                                + elemento("xServ", QStringLiteral("CONSULTAR")) + elemento("chNFe", k)
                                + "</consSitNFe>";
    const RespostaSoap r = chamar(Operacao::Consulta, mensagem);
    const Situacao s = lerSituacao(r.mensagem);
    Protocolo p = lerProtocolo(r.mensagem);
    // The answer's own status decides, and a protocol must have come with it. guardarProtocolo
    // runs before the text is built, so a signed NF-e that can't be found makes the query throw
    // instead of answering.
    if (autorizado(s.cStat) && !p.vazio()) {
        guardarProtocolo(p);
        return textoConsultaAutorizada(p);
    }
    if (denegado(s.cStat) && !p.vazio()) {
        guardarProtocolo(p);
        return textoDenegado(p);
    }
    return textoSituacao(s.cStat, s.xMotivo);
}

QString ClienteSefaz::DistribuicaoNFe(const QString& chave) { return localizarProcNFe(chave.trimmed()); }

bool ClienteSefaz::NFeDanfe(const QString& documento, const QString& pdf, int modo, int contingencia)
{
    const ImpressoraDanfe& imprimir = impressoraDanfe();
    if (!imprimir) return false;
    // An empty pdf means there is no output file, so no folder is made.
    if (!pdf.isEmpty()) QDir().mkpath(QFileInfo(pdf).absolutePath());
    return imprimir(documento, pdf, modo, contingencia != 0);
}

QString ClienteSefaz::NfeStatusServico()
{
    const QByteArray mensagem = abrirMensagem("consStatServ") + elemento("tpAmb", configuracao_.ambiente)
                                + elemento("cUF", configuracao_.cUF) + elemento("xServ", QStringLiteral("STATUS"))
                                + "</consStatServ>";
    const Situacao s = lerSituacao(chamar(Operacao::StatusServico, mensagem).mensagem);
    // Empty text means the answer had no status code; failures to connect still come out of chamar
    // as exceptions.
    return s.cStat.isEmpty() ? QString() : textoSituacao(s.cStat, s.xMotivo);
}

// Missing settings or data come back as the returned text, not as an exception. "OK" is the only
// success, and callers must compare with it.
QString ClienteSefaz::EnviaEmail(const QString& destinatario, const QString& assunto, const QString& corpoHtml,
                                 const QString& anexos)
{
    const EnviadorEmail& enviar = enviadorEmail();
    if (!enviar) return QStringLiteral("O envio de e-mail não está disponível.");
    if (configuracao_.emailServidor.isEmpty() || configuracao_.emailRemetente.isEmpty())
        return QStringLiteral("O servidor ou o endereço de envio de e-mail não está nos parâmetros da NF-e.");
    if (destinatario.trimmed().isEmpty()) return QStringLiteral("O destinatário do e-mail não foi informado.");
    MensagemEmail m;
    m.servidor = configuracao_.emailServidor;
    m.porta = configuracao_.emailPorta;
    m.ssl = configuracao_.emailSsl;
    m.senha = configuracao_.emailSenha;
    // No password means sending without authentication; the sender's address serves as the user
    // name.
    m.autenticar = !m.senha.isEmpty();
    m.usuario = configuracao_.emailRemetente;
    m.remetente = configuracao_.emailRemetente;
    m.nomeExibicao = configuracao_.emailNomeExibicao;
    m.destinatario = destinatario.trimmed();
    m.assunto = assunto;
    m.corpoHtml = corpoHtml;
    // Blank entries are dropped and the rest trimmed: "a.xml; ;b.pdf" gives two attachments.
    for (const QString& a : anexos.split(u';', Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty()) m.anexos << a.trimmed();
    const QString erro = enviar(m);
    return erro.isEmpty() ? QStringLiteral("OK") : erro;
}

} // namespace sefaz

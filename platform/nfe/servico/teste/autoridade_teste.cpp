#include "platform/nfe/servico/teste/autoridade_teste.h"

#include "platform/nfe/servico/teste/assinatura_teste.h"
#include "platform/nfe/servico/teste/nfe_exemplo.h"
#include "platform/nfe/servico/xml_documento.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSet>
#include <QTimeZone>

#include <libxml/tree.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace sefaz::teste {

namespace {

struct Servico {
    Operacao operacao;
    const char* caminho;
    const char* schema;
};

const Servico kServicos[] = {
    {Operacao::Autorizacao, "/ws/nfeautorizacao.asmx", "enviNFe_v3.10.xsd"},
    {Operacao::RetAutorizacao, "/ws/nferetautorizacao.asmx", "consReciNFe_v3.10.xsd"},
    {Operacao::Consulta, "/ws/nfeconsulta2.asmx", "consSitNFe_v3.10.xsd"},
    {Operacao::StatusServico, "/ws/nfestatusservico2.asmx", "consStatServ_v3.10.xsd"},
    {Operacao::RecepcaoEvento, "/ws/recepcaoevento.asmx", ""}, // by the event's type
    {Operacao::Inutilizacao, "/ws/nfeinutilizacao2.asmx", "inutNFe_v3.10.xsd"},
};

// The schema of an event batch by its tpEvento.
QString schemaEvento(xmlNode* envEvento)
{
    const QString tipo = textoDoPrimeiro(envEvento, "tpEvento").trimmed();
    const QString arquivo = tipo == QLatin1String("110110") ? QStringLiteral("envCCe_v1.00.xsd")
                                                             : QStringLiteral("envEventoCancNFe_v1.00.xsd");
    return pastaSchemasEventos() + u'/' + arquivo;
}

struct FaixaInutilizada {
    QString cnpj, serie, ano;
    long inicio = 0, fim = 0;
};

QString agoraBrasilia()
{
    return QDateTime::currentDateTimeUtc().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate);
}

QByteArray esc(const QString& t) { return t.toHtmlEscaped().toUtf8(); }

QByteArray el(const char* nome, const QString& valor)
{
    return "<" + QByteArray(nome) + ">" + esc(valor) + "</" + nome + ">";
}

// A protocol as the authority keeps it for the receipt and the consultation.
struct ProtocoloGuardado {
    QString chave;
    QString cStat;
    QString xMotivo;
    QString nProt;
    QString digVal;
    QString dhRecbto;
    QString tpAmb;

    QByteArray xml() const
    {
        QByteArray x = "<protNFe versao=\"3.10\"><infProt";
        if (!nProt.isEmpty())
            x += " Id=\"ID" + nProt.toUtf8() + "\"";
        x += ">" + el("tpAmb", tpAmb) + el("verAplic", QStringLiteral("TESTE-1.0")) + el("chNFe", chave)
             + el("dhRecbto", dhRecbto);
        if (!nProt.isEmpty())
            x += el("nProt", nProt);
        if (!digVal.isEmpty())
            x += el("digVal", digVal);
        x += el("cStat", cStat) + el("xMotivo", xMotivo) + "</infProt></protNFe>";
        return x;
    }
};

struct Lote {
    QList<ProtocoloGuardado> protocolos;
    int pendentes = 0;
    QString tpAmb;
};

QString nomeComum(X509* cert)
{
    if (!cert)
        return {};
    char texto[256] = {0};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, texto, sizeof texto);
    return QString::fromUtf8(texto);
}

} // namespace

Cenario Cenario::rejeitar(const QString& cStat, const QString& xMotivo)
{
    Cenario c;
    c.desfecho = Desfecho::Rejeitar;
    c.cStat = cStat;
    c.xMotivo = xMotivo;
    return c;
}

Cenario Cenario::denegar(const QString& cStat)
{
    Cenario c;
    c.desfecho = Desfecho::Denegar;
    c.cStat = cStat;
    c.xMotivo = cStat == QLatin1String("302") ? QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatário")
                                              : QStringLiteral("Uso Denegado: Irregularidade fiscal do emitente");
    return c;
}

struct AutoridadeTeste::Estado {
    QByteArray caPem;
    SSL_CTX* ctx = nullptr;
    int soquete = -1;
    int porta = 0;
    std::thread linha;
    std::atomic<bool> parar{false};

    mutable std::mutex trava;
    QList<PedidoRecebido> pedidos;
    int recusadas = 0;
    mutable std::condition_variable recusou; // each refused handshake, once counted
    Cenario padrao;
    QHash<QString, Cenario> cenarios;
    QHash<QString, Lote> lotes;
    QHash<QString, ProtocoloGuardado> notas; // authorised or denied, by key
    QHash<QString, QString> canceladas; // key -> the cancellation protocol
    QHash<QString, QPair<QString, QString>> respostasEvento;
    QSet<QString> eventosRegistrados; // key + type + sequence
    QPair<QString, QString> respostaInutilizacao;
    QList<FaixaInutilizada> inutilizadas;
    RespostaCrua crua;
    long sequenciaRecibo = 0;
    long sequenciaProtocolo = 0;

    QString novoProtocolo(const QString& cUF)
    {
        return QStringLiteral("1%1%2").arg(cUF.left(2)).arg(++sequenciaProtocolo, 12, 10, QLatin1Char('0'));
    }

    void atender(int cliente);
    QByteArray responder(const QString& caminho, const QString& acao, const QByteArray& corpo, const QString& titular);
    QByteArray mensagemDe(Operacao op, xmlNode* pedido, const QByteArray& textoPedido, const QString& cUF);
    QByteArray autorizar(xmlNode* envi);
    QByteArray retorno(xmlNode* cons);
    QByteArray consultar(xmlNode* cons);
    QByteArray status(xmlNode* cons, const QString& cUF);
    QByteArray evento(xmlNode* envEvento, const QByteArray& texto);
    QByteArray inutilizar(xmlNode* inutNFe, const QByteArray& texto);
};

AutoridadeTeste::AutoridadeTeste(const AutoridadeCertificadora& ac, int porta) : e_(std::make_unique<Estado>())
{
    e_->caPem = ac.certificadoPem();
    const CertificadoEmitido servidor = ac.emitirServidor();
    e_->ctx = SSL_CTX_new(TLS_server_method());
    BIO* b = BIO_new_mem_buf(servidor.certificadoPem.constData(), int(servidor.certificadoPem.size()));
    X509* cert = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    b = BIO_new_mem_buf(servidor.chavePem.constData(), int(servidor.chavePem.size()));
    EVP_PKEY* chave = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    b = BIO_new_mem_buf(e_->caPem.constData(), int(e_->caPem.size()));
    X509* ca = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    SSL_CTX_use_certificate(e_->ctx, cert);
    SSL_CTX_use_PrivateKey(e_->ctx, chave);
    X509_STORE_add_cert(SSL_CTX_get_cert_store(e_->ctx), ca);
    SSL_CTX_set_verify(e_->ctx, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    X509_free(cert);
    X509_free(ca);
    EVP_PKEY_free(chave);

    // A client that closes while an answer is written must not end the tests.
    ::signal(SIGPIPE, SIG_IGN);
    e_->soquete = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int sim = 1;
    ::setsockopt(e_->soquete, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = htons(uint16_t(porta));
    if (::bind(e_->soquete, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0
        || ::listen(e_->soquete, 8) != 0)
        throw std::runtime_error("a autoridade de teste não conseguiu abrir a porta");
    socklen_t tamanho = sizeof endereco;
    ::getsockname(e_->soquete, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    e_->porta = ntohs(endereco.sin_port);

    Estado* e = e_.get();
    e_->linha = std::thread([e] {
        while (!e->parar) {
            pollfd p{e->soquete, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int cliente = ::accept4(e->soquete, nullptr, nullptr, SOCK_CLOEXEC);
            if (cliente >= 0)
                e->atender(cliente);
        }
    });
}

AutoridadeTeste::~AutoridadeTeste()
{
    e_->parar = true;
    if (e_->linha.joinable())
        e_->linha.join();
    ::close(e_->soquete);
    SSL_CTX_free(e_->ctx);
}

int AutoridadeTeste::porta() const { return e_->porta; }

QString AutoridadeTeste::endereco(Operacao operacao) const
{
    for (const Servico& s : kServicos)
        if (s.operacao == operacao)
            return QStringLiteral("https://127.0.0.1:%1%2").arg(e_->porta).arg(QLatin1String(s.caminho));
    return {};
}

void AutoridadeTeste::definirCenario(const QString& chave, const Cenario& cenario)
{
    std::lock_guard<std::mutex> t(e_->trava);
    e_->cenarios.insert(chave, cenario);
}

void AutoridadeTeste::definirCenarioPadrao(const Cenario& cenario)
{
    std::lock_guard<std::mutex> t(e_->trava);
    e_->padrao = cenario;
}

void AutoridadeTeste::definirRespostaCrua(RespostaCrua resposta)
{
    std::lock_guard<std::mutex> t(e_->trava);
    e_->crua = std::move(resposta);
}

void AutoridadeTeste::marcarCancelada(const QString& chave)
{
    std::lock_guard<std::mutex> t(e_->trava);
    e_->canceladas.insert(chave, e_->novoProtocolo(chave));
}

void AutoridadeTeste::registrarAutorizada(const QString& chave, const QString& nProt)
{
    std::lock_guard<std::mutex> t(e_->trava);
    ProtocoloGuardado p;
    p.chave = chave;
    p.cStat = QStringLiteral("100");
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    p.nProt = nProt;
    p.tpAmb = QStringLiteral("2");
    p.dhRecbto = agoraBrasilia();
    e_->notas.insert(chave, p);
}

void AutoridadeTeste::definirRespostaEvento(const QString& chave, const QString& cStat, const QString& xMotivo)
{
    std::lock_guard<std::mutex> t(e_->trava);
    e_->respostasEvento.insert(chave, {cStat, xMotivo});
}

void AutoridadeTeste::definirRespostaInutilizacao(const QString& cStat, const QString& xMotivo)
{
    std::lock_guard<std::mutex> t(e_->trava);
    e_->respostaInutilizacao = {cStat, xMotivo};
}

QString AutoridadeTeste::protocoloCancelamento(const QString& chave) const
{
    std::lock_guard<std::mutex> t(e_->trava);
    return e_->canceladas.value(chave);
}

QList<PedidoRecebido> AutoridadeTeste::pedidos() const
{
    std::lock_guard<std::mutex> t(e_->trava);
    return e_->pedidos;
}

int AutoridadeTeste::conexoesRecusadas() const
{
    std::lock_guard<std::mutex> t(e_->trava);
    return e_->recusadas;
}

int AutoridadeTeste::esperarConexoesRecusadas(int n) const
{
    std::unique_lock<std::mutex> t(e_->trava);
    e_->recusou.wait(t, [this, n] { return e_->recusadas >= n; });
    return e_->recusadas;
}

void AutoridadeTeste::Estado::atender(int cliente)
{
    timeval limite{5, 0};
    ::setsockopt(cliente, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof limite);
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, cliente);
    if (SSL_accept(ssl) != 1) {
        {
            std::lock_guard<std::mutex> t(trava);
            ++recusadas;
        }
        recusou.notify_all();
        ERR_clear_error();
        SSL_free(ssl);
        ::close(cliente);
        return;
    }
    X509* certCliente = SSL_get1_peer_certificate(ssl);
    const QString titular = nomeComum(certCliente);
    X509_free(certCliente);

    QByteArray pedido;
    char buffer[16384];
    qsizetype fimCabecalho = -1;
    qsizetype tamanho = -1;
    while (true) {
        const int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0)
            break;
        pedido.append(buffer, n);
        if (fimCabecalho < 0 && (fimCabecalho = pedido.indexOf("\r\n\r\n")) >= 0) {
            for (const QByteArray& linha : pedido.left(fimCabecalho).split('\n'))
                if (linha.toLower().startsWith("content-length:"))
                    tamanho = linha.mid(15).trimmed().toLongLong();
        }
        if (fimCabecalho >= 0 && tamanho >= 0 && pedido.size() >= fimCabecalho + 4 + tamanho)
            break;
    }
    QByteArray resposta;
    if (fimCabecalho >= 0) {
        const QList<QByteArray> linhas = pedido.left(fimCabecalho).split('\n');
        const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
        QString acao;
        for (const QByteArray& linha : linhas) {
            if (!linha.toLower().startsWith("content-type:"))
                continue;
            const qsizetype i = linha.indexOf("action=\"");
            if (i >= 0)
                acao = QString::fromUtf8(linha.mid(i + 8, linha.indexOf('"', i + 8) - i - 8));
        }
        const QByteArray corpo = pedido.mid(fimCabecalho + 4, tamanho);
        const QByteArray soap = responder(QString::fromUtf8(primeira.value(1)), acao, corpo, titular);
        const bool falha = soap.contains("Fault>");
        resposta = QByteArray(falha ? "HTTP/1.1 500 Internal Server Error\r\n" : "HTTP/1.1 200 OK\r\n")
                   + "Content-Type: application/soap+xml; charset=utf-8\r\nContent-Length: "
                   + QByteArray::number(soap.size()) + "\r\nConnection: close\r\n\r\n" + soap;
    } else {
        resposta = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    RespostaCrua pedacos;
    {
        std::lock_guard<std::mutex> t(trava);
        pedacos = crua;
    }
    if (pedacos) {
        // A client that stops reading ends the answer.
        for (qsizetype enviados = 0;;) {
            const QByteArray pedaco = pedacos(enviados);
            if (pedaco.isEmpty() || SSL_write(ssl, pedaco.constData(), int(pedaco.size())) <= 0)
                break;
            enviados += pedaco.size();
        }
        ERR_clear_error();
    } else {
        SSL_write(ssl, resposta.constData(), int(resposta.size()));
    }
    SSL_shutdown(ssl);
    SSL_free(ssl);
    ::close(cliente);
}

namespace {

QByteArray falhaSoap(const QString& motivo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason>"
           "<soap:Text xml:lang=\"pt-BR\">"
           + esc(motivo) + "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
}

QByteArray envelope(Operacao op, const QString& cUF, const QByteArray& mensagem)
{
    const DescricaoOperacao& d = descricao(op);
    const QByteArray ns = d.espacoWsdl;
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Header><nfeCabecMsg xmlns=\""
           + ns + "\">" + el("cUF", cUF) + el("versaoDados", QStringLiteral("3.10")) + "</nfeCabecMsg></soap:Header>"
           + "<soap:Body><" + d.metodo + "Result xmlns=\"" + ns + "\">" + mensagem + "</" + d.metodo
           + "Result></soap:Body></soap:Envelope>";
}

xmlNode* primeiroFilho(xmlNode* n)
{
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            return c;
    return nullptr;
}

} // namespace

QByteArray AutoridadeTeste::Estado::responder(const QString& caminho, const QString& acao, const QByteArray& corpo,
                                              const QString& titular)
{
    const Servico* servico = nullptr;
    for (const Servico& s : kServicos)
        if (caminho == QLatin1String(s.caminho))
            servico = &s;
    PedidoRecebido registro{caminho, acao, corpo, {}, titular};
    const DocumentoXml doc = DocumentoXml::ler(corpo);
    xmlNode* dados = doc.valido() ? primeiroElemento(doc.raiz(), "nfeDadosMsg") : nullptr;
    xmlNode* mensagem = primeiroFilho(dados);
    if (mensagem)
        registro.mensagem = serializarElemento(mensagem);
    {
        std::lock_guard<std::mutex> t(trava);
        pedidos << registro;
    }
    if (!servico)
        return falhaSoap(QStringLiteral("Serviço inexistente: ") + caminho);
    if (acao != acaoSoap(servico->operacao))
        return falhaSoap(QStringLiteral("Ação SOAP não reconhecida: ") + acao);
    xmlNode* cabecalho = doc.valido() ? primeiroElemento(doc.raiz(), "nfeCabecMsg") : nullptr;
    const QString cUF = textoDoPrimeiro(cabecalho, "cUF").trimmed();
    if (!cabecalho || cUF.isEmpty() || textoDoPrimeiro(cabecalho, "versaoDados").trimmed() != versaoDados(servico->operacao))
        return falhaSoap(QStringLiteral("Cabeçalho nfeCabecMsg ausente ou incompleto"));
    if (!mensagem)
        return falhaSoap(QStringLiteral("Mensagem nfeDadosMsg ausente"));
    return envelope(servico->operacao, cUF, mensagemDe(servico->operacao, mensagem, registro.mensagem, cUF));
}

QByteArray AutoridadeTeste::Estado::mensagemDe(Operacao op, xmlNode* pedido, const QByteArray& textoPedido,
                                               const QString& cUF)
{
    const Servico* servico = nullptr;
    for (const Servico& s : kServicos)
        if (s.operacao == op)
            servico = &s;
    const QString schema = op == Operacao::RecepcaoEvento ? schemaEvento(pedido) : QLatin1String(servico->schema);
    const QString erros = validarSchema(textoPedido, schema);
    std::lock_guard<std::mutex> t(trava);
    const QString tpAmb = textoDoPrimeiro(pedido, "tpAmb").trimmed();
    const auto recusa = [&](const char* retorno, const QString& cStat, const QString& xMotivo) {
        return "<" + QByteArray(retorno) + " xmlns=\"" + kNamespaceNFe + "\" versao=\"3.10\">"
               + el("tpAmb", tpAmb.isEmpty() ? QStringLiteral("2") : tpAmb) + el("verAplic", QStringLiteral("TESTE-1.0"))
               + el("cStat", cStat) + el("xMotivo", xMotivo) + el("cUF", cUF) + el("dhRecbto", agoraBrasilia()) + "</"
               + retorno + ">";
    };
    if (!erros.isEmpty() && op == Operacao::Inutilizacao)
        return "<retInutNFe xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"3.10\"><infInut>"
               + el("tpAmb", tpAmb.isEmpty() ? QStringLiteral("2") : tpAmb) + el("verAplic", QStringLiteral("TESTE-1.0"))
               + el("cStat", QStringLiteral("215")) + el("xMotivo", QStringLiteral("Rejeição: Falha no Schema XML"))
               + el("cUF", cUF) + el("dhRecbto", agoraBrasilia()) + "</infInut></retInutNFe>";
    if (!erros.isEmpty())
        return recusa(descricao(op).retorno, op == Operacao::Autorizacao ? QStringLiteral("225") : QStringLiteral("215"),
                      QStringLiteral("Rejeição: Falha no Schema XML"));
    switch (op) {
    case Operacao::Autorizacao: return autorizar(pedido);
    case Operacao::RetAutorizacao: return retorno(pedido);
    case Operacao::Consulta: return consultar(pedido);
    case Operacao::StatusServico: return status(pedido, cUF);
    case Operacao::RecepcaoEvento: return evento(pedido, textoPedido);
    case Operacao::Inutilizacao: return inutilizar(pedido, textoPedido);
    }
    return {};
}

QByteArray AutoridadeTeste::Estado::autorizar(xmlNode* envi)
{
    Lote lote;
    QString cUF;
    for (xmlNode* n = envi->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE || nomeLocal(n) != QLatin1String("NFe"))
            continue;
        const QByteArray nfe = serializarElemento(n);
        ProtocoloGuardado p;
        p.chave = atributo(primeiroElemento(n, "infNFe"), "Id").mid(3);
        p.tpAmb = textoDoPrimeiro(n, "tpAmb").trimmed();
        lote.tpAmb = p.tpAmb;
        cUF = textoDoPrimeiro(n, "cUF").trimmed();
        p.dhRecbto = agoraBrasilia();
        p.digVal = valorDigest(nfe);
        const Cenario c = cenarios.value(p.chave, padrao);
        lote.pendentes = qMax(lote.pendentes, c.emProcessamento);
        QString erro;
        if (!verificarAssinaturas(nfe, caPem, &erro)) {
            p.cStat = QStringLiteral("297");
            p.xMotivo = QStringLiteral("Rejeição: ") + erro;
        } else if (c.desfecho == Desfecho::Rejeitar) {
            p.cStat = c.cStat;
            p.xMotivo = c.xMotivo;
        } else {
            p.nProt = novoProtocolo(p.chave.mid(2, 2));
            if (c.desfecho == Desfecho::Denegar) {
                p.cStat = c.cStat;
                p.xMotivo = c.xMotivo;
            } else {
                p.cStat = QStringLiteral("100");
                p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
            }
        }
        lote.protocolos << p;
    }
    const QString nRec = QStringLiteral("%1%2").arg(cUF.left(2)).arg(++sequenciaRecibo, 13, 10, QLatin1Char('0'));
    lotes.insert(nRec, lote);
    return "<retEnviNFe xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"3.10\">" + el("tpAmb", lote.tpAmb)
           + el("verAplic", QStringLiteral("TESTE-1.0")) + el("cStat", QStringLiteral("103"))
           + el("xMotivo", QStringLiteral("Lote recebido com sucesso")) + el("cUF", cUF) + el("dhRecbto", agoraBrasilia())
           + "<infRec>" + el("nRec", nRec) + el("tMed", QStringLiteral("0")) + "</infRec></retEnviNFe>";
}

QByteArray AutoridadeTeste::Estado::retorno(xmlNode* cons)
{
    const QString nRec = textoDoPrimeiro(cons, "nRec").trimmed();
    const QString tpAmb = textoDoPrimeiro(cons, "tpAmb").trimmed();
    QByteArray x = "<retConsReciNFe xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"3.10\">" + el("tpAmb", tpAmb)
                   + el("verAplic", QStringLiteral("TESTE-1.0")) + el("nRec", nRec);
    const auto fim = [&](const QString& cStat, const QString& xMotivo, const QByteArray& protocolos = {}) {
        return x + el("cStat", cStat) + el("xMotivo", xMotivo) + el("cUF", nRec.left(2))
               + el("dhRecbto", agoraBrasilia()) + protocolos + "</retConsReciNFe>";
    };
    if (!lotes.contains(nRec))
        return fim(QStringLiteral("106"), QStringLiteral("Lote não localizado"));
    Lote& lote = lotes[nRec];
    if (lote.pendentes > 0) {
        --lote.pendentes;
        return fim(QStringLiteral("105"), QStringLiteral("Lote em processamento"));
    }
    QByteArray protocolos;
    for (const ProtocoloGuardado& p : lote.protocolos) {
        protocolos += p.xml();
        if (!p.nProt.isEmpty())
            notas.insert(p.chave, p);
    }
    return fim(QStringLiteral("104"), QStringLiteral("Lote processado"), protocolos);
}

QByteArray AutoridadeTeste::Estado::consultar(xmlNode* cons)
{
    const QString chave = textoDoPrimeiro(cons, "chNFe").trimmed();
    const QString tpAmb = textoDoPrimeiro(cons, "tpAmb").trimmed();
    QString cStat = QStringLiteral("217");
    QString xMotivo = QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ");
    QByteArray protocolo;
    if (canceladas.contains(chave)) {
        cStat = QStringLiteral("101");
        xMotivo = QStringLiteral("Cancelamento de NF-e homologado");
    } else if (notas.contains(chave)) {
        const ProtocoloGuardado& p = notas[chave];
        cStat = p.cStat;
        xMotivo = p.xMotivo;
        protocolo = p.xml();
    }
    return "<retConsSitNFe xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"3.10\">" + el("tpAmb", tpAmb)
           + el("verAplic", QStringLiteral("TESTE-1.0")) + el("cStat", cStat) + el("xMotivo", xMotivo)
           + el("cUF", chave.left(2)) + el("dhRecbto", agoraBrasilia()) + el("chNFe", chave) + protocolo
           + "</retConsSitNFe>";
}

QByteArray AutoridadeTeste::Estado::status(xmlNode* cons, const QString& cUF)
{
    return "<retConsStatServ xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"3.10\">"
           + el("tpAmb", textoDoPrimeiro(cons, "tpAmb").trimmed()) + el("verAplic", QStringLiteral("TESTE-1.0"))
           + el("cStat", QStringLiteral("107")) + el("xMotivo", QStringLiteral("Serviço em Operação"))
           + el("cUF", cUF) + el("dhRecbto", agoraBrasilia()) + el("tMed", QStringLiteral("1")) + "</retConsStatServ>";
}

QByteArray AutoridadeTeste::Estado::evento(xmlNode* envEvento, const QByteArray& texto)
{
    const QString tpAmb = textoDoPrimeiro(envEvento, "tpAmb").trimmed();
    const QString chave = textoDoPrimeiro(envEvento, "chNFe").trimmed();
    const QString cOrgao = textoDoPrimeiro(envEvento, "cOrgao").trimmed();
    const QString tpEvento = textoDoPrimeiro(envEvento, "tpEvento").trimmed();
    const QString nSeq = textoDoPrimeiro(envEvento, "nSeqEvento").trimmed();
    const QString protocoloEnviado = textoDoPrimeiro(primeiroElemento(envEvento, "detEvento"), "nProt").trimmed();
    QString cStat, xMotivo, nProt;
    QString erro;
    if (!verificarAssinaturasDe(texto, "evento", caPem, &erro)) {
        cStat = QStringLiteral("297");
        xMotivo = QStringLiteral("Rejeição: ") + erro;
    } else if (respostasEvento.contains(chave)) {
        cStat = respostasEvento.value(chave).first;
        xMotivo = respostasEvento.value(chave).second;
    } else if (canceladas.contains(chave)) {
        cStat = QStringLiteral("218");
        xMotivo = QStringLiteral("Rejeição: NF-e já está cancelada na base de dados da SEFAZ [nProt:%1]")
                      .arg(canceladas.value(chave));
    } else if (eventosRegistrados.contains(chave + tpEvento + nSeq)) {
        cStat = QStringLiteral("573");
        xMotivo = QStringLiteral("Rejeição: Duplicidade de Evento");
    } else if (tpEvento == QLatin1String("110111") && notas.contains(chave)
               && notas.value(chave).nProt != protocoloEnviado) {
        cStat = QStringLiteral("222");
        xMotivo = QStringLiteral("Rejeição: Protocolo de Autorização de Uso difere do cadastrado");
    } else if (notas.contains(chave)) {
        cStat = QStringLiteral("135");
        xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    } else {
        cStat = QStringLiteral("136");
        xMotivo = QStringLiteral("Evento registrado, mas não vinculado a NF-e");
    }
    const bool registrado = cStat == QLatin1String("135") || cStat == QLatin1String("136") || cStat == QLatin1String("155");
    if (registrado) {
        nProt = novoProtocolo(cOrgao);
        eventosRegistrados.insert(chave + tpEvento + nSeq);
        if (tpEvento == QLatin1String("110111"))
            canceladas.insert(chave, nProt);
    }
    QByteArray ret = "<retEvento versao=\"1.00\"><infEvento" + (nProt.isEmpty() ? QByteArray() : " Id=\"ID" + nProt.toUtf8() + "\"")
                     + ">" + el("tpAmb", tpAmb) + el("verAplic", QStringLiteral("TESTE-1.0")) + el("cOrgao", cOrgao)
                     + el("cStat", cStat) + el("xMotivo", xMotivo) + el("chNFe", chave) + el("tpEvento", tpEvento);
    if (registrado)
        ret += el("xEvento", tpEvento == QLatin1String("110111") ? QStringLiteral("Cancelamento registrado")
                                                                 : QStringLiteral("Carta de Correção registrada"));
    ret += el("nSeqEvento", nSeq) + el("dhRegEvento", agoraBrasilia());
    if (!nProt.isEmpty())
        ret += el("nProt", nProt);
    ret += "</infEvento></retEvento>";
    return "<retEnvEvento xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"1.00\">"
           + el("idLote", textoDoPrimeiro(envEvento, "idLote").trimmed()) + el("tpAmb", tpAmb)
           + el("verAplic", QStringLiteral("TESTE-1.0")) + el("cOrgao", cOrgao) + el("cStat", QStringLiteral("128"))
           + el("xMotivo", QStringLiteral("Lote de Evento Processado")) + ret + "</retEnvEvento>";
}

QByteArray AutoridadeTeste::Estado::inutilizar(xmlNode* inutNFe, const QByteArray& texto)
{
    xmlNode* inf = primeiroElemento(inutNFe, "infInut");
    const auto campo = [&](const char* nome) { return textoDoPrimeiro(inf, nome).trimmed(); };
    FaixaInutilizada faixa{campo("CNPJ"), campo("serie"), campo("ano"), campo("nNFIni").toLong(), campo("nNFFin").toLong()};
    QString cStat, xMotivo, nProt, erro;
    if (!verificarAssinaturasDe(texto, "inutNFe", caPem, &erro)) {
        cStat = QStringLiteral("297");
        xMotivo = QStringLiteral("Rejeição: ") + erro;
    } else if (!respostaInutilizacao.first.isEmpty()) {
        cStat = respostaInutilizacao.first;
        xMotivo = respostaInutilizacao.second;
    } else if (std::any_of(inutilizadas.cbegin(), inutilizadas.cend(), [&](const FaixaInutilizada& f) {
                   return f.cnpj == faixa.cnpj && f.serie == faixa.serie && f.ano == faixa.ano && f.inicio <= faixa.fim
                          && faixa.inicio <= f.fim;
               })) {
        cStat = QStringLiteral("256");
        xMotivo = QStringLiteral("Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ");
    } else {
        cStat = QStringLiteral("102");
        xMotivo = QStringLiteral("Inutilização de número homologado");
        nProt = novoProtocolo(campo("cUF"));
        inutilizadas << faixa;
    }
    QByteArray x = "<retInutNFe xmlns=\"" + QByteArray(kNamespaceNFe) + "\" versao=\"3.10\"><infInut>"
                   + el("tpAmb", campo("tpAmb")) + el("verAplic", QStringLiteral("TESTE-1.0")) + el("cStat", cStat)
                   + el("xMotivo", xMotivo) + el("cUF", campo("cUF")) + el("ano", faixa.ano) + el("CNPJ", faixa.cnpj)
                   + el("mod", campo("mod")) + el("serie", faixa.serie) + el("nNFIni", campo("nNFIni"))
                   + el("nNFFin", campo("nNFFin")) + el("dhRecbto", agoraBrasilia());
    if (!nProt.isEmpty())
        x += el("nProt", nProt);
    return x + "</infInut></retInutNFe>";
}

} // namespace sefaz::teste

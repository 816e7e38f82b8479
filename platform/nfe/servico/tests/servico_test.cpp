/*
 * Runs the client of the NF-e services end to end against a test authority: sending a batch,
 * following its receipt, consulting a key, asking the service status, and the mail, trace and
 * configuration around them. A test prepares a signed NF-e and its batch file, may give the
 * authority a scenario for that key, calls the client and then checks the reply text, the recorded
 * requests and the files written. Later tests replace the authority's answer with raw bytes, to
 * fix how malformed, oversized or hostile replies are refused. Program folder, registry file and
 * certificate store are shared through a temporary directory.
 */
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/cliente.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/rastro.h"
#include "platform/nfe/servico/teste/ambiente_teste.h"
#include "platform/nfe/servico/teste/assinatura_teste.h"
#include "platform/nfe/servico/xml_documento.h"
#include "platform/nfe/tests/alocacoes_libxml.h"
#include "platform/registro/registro.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

using namespace sefaz;
using namespace sefaz::teste;

namespace {

// Paths are set before the environment is built and cleared once it is gone, so the certificates,
// documents and traces of a test stay in its own temporary folder.
class ServicoSefaz : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        arquivos::definirPastaPrograma(pasta.path());
        registro::definirArquivoDoUsuario(pasta.filePath(QStringLiteral("config/registro.json")));
        ambiente = std::make_unique<AmbienteAutoridade>();
    }
    void TearDown() override
    {
        // The environment goes first, while the paths it was built with are still in force.
        ambiente.reset();
        arquivos::definirPastaPrograma({});
        registro::definirArquivoDoUsuario({});
    }

    std::unique_ptr<ClienteSefaz> cliente(ConfiguracaoServico c)
    {
        auto s = std::make_unique<ClienteSefaz>(std::move(c), RepositorioCertificados());
        // The first argument limits the receipt queries of one call: with 3, a batch that answers
        // "in process" twice is resolved during the sending, while one that answers so four times
        // is not.
        s->definirEspera(3, 0);
        return s;
    }
    std::unique_ptr<ClienteSefaz> cliente() { return cliente(ambiente->configuracao()); }

    // The receipt as the transmission takes it: every digit from the 5th character on.
    static QString recibo(const QString& resposta)
    {
        QString r;
        // Index 4 is the fifth character. Digits are joined even when other text stands between
        // them, so a stray number ahead of the receipt would spoil it; left(15) then drops
        // whatever follows.
        for (qsizetype i = 4; i < resposta.size(); ++i)
            if (resposta[i].isDigit())
                r += resposta[i];
        return r.left(15);
    }

    QTemporaryDir pasta;
    std::unique_ptr<AmbienteAutoridade> ambiente;
};

} // namespace

TEST_F(ServicoSefaz, LoteAutorizadoGravaProcNFeValidoEAssinado)
{
    const DadosNFe dados;
    // The preparation comes first: it leaves the signed document and the batch file that the
    // sending reads, and gives the key under which the result is filed.
    const QString chave = ambiente->prepararNFe(dados);
    auto s = cliente();

    const QString envio = s->NFeAutorizacao(ambiente->arquivoLote(dados));
    EXPECT_TRUE(envio.contains(QLatin1String("sucesso"))) << envio.toStdString();
    const QString r = recibo(envio);
    // A receipt of any other length would make the query below meaningless, so the test stops
    // here.
    ASSERT_EQ(r.size(), 15) << envio.toStdString();
    // The sending has already followed this receipt to its end; asking again must give the same
    // final answer.
    EXPECT_EQ(s->NFeRetAutorizacao(r), QStringLiteral("100 - Autorizado o uso da NF-e"));

    const QString proc = localizarProcNFe(chave);
    ASSERT_EQ(proc, pastaProcNFe() + QStringLiteral("/202405/") + chave + QStringLiteral("-procNFe.xml"));
    const QByteArray conteudo = lerArquivo(proc);
    // The bare name is a schema of the NF-e package; the event schemas are in a folder of their
    // own.
    EXPECT_EQ(validarSchema(conteudo, QStringLiteral("procNFe_v3.10.xsd")), QString());
    QString erro;
    EXPECT_TRUE(verificarAssinaturas(conteudo, ambiente->ac().certificadoPem(), &erro)) << erro.toStdString();
    // The signed document is kept byte for byte inside the authorised one.
    EXPECT_TRUE(conteudo.contains(semDeclaracao(lerArquivo(arquivoAssinado(chave)))));
    // With the authorised document on disk, the distribution call answers with its path.
    EXPECT_EQ(s->DistribuicaoNFe(chave), proc);
}

TEST_F(ServicoSefaz, ConsultaAutorizadaTrazDataHoraEProtocoloNasPosicoes)
{
    const DadosNFe dados;
    const QString chave = ambiente->prepararNFe(dados);
    cliente()->NFeAutorizacao(ambiente->arquivoLote(dados));
    // The file left by the sending is removed, so the one read below can come only from the
    // consultation.
    QFile::remove(localizarProcNFe(chave));

    const QString q = cliente()->NfeConsulta(chave);
    ASSERT_TRUE(q.contains(QLatin1String("Autorizado o uso da NF-e"))) << q.toStdString();
    const DocumentoXml proc = DocumentoXml::ler(lerArquivo(localizarProcNFe(chave)));
    ASSERT_TRUE(proc.valido());
    const QString dh = textoDoPrimeiro(proc.raiz(), "dhRecbto");
    // The positions count from 1, as the readers of this text do, while mid() counts from 0; hence
    // the "- 1" in the three lines below.
    const PosicoesConsulta& p = posicoesConsulta;
    // From 2024-05-10T10:00:00-03:00, mid(8, 2), mid(5, 2) and left(4) give 10, 05 and 2024, so
    // the date reads 10/05/2024.
    EXPECT_EQ(q.mid(p.dataInicio - 1, p.dataTamanho), dh.mid(8, 2) + u'/' + dh.mid(5, 2) + u'/' + dh.left(4));
    EXPECT_EQ(q.mid(p.horaInicio - 1, p.horaTamanho), dh.mid(11, 8));
    EXPECT_EQ(q.mid(p.protocoloInicio - 1, p.protocoloTamanho), textoDoPrimeiro(proc.raiz(), "nProt"));
    EXPECT_LE(q.size(), 150); // the invoice row keeps it whole
}

TEST_F(ServicoSefaz, DesfechosDoLoteComoAAutoridadeResponde)
{
    // One row per outcome of a batch: the scenario for the key, a piece of text the reply must
    // hold, whether the reply gives a receipt and whether a procNFe file is left.
    struct Caso {
        const char* nome;
        Cenario cenario;
        const char* marcador;
        bool temRecibo;
        bool procNFe;
    };
    Cenario emProcessamento;
    // Two "in process" answers fit in the three queries of a sending, so the third brings the
    // authorisation and the file is written before the call returns.
    emProcessamento.emProcessamento = 2;
    // A denial leaves a procNFe file although the reply has no "sucesso", because a denied NF-e
    // has a protocol too; a rejected one has neither.
    const Caso casos[] = {
        {"rejeitada", Cenario::rejeitar(QStringLiteral("539"), QStringLiteral("Rejeição: Duplicidade de NF-e")),
         "539 - Rejeição: Duplicidade de NF-e", false, false},
        {"denegada emitente", Cenario::denegar(QStringLiteral("301")), "Denegação", false, true},
        {"denegada destinatário", Cenario::denegar(QStringLiteral("302")), "Denegação", false, true},
        {"em processamento e autorizada", emProcessamento, "sucesso", true, true},
    };
    long numero = 200;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        DadosNFe dados;
        // Numbers 201 to 204 give every row its own key, so the scenarios do not mix.
        dados.numero = ++numero;
        const QString chave = ambiente->prepararNFe(dados);
        // Scenarios are looked up by key, so this comes after the preparation that yields the key
        // and before the sending that uses it.
        ambiente->autoridade().definirCenario(chave, c.cenario);
        const QString envio = cliente()->NFeAutorizacao(ambiente->arquivoLote(dados));
        EXPECT_TRUE(envio.contains(QString::fromUtf8(c.marcador))) << envio.toStdString();
        EXPECT_EQ(envio.contains(QLatin1String("sucesso")), c.temRecibo);
        EXPECT_EQ(!localizarProcNFe(chave).isEmpty(), c.procNFe);
    }
}

TEST_F(ServicoSefaz, LoteAindaEmProcessamentoDevolveORecibo)
{
    DadosNFe dados;
    const QString chave = ambiente->prepararNFe(dados);
    Cenario c;
    // Of the four "in process" answers the sending uses three and returns the receipt. The first
    // query below takes the fourth and gives 105, and the next finds the batch done and gives 100.
    c.emProcessamento = 4; // three of them pass during the sending
    ambiente->autoridade().definirCenario(chave, c);
    const QString envio = cliente()->NFeAutorizacao(ambiente->arquivoLote(dados));
    ASSERT_TRUE(envio.contains(QLatin1String("sucesso")));
    auto s = cliente();
    // One query per call, so that the fourth answer reaches the caller instead of being passed
    // over by a retry.
    s->definirEspera(1, 0);
    EXPECT_EQ(s->NFeRetAutorizacao(recibo(envio)), QStringLiteral("105 - Lote em processamento"));
    EXPECT_EQ(s->NFeRetAutorizacao(recibo(envio)), QStringLiteral("100 - Autorizado o uso da NF-e"));
}

TEST_F(ServicoSefaz, AssinaturaAlteradaERejeitadaPelaAutoridade)
{
    const DadosNFe dados;
    QByteArray assinada = ambiente->nfeAssinada(dados);
    // Changed after the signing, so the digest in the signature no longer matches the content.
    // Were the product name in the example to change, this would replace nothing and the test
    // would fail on an accepted batch.
    assinada.replace("<xProd>Parafuso</xProd>", "<xProd>Porca</xProd>");
    // Written here by hand because the batch must hold the altered document, not the one the
    // environment would prepare.
    gravarArquivo(ambiente->arquivoLote(dados), loteExemplo({assinada}, dados.numero));
    const QString envio = cliente()->NFeAutorizacao(ambiente->arquivoLote(dados));
    EXPECT_TRUE(envio.startsWith(QStringLiteral("297 - Rejeição: Assinatura difere do calculado"))) << envio.toStdString();
}

TEST_F(ServicoSefaz, PedidosSeguemOsSchemasEOCabecalho)
{
    const DadosNFe dados;
    const QString chave = ambiente->prepararNFe(dados);
    auto s = cliente();
    // The inner call sends the batch and already asks for its receipt once; the outer call asks
    // again. That is why consReciNFe appears twice in the list below.
    s->NFeRetAutorizacao(recibo(s->NFeAutorizacao(ambiente->arquivoLote(dados))));
    s->NfeConsulta(chave);
    EXPECT_EQ(s->NfeStatusServico(), QStringLiteral("107 - Serviço em Operação"));

    const QList<PedidoRecebido> pedidos = ambiente->autoridade().pedidos();
    const QStringList schemas = {QStringLiteral("enviNFe_v3.10.xsd"), QStringLiteral("consReciNFe_v3.10.xsd"),
                                 QStringLiteral("consReciNFe_v3.10.xsd"), QStringLiteral("consSitNFe_v3.10.xsd"),
                                 QStringLiteral("consStatServ_v3.10.xsd")};
    // Fatal, because the loop uses one index for both lists and the checks after it read requests
    // 0 and 4.
    ASSERT_EQ(pedidos.size(), schemas.size());
    for (int i = 0; i < pedidos.size(); ++i) {
        SCOPED_TRACE(schemas[i].toStdString());
        EXPECT_EQ(validarSchema(pedidos[i].mensagem, schemas[i]), QString());
        EXPECT_TRUE(pedidos[i].corpo.contains("<nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"));
        // State and data version travel in the SOAP header, outside the message, so the schema
        // check above does not cover them.
        EXPECT_TRUE(pedidos[i].corpo.contains("<cUF>35</cUF><versaoDados>3.10</versaoDados>"));
        // The holder's name shows which client certificate the authority saw with the request.
        EXPECT_EQ(pedidos[i].titular, QStringLiteral("COMERCIAL SÃO PAULO LTDA:11222333000181"));
    }
    EXPECT_EQ(pedidos[0].acao, QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NfeAutorizacao/nfeAutorizacaoLote"));
    EXPECT_EQ(pedidos[4].acao,
              QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2/nfeStatusServicoNF2"));
}

TEST_F(ServicoSefaz, ConsultaDeCanceladaEDeDesconhecida)
{
    const DadosNFe dados;
    // The NF-e was not sent in this test; marking the key is enough for the authority to answer as
    // for a cancelled one.
    ambiente->autoridade().marcarCancelada(dados.chave());
    EXPECT_EQ(cliente()->NfeConsulta(dados.chave()), QStringLiteral("101 - Cancelamento de NF-e homologado"));
    DadosNFe outra;
    outra.numero = 999;
    const QString q = cliente()->NfeConsulta(outra.chave());
    EXPECT_TRUE(q.contains(QStringLiteral("Rejeição"))) << q.toStdString();
    // A consultation that ends in a rejection must not create an authorised document.
    EXPECT_TRUE(localizarProcNFe(outra.chave()).isEmpty());
}

TEST_F(ServicoSefaz, FalhasDeConexaoECertificadoSaoErrosClaros)
{
    // preparar spoils one thing, in the configuration or on disk; trecho is a piece of the
    // expected message, and chegaAAutoridade says whether a request may get as far as the
    // authority.
    struct Caso {
        const char* nome;
        std::function<void(ConfiguracaoServico&)> preparar;
        const char* trecho;
        bool chegaAAutoridade;
    };
    const QString pastaCert = RepositorioCertificados().pasta();
    // The last row deletes the file of trusted authorities from the shared store, and nothing puts
    // it back, so a row added after it would fail for that reason. It is also the row that gets as
    // far as attempting a connection.
    const Caso casos[] = {
        {"sem endereço", [](ConfiguracaoServico& c) { c.enderecoStatus.clear(); }, "não está nos parâmetros", false},
        {"http sem TLS",
         [](ConfiguracaoServico& c) { c.enderecoStatus.replace(QLatin1String("https:"), QLatin1String("http:")); },
         "não é um endereço https", false},
        {"certificado não cadastrado", [](ConfiguracaoServico& c) { c.serieCertificado = QStringLiteral("ABC123"); },
         "não foi encontrado", false},
        {"servidor sem AC confiável",
         [pastaCert](ConfiguracaoServico&) { QFile::remove(pastaCert + QStringLiteral("/autoridades.pem")); },
         "Falha na comunicação", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ConfiguracaoServico cfg = ambiente->configuracao();
        c.preparar(cfg);
        // Counted anew for each row and compared by difference, so the check does not depend on
        // what earlier rows sent.
        const int antes = int(ambiente->autoridade().pedidos().size());
        try {
            cliente(cfg)->NfeStatusServico();
            ADD_FAILURE() << "sem erro";
        } catch (const ErroServico& e) {
            EXPECT_TRUE(e.descricao().contains(QString::fromUtf8(c.trecho))) << e.descricao().toStdString();
        }
        // In the row without a trusted authority the TLS handshake fails, so no HTTP request is
        // recorded there either.
        EXPECT_EQ(ambiente->autoridade().pedidos().size() > antes, c.chegaAAutoridade);
    }
}

TEST_F(ServicoSefaz, CertificadoDeOutraACEVencidoESenhaErradaSaoRecusados)
{
    RepositorioCertificados repositorio;
    const QString pfx = pasta.filePath(QStringLiteral("importar.pfx"));
    ConfiguracaoServico cfg = ambiente->configuracao();

    // The local store takes a certificate from an unknown authority without complaint; it is the
    // server that must refuse it, during the connection.
    AutoridadeCertificadora outra(QStringLiteral("AC Estranha"));
    const CertificadoEmitido estranho = outra.emitirCliente(QStringLiteral("ESTRANHO LTDA"), QStringLiteral("x"));
    gravarArquivo(pfx, estranho.pkcs12);
    repositorio.importar(pfx, QStringLiteral("x"));
    cfg.serieCertificado = estranho.serie;
    EXPECT_THROW(cliente(cfg)->NfeStatusServico(), ErroServico);
    // The refusal is counted on the server's side, perhaps a little after the client has its
    // error, so the test waits for the count instead of reading it at once.
    EXPECT_EQ(ambiente->autoridade().esperarConexoesRecusadas(1), 1);

    const QDateTime agora = QDateTime::currentDateTimeUtc();
    // Validity is judged by whole days, so the end lies two days back: that is past in every time
    // zone. The import accepts the expired file, and the refusal comes when it is used.
    const CertificadoEmitido vencido = ambiente->ac().emitirCliente(QStringLiteral("VENCIDO LTDA"), QStringLiteral("v"),
                                                                    agora.addYears(-2), agora.addDays(-2));
    gravarArquivo(pasta.filePath(QStringLiteral("vencido.pfx")), vencido.pkcs12);
    repositorio.importar(pasta.filePath(QStringLiteral("vencido.pfx")), QStringLiteral("v"));
    cfg.serieCertificado = vencido.serie;
    try {
        cliente(cfg)->NfeStatusServico();
        ADD_FAILURE() << "vencido aceito";
    } catch (const ErroServico& e) {
        EXPECT_TRUE(e.descricao().contains(QLatin1String("venceu em"))) << e.descricao().toStdString();
    }

    // The kept password no longer opens the file: a clear message, no connection.
    const CertificadoEmitido trocado = ambiente->ac().emitirCliente(QStringLiteral("TROCADO LTDA"), QStringLiteral("nova"));
    // Takes the place of the stored copy while the password kept for it is still "v". The serial
    // asked for is that of the new certificate, and the error must tell of the password instead of
    // just saying that the certificate was not found.
    gravarArquivo(repositorio.pasta() + QStringLiteral("/vencido.pfx"), trocado.pkcs12);
    cfg.serieCertificado = trocado.serie;
    try {
        cliente(cfg)->NfeStatusServico();
        ADD_FAILURE() << "senha errada aceita";
    } catch (const ErroServico& e) {
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("A senha do certificado não confere"))) << e.descricao().toStdString();
    }
    // Covers all three certificates: the first was turned away in the handshake, and the other two
    // before any request.
    EXPECT_TRUE(ambiente->autoridade().pedidos().isEmpty());
}

TEST_F(ServicoSefaz, RastroGuardaMensagensSemSegredos)
{
    ConfiguracaoServico cfg = ambiente->configuracao();
    cfg.rastro = true;
    // The proxy and mail passwords are filled in just so that a trace that wrote out the
    // configuration would be caught by the searches below.
    cfg.proxySenha = QStringLiteral("senha-do-proxy");
    cfg.emailSenha = QStringLiteral("senha-do-email");
    cliente(cfg)->NfeStatusServico();
    const QByteArray rastro = lerArquivo(arquivoRastroDoDia());
    // Request and answer must be there first; without this, an empty trace would pass all the
    // checks for absent secrets.
    EXPECT_TRUE(rastro.contains("<consStatServ")) << rastro.constData();
    EXPECT_TRUE(rastro.contains("Serviço em Operação"));
    EXPECT_FALSE(rastro.contains(AmbienteAutoridade::senhaCliente().toUtf8()));
    EXPECT_FALSE(rastro.contains("senha-do-proxy"));
    EXPECT_FALSE(rastro.contains("senha-do-email"));
    // Forty base64 characters stand for the first 30 bytes of the certificate file, short enough
    // to be found even if the text were broken into lines.
    EXPECT_FALSE(rastro.contains(ambiente->cliente().pkcs12.toBase64().left(40)));
}

TEST_F(ServicoSefaz, ConfiguracaoVemDoRegistroESenhasDosSegredos)
{
    registro::Registro r;
    ambiente->gravarRegistro(r);
    // The CNPJ is stored with its punctuation, and the two passwords below are kept under the same
    // spelling, so the reading must find them by it.
    r.gravar(QStringLiteral("nfe"), QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81"));
    r.gravar(QStringLiteral("nfe\\Proxy"), QStringLiteral("Host"), QStringLiteral("proxy.goiânia.br"));
    r.gravar(QStringLiteral("nfe\\eMail"), QStringLiteral("ServidorSMTP"), QStringLiteral("smtp.exemplo.com.br"));
    guardarSenhaEmail(QStringLiteral("11.222.333/0001-81"), QStringLiteral("senha-do-email"));
    guardarSenhaProxy(QStringLiteral("11.222.333/0001-81"), QStringLiteral("senha-do-proxy"));

    const ConfiguracaoServico c = lerConfiguracao(r);
    EXPECT_EQ(c.enderecoStatus, ambiente->autoridade().endereco(Operacao::StatusServico));
    EXPECT_EQ(c.serieCertificado, ambiente->cliente().serie);
    EXPECT_EQ(c.emailSenha, QStringLiteral("senha-do-email"));
    EXPECT_EQ(c.proxySenha, QStringLiteral("senha-do-proxy"));
    // Both test passwords begin with "senha-do", so one search shows that neither was written to
    // the registry file in clear.
    EXPECT_FALSE(lerArquivo(r.arquivo()).contains("senha-do"));
    // The component a job creates reads the same store.
    r.gravar(QStringLiteral("nfe\\Proxy"), QStringLiteral("Host"), QString());
    // Built without arguments, the client reads configuration and certificates by itself, so this
    // covers the path from the stored values to a real request.
    EXPECT_EQ(ClienteSefaz().NfeStatusServico(), QStringLiteral("107 - Serviço em Operação"));
}

TEST_F(ServicoSefaz, EmailSaiPeloEnviadorComOsParametrosDaNFe)
{
    QList<MensagemEmail> enviadas;
    // The sender stands in for the mail server: it records the message and returns empty text for
    // success or the text of the error. It holds a reference to the local list, so it must be
    // removed before the test ends.
    definirEnviadorEmail([&](const MensagemEmail& m) {
        enviadas << m;
        return m.destinatario == QLatin1String("falha@exemplo.com.br") ? QStringLiteral("Servidor recusou") : QString();
    });
    ConfiguracaoServico cfg = ambiente->configuracao();
    cfg.emailServidor = QStringLiteral("smtp.exemplo.com.br");
    cfg.emailPorta = QStringLiteral("587");
    cfg.emailRemetente = QStringLiteral("nfe@exemplo.com.br");
    cfg.emailNomeExibicao = QStringLiteral("Nota Fiscal Eletrônica");
    cfg.emailSenha = QStringLiteral("s");
    auto s = cliente(cfg);
    // The attachments come as one text split at ";". The semicolon at the end must not produce an
    // empty third name, as the check of the list shows.
    EXPECT_EQ(s->EnviaEmail(QStringLiteral("cliente@goiânia.br"), QStringLiteral("Assunto"), QStringLiteral("<p>Olá</p>"),
                            QStringLiteral("/a.xml;/b.pdf;")),
              QStringLiteral("OK"));
    // An error from the sender reaches the caller word for word.
    EXPECT_EQ(s->EnviaEmail(QStringLiteral("falha@exemplo.com.br"), QStringLiteral("A"), QString(), QString()),
              QStringLiteral("Servidor recusou"));
    EXPECT_NE(s->EnviaEmail(QString(), QStringLiteral("A"), QString(), QString()), QStringLiteral("OK"));
    definirEnviadorEmail({});
    // Three calls but two messages: the one without a recipient is refused before the sender is
    // called.
    ASSERT_EQ(enviadas.size(), 2);
    EXPECT_EQ(enviadas[0].anexos, QStringList({QStringLiteral("/a.xml"), QStringLiteral("/b.pdf")}));
    EXPECT_EQ(enviadas[0].remetente, QStringLiteral("nfe@exemplo.com.br"));
    EXPECT_TRUE(enviadas[0].autenticar);
    EXPECT_EQ(enviadas[0].nomeExibicao, QStringLiteral("Nota Fiscal Eletrônica"));
}

namespace {

// The length is counted in bytes, as QByteArray does, so accented UTF-8 text is announced
// correctly.
QByteArray http(const QByteArray& corpo)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: "
           + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
}

// The authority passes the number of bytes already sent: at 0 it gets the whole answer, and after
// that an empty one, which ends it. The answer is captured by value because the function outlives
// this call.
AutoridadeTeste::RespostaCrua umaVez(const QByteArray& resposta)
{
    return [resposta](qsizetype enviados) { return enviados == 0 ? resposta : QByteArray(); };
}

const QByteArray kSoap = "http://www.w3.org/2003/05/soap-envelope";

// The header element is left out when it has no content, and the namespace can be changed to build
// an envelope of another SOAP version.
QByteArray envelope(const QByteArray& corpo, const QByteArray& cabecalho = {}, const QByteArray& soap = kSoap)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + soap + "\">"
           + (cabecalho.isEmpty() ? QByteArray() : "<soap:Header>" + cabecalho + "</soap:Header>") + "<soap:Body>" + corpo
           + "</soap:Body></soap:Envelope>";
}

// Wraps the message as the service does, in an element named after the method and placed in the
// namespace of the service, so a wrong pair of names imitates an answer from another operation.
QByteArray resultado(const char* metodo, const char* servico, const QByteArray& mensagem)
{
    return "<" + QByteArray(metodo) + "Result xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + servico + "\">" + mensagem
           + "</" + metodo + "Result>";
}

// Reason and state stay the same whatever the code, so the tests see how the client judges the
// code itself. Extra attributes are joined straight after versao and must therefore begin with a
// space.
QByteArray status(const QByteArray& cStat, const QByteArray& espaco = kNamespaceNFe, const QByteArray& atributos = {})
{
    const QByteArray mensagem = "<retConsStatServ xmlns=\"" + espaco + "\" versao=\"3.10\"" + atributos
                                + "><tpAmb>2</tpAmb><verAplic>SP_NFE_PL_008i2</verAplic><cStat>" + cStat
                                + "</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF>"
                                  "<dhRecbto>2024-05-10T10:00:00-03:00</dhRecbto></retConsStatServ>";
    return resultado("nfeStatusServicoNF2", "NfeStatusServico2", mensagem);
}

} // namespace

// An answer is the operation's message in the SOAP Body or an error, never a status:
// each wrong shape ends the call with a clear message.
TEST_F(ServicoSefaz, RespostaDeOutraFormaEErroNuncaSituacao)
{
    // The names run from a0 to a39999, all different, since a repeated attribute would already
    // make the XML malformed and hide the limit being tested.
    QByteArray atributos;
    for (int i = 0; i < 40000; ++i)
        atributos += " a" + QByteArray::number(i) + "=\"1\"";
    // The first row is the control: it shows that the helpers build an answer the client takes.
    // The codes 1070, 99 and the empty one fail by their form, while 100 is well formed but does
    // not belong to the status service.
    const struct {
        const char* nome;
        QByteArray corpo;
        const char* erro; // empty: accepted
    } casos[] = {
        {"bem formada", envelope(status("107")), ""},
        {"sem envelope", status("107"), "falta o envelope SOAP 1.2"},
        {"envelope SOAP 1.1", envelope(status("107"), {}, "http://schemas.xmlsoap.org/soap/envelope/"),
         "falta o envelope SOAP 1.2"},
        {"mensagem no Header", envelope({}, status("107")), "o Body não traz um único elemento"},
        {"duas mensagens no Body", envelope(status("107") + status("108")), "o Body não traz um único elemento"},
        {"resultado de outro serviço",
         envelope(resultado("nfeConsultaNF2", "NfeConsulta2", "<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>")),
         "o Body traz nfeConsultaNF2Result no lugar de nfeStatusServicoNF2Result"},
        {"mensagem de outro espaço", envelope(status("107", "http://exemplo.invalid/nfe")),
         "não traz a mensagem retConsStatServ do espaço http://www.portalfiscal.inf.br/nfe"},
        {"código de quatro dígitos", envelope(status("1070")), "o código de situação \"1070\" não é um código válido"},
        {"código de dois dígitos", envelope(status("99")), "o código de situação \"99\" não é um código válido"},
        {"sem código", envelope(status("")), "o código de situação \"\" não é um código válido"},
        {"autorização no status", envelope(status("100")), "o código de situação 100 não é uma resposta deste serviço"},
        {"40.000 atributos", envelope(status("107", kNamespaceNFe, atributos)),
         "um elemento do documento tem mais de 64 atributos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ambiente->autoridade().definirRespostaCrua(umaVez(http(c.corpo)));
        // Counts what libxml allocates during this row. The limit is 100 bytes for each byte of
        // the answer plus 1 MiB: an answer of 1,000 bytes may cost up to 1,148,576.
        const nfeservice::teste::AlocacoesLibxml alocacoes;
        try {
            const QString r = cliente()->NfeStatusServico();
            // Getting here means the answer was accepted, so a row that expects an error fails at
            // this point and shows what was returned.
            EXPECT_STREQ(c.erro, "") << r.toStdString();
            EXPECT_EQ(r, QStringLiteral("107 - Serviço em Operação"));
        } catch (const ErroServico& e) {
            // The reverse check: the well-formed row must not end in an error.
            EXPECT_STRNE(c.erro, "");
            EXPECT_TRUE(e.descricao().contains(QString::fromUtf8(c.erro))) << e.descricao().toStdString();
            EXPECT_TRUE(e.descricao().startsWith(QStringLiteral("A resposta do serviço NfeStatusServico"))) << e.descricao().toStdString();
        }
        // The parser's work stays in proportion to the answer, whatever it holds.
        EXPECT_LT(alocacoes.bytes(), 100 * c.corpo.size() + (1 << 20));
    }
}

// A protocol whose key is no key would name files outside the NF-e folders.
TEST_F(ServicoSefaz, ProtocoloComChaveOuCodigoInvalidoNaoGravaNada)
{
    const DadosNFe dados;
    const QString chave = ambiente->prepararNFe(dados);
    // Puts the same key in the answer and in its protocol, but the given code just in the
    // protocol. The outer code stays 100, so the call gets as far as judging the protocol.
    const auto consulta = [](const QByteArray& chNFe, const QByteArray& cStat) {
        return resultado("nfeConsultaNF2", "NfeConsulta2",
                         "<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><tpAmb>2</tpAmb>"
                         "<verAplic>SP</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF>"
                         "<dhRecbto>2024-05-10T10:00:00-03:00</dhRecbto><chNFe>" + chNFe + "</chNFe>"
                         "<protNFe versao=\"3.10\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + chNFe
                         + "</chNFe><dhRecbto>2024-05-10T10:00:00-03:00</dhRecbto><nProt>135240000000001</nProt>"
                           "<digVal>AAAA</digVal><cStat>" + cStat + "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                           "</infProt></protNFe></retConsSitNFe>");
    };
    // The first key would climb out of the folder if used in a file name, and the second lacks one
    // digit. Code 104 is a valid one for a batch but not for a protocol, and 1000 has too many
    // digits.
    const struct {
        const char* nome;
        QByteArray chNFe, cStat;
        const char* erro;
    } casos[] = {
        {"chave com caminho", "../../../../procNFe-fora", "100", "não é uma chave de NF-e"},
        {"chave curta", chave.left(43).toLatin1(), "100", "não é uma chave de NF-e"},
        {"código de lote no protocolo", chave.toLatin1(), "104", "não é um código de protocolo"},
        {"código fora da faixa", chave.toLatin1(), "1000", "não é um código de protocolo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ambiente->autoridade().definirRespostaCrua(umaVez(http(envelope(consulta(c.chNFe, c.cStat)))));
        try {
            cliente()->NfeConsulta(chave);
            ADD_FAILURE() << "aceita";
        } catch (const ErroServico& e) {
            EXPECT_TRUE(e.descricao().contains(QString::fromUtf8(c.erro))) << e.descricao().toStdString();
        }
    }
    // Checked under the true key that was asked for: a refused answer must leave no document for
    // it either.
    EXPECT_TRUE(localizarProcNFe(chave).isEmpty());
    EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*procNFe-fora*")}, QDir::Files).isEmpty());
    // The same answer with a true key is taken.
    ambiente->autoridade().definirRespostaCrua(umaVez(http(envelope(consulta(chave.toLatin1(), "100")))));
    EXPECT_TRUE(cliente()->NfeConsulta(chave).contains(QLatin1String("Autorizado o uso da NF-e")));
    // The control for the refusals: with a good key and code the same answer does write the file,
    // so its absence above was due to the values.
    EXPECT_FALSE(localizarProcNFe(chave).isEmpty());
}

// An answer of 1,000 MiB, announced or not, is cut at the bound: the memory stays
// small, nothing of it goes to the trace, and the call says why it failed.
TEST_F(ServicoSefaz, RespostaGrandeDemaisERecusadaSemIrParaORastro)
{
    // 1000 shifted left by 20 bits is 1,048,576,000 bytes. The answer is produced in pieces of 64
    // KiB, so the test itself does not hold it in memory.
    constexpr qsizetype total = qsizetype(1000) << 20;
    const QByteArray pedaco(64 * 1024, 'x');
    const struct {
        const char* nome;
        bool anunciada;
    } casos[] = {{"com Content-Length", true}, {"sem Content-Length", false}};
    ConfiguracaoServico cfg = ambiente->configuracao();
    cfg.rastro = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The text ends by opening an XML comment, so the endless "x" that follows is acceptable
        // content, and it is the size, not a syntax error, that must stop the reading.
        const QByteArray cabecalho = "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml; charset=utf-8\r\n"
                                     + (c.anunciada ? "Content-Length: " + QByteArray::number(total) + "\r\n" : QByteArray())
                                     + "Connection: close\r\n\r\n<soap:Envelope xmlns:soap=\"" + kSoap + "\"><!--";
        // Shared and atomic, because the authority calls the function while this thread waits for
        // the client, and may still hold it when the row ends.
        auto maisEnviado = std::make_shared<std::atomic<qsizetype>>(0);
        ambiente->autoridade().definirRespostaCrua([=](qsizetype enviados) {
            *maisEnviado = std::max<qsizetype>(*maisEnviado, enviados);
            // The header goes first, then pieces until the total is reached; an empty answer ends
            // the sending.
            return enviados == 0 ? cabecalho : enviados < total ? pedaco : QByteArray();
        });
        try {
            cliente(cfg)->NfeStatusServico();
            ADD_FAILURE() << "aceita";
        } catch (const ErroServico& e) {
            // The limit is the same with and without Content-Length, so the client cannot rely on
            // the announced size alone.
            EXPECT_EQ(e.descricao(), QStringLiteral("A resposta de 127.0.0.1 passa de 4 MB e foi recusada."));
        }
        // The client stops reading at the bound: what went out is the bound and the sockets' buffers.
        EXPECT_LT(*maisEnviado, qsizetype(64) << 20);
    }
    const QByteArray rastro = lerArquivo(arquivoRastroDoDia());
    EXPECT_LT(rastro.size(), 16 * 1024);
    // Each of the two calls leaves its reason in the trace, so the failure can be followed up
    // although the content was not kept.
    EXPECT_EQ(rastro.count("passa de 4 MB e foi recusada"), 2);
}

// The day's trace stops at its bound: one line for the call that no longer fits,
// nothing once it is full.
TEST_F(ServicoSefaz, RastroDoDiaParaNoLimite)
{
    ConfiguracaoServico cfg = ambiente->configuracao();
    cfg.rastro = true;
    const QString arquivo = arquivoRastroDoDia();
    // No call has written a trace yet, so its folder may not exist.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Growing the file sets its size without writing 32 MB. The 1,000 bytes left are too few
        // for a whole call but enough for the line that says it was not recorded.
        ASSERT_TRUE(f.resize(kLimiteRastroDoDia - 1000));
    }
    // A trace with no room must not affect the service: the call answers as usual.
    EXPECT_EQ(cliente(cfg)->NfeStatusServico(), QStringLiteral("107 - Serviço em Operação"));
    const qint64 depois = QFileInfo(arquivo).size();
    EXPECT_GT(depois, kLimiteRastroDoDia - 1000);
    EXPECT_LT(depois, kLimiteRastroDoDia);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Starts at the old end of the file, so just what the call added is read.
    f.seek(kLimiteRastroDoDia - 1000);
    const QByteArray linha = f.readAll();
    EXPECT_TRUE(linha.startsWith("=== ")) << linha.constData();
    EXPECT_TRUE(linha.endsWith("NfeStatusServico " + ambiente->autoridade().endereco(Operacao::StatusServico).toUtf8()
                               + ": não registrada, o rastro do dia chegou a 32 MB\r\n"))
        << linha.constData();
    f.close();
    // Brings the file to exactly the limit, where not even the short line may be added, as the
    // unchanged size below confirms.
    ASSERT_TRUE(f.resize(kLimiteRastroDoDia));
    cliente(cfg)->NfeStatusServico();
    EXPECT_EQ(QFileInfo(arquivo).size(), kLimiteRastroDoDia);
}

TEST(XmlDeFora, SemDtdNemEntidades)
{
    // The entity b would expand to just 12 letters, so the refusal must come from the DTD being
    // there and not from the size of the expansion.
    const QByteArray bomba = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                             "<retConsStatServ><cStat>&b;</cStat></retConsStatServ>";
    const DocumentoXml d = DocumentoXml::ler(bomba);
    EXPECT_FALSE(d.valido());
    EXPECT_TRUE(d.erro().contains(QLatin1String("DTD")));
    // A DTD that is merely referred to is refused as well; the host ends in .invalid, a name
    // reserved so that it does not resolve.
    const DocumentoXml externo = DocumentoXml::ler(
        "<!DOCTYPE r SYSTEM \"http://exemplo.invalid/r.dtd\"><r/>");
    EXPECT_FALSE(externo.valido());
    // Plain malformed XML, with a tag left open, is reported through valido() too and not by an
    // exception.
    EXPECT_FALSE(DocumentoXml::ler("<r><a></r>").valido());
    QByteArray atributos = "<r";
    for (int i = 0; i < 40000; ++i)
        atributos += " a" + QByteArray::number(i) + "=\"1\"";
    // The limit is in the reader itself, so it holds for a document from any source and not just
    // for answers of the services.
    const DocumentoXml muitos = DocumentoXml::ler(atributos + "/>");
    EXPECT_FALSE(muitos.valido());
    EXPECT_EQ(muitos.erro(), QStringLiteral("XML recusado: um elemento do documento tem mais de 64 atributos."));
    // The control: a small document with accents and no declaration is read as UTF-8 and accepted.
    EXPECT_TRUE(DocumentoXml::ler("<r>São Paulo</r>").valido());
}

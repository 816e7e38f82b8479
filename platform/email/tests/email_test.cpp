// Sending through the tests' own SMTP sink: headers, UTF-8 HTML, attachments, TLS
// both ways with the server's certificate verified, and credentials only on request.
#include "platform/email/email.h"
#include "platform/email/tests/sorvedouro_smtp.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using email::teste::certificadoServidor;
using email::teste::ModoTls;
using email::teste::SorvedouroSmtp;

email::Servidor servidorDe(const SorvedouroSmtp& s, bool tls = false)
{
    email::Servidor v;
    v.endereco = QStringLiteral("127.0.0.1");
    v.porta = s.porta();
    v.tls = tls;
    v.tempoConexaoSegundos = 10;
    if (tls) v.arquivoAutoridades = certificadoServidor().certificado;
    return v;
}

// A message that passes each check of enviar, so a test that changes one field knows which one
// caused a refusal. Subject and body hold accents, and the body a dash outside Latin-1, to prove
// the encodings.
email::Mensagem mensagemSimples()
{
    email::Mensagem m;
    m.de = QStringLiteral("nfe@empresa.com.br");
    m.para = {QStringLiteral("cliente@goiania.com.br")};
    m.assunto = QStringLiteral("Nota Fiscal Eletrônica de São Paulo");
    m.html = QStringLiteral("<p>Olá, Goiânia – nº 1</p>");
    return m;
}

// A header that is missing gives an empty text, not an error, so comparing with a non-empty value
// also proves that the header arrived.
QString cabecalho(const QJsonObject& msg, const char* nome)
{
    return msg.value(QStringLiteral("cabecalhos")).toObject().value(QLatin1String(nome)).toString();
}

// Sends one message with each optional header filled and one attachment, then compares what the
// sink recorded with what was given.
TEST(Email, CabecalhosCorpoEAnexosChegam)
{
    SorvedouroSmtp sorvedouro;
    ASSERT_TRUE(sorvedouro.ativo());
    QTemporaryDir pasta;
    const QString xml = pasta.filePath(QStringLiteral("NFe1.xml"));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe>São Paulo</NFe>");
    f.close();
    email::Mensagem m = mensagemSimples();
    // Sender, Cc and Reply-To are left out when empty, so they are filled here to be seen at the
    // other end.
    m.remetente = m.de;
    m.copia = {m.de};
    m.responderPara = m.de;
    m.anexos = {xml};
    const email::Resultado r = email::enviar(servidorDe(sorvedouro), m);
    ASSERT_TRUE(r.enviado) << r.erro.toStdString();

    // Kept in a variable because each call reads the sink's file again, and msg below refers into
    // this list.
    const auto msgs = sorvedouro.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    const QJsonObject& msg = msgs[0];
    EXPECT_EQ(msg.value(QStringLiteral("mail_from")).toString(), QStringLiteral("nfe@empresa.com.br"));
    // The envelope lists the To addresses first and the Cc ones after, in the order enviar joins
    // them.
    EXPECT_EQ(msg.value(QStringLiteral("rcpt_tos")).toArray().toVariantList(),
              (QVariantList{QStringLiteral("cliente@goiania.com.br"), QStringLiteral("nfe@empresa.com.br")}));
    EXPECT_EQ(cabecalho(msg, "From"), QStringLiteral("nfe@empresa.com.br"));
    EXPECT_EQ(cabecalho(msg, "Sender"), QStringLiteral("nfe@empresa.com.br"));
    EXPECT_EQ(cabecalho(msg, "Cc"), QStringLiteral("nfe@empresa.com.br"));
    EXPECT_EQ(cabecalho(msg, "Reply-To"), QStringLiteral("nfe@empresa.com.br"));
    EXPECT_EQ(cabecalho(msg, "To"), QStringLiteral("cliente@goiania.com.br"));
    EXPECT_EQ(cabecalho(msg, "Subject"), QStringLiteral("Nota Fiscal Eletrônica de São Paulo"));
    EXPECT_FALSE(cabecalho(msg, "Date").isEmpty());
    const QJsonArray partes = msg.value(QStringLiteral("partes")).toArray();
    // The HTML body is added first and the attachments after it, so part 0 is the text and part 1
    // the file.
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[0].toObject().value(QStringLiteral("tipo")).toString(), QStringLiteral("text/html"));
    EXPECT_EQ(partes[0].toObject().value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(QString::fromUtf8(SorvedouroSmtp::conteudo(partes[0].toObject())), m.html);
    EXPECT_EQ(partes[1].toObject().value(QStringLiteral("arquivo")).toString(), QStringLiteral("NFe1.xml"));
    EXPECT_EQ(SorvedouroSmtp::conteudo(partes[1].toObject()), QByteArray("<NFe>São Paulo</NFe>"));
    // No login was asked for: none was sent.
    EXPECT_TRUE(msg.value(QStringLiteral("login")).isNull());
}

// Each case spoils one field of a good message and expects a refusal with a reason. Only the
// presence of the reason is checked, not its words, so a case also passes when another check
// refuses it first.
TEST(Email, QuebraDeLinhaEmEnderecoOuAssuntoEhRecusada)
{
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*alterar)(email::Mensagem&);
    };
    const Caso casos[] = {
        {"destinatário", [](email::Mensagem& m) { m.para = {QStringLiteral("a@b.com\r\nBcc: x@y.com")}; }},
        {"cópia", [](email::Mensagem& m) { m.copia = {QStringLiteral("a@b.com\n")}; }},
        {"responder para", [](email::Mensagem& m) { m.responderPara = QStringLiteral("a@b.com\rX: y"); }},
        {"assunto", [](email::Mensagem& m) { m.assunto = QStringLiteral("Oi\r\nBcc: x@y.com"); }},
        {"sem destinatário", [](email::Mensagem& m) { m.para.clear(); }},
        {"parâmetro SMTP após \">\" no destinatário", [](email::Mensagem& m) { m.para = {QStringLiteral("a@b.com> NOTIFY=SUCCESS")}; }},
        {"parâmetro SMTP no remetente", [](email::Mensagem& m) { m.de = QStringLiteral("nfe@empresa.com.br SIZE=1"); }},
        {"envelope dentro do endereço", [](email::Mensagem& m) { m.copia = {QStringLiteral("<a@b.com>")}; }},
        {"dois endereços num só", [](email::Mensagem& m) { m.para = {QStringLiteral("a@b.com,c@d.com")}; }},
        {"sem arroba", [](email::Mensagem& m) { m.responderPara = QStringLiteral("empresa.com.br"); }},
        {"anexo que não existe", [](email::Mensagem& m) { m.anexos = {QStringLiteral("/nao/existe.pdf")}; }},
    };
    // One sink serves all the cases: the check after the loop fails if even one of the messages
    // got through.
    SorvedouroSmtp sorvedouro;
    ASSERT_TRUE(sorvedouro.ativo());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        email::Mensagem m = mensagemSimples();
        c.alterar(m);
        const email::Resultado r = email::enviar(servidorDe(sorvedouro), m);
        EXPECT_FALSE(r.enviado);
        EXPECT_FALSE(r.erro.isEmpty());
    }
    EXPECT_TRUE(sorvedouro.mensagens().isEmpty());
}

// Covers STARTTLS, chosen because the sink's port is not the implicit TLS one, first with a login
// and then without. Each block has its own sink, so the counts start from zero.
TEST(Email, TlsPorStartTlsOuImplicitoConformeAPorta)
{
    {
        SorvedouroSmtp sorvedouro(ModoTls::StartTls, true);
        ASSERT_TRUE(sorvedouro.ativo());
        email::Servidor s = servidorDe(sorvedouro, true);
        s.autenticar = true;
        s.usuario = QStringLiteral("usuario");
        s.senha = QStringLiteral("segredo");
        const email::Resultado r = email::enviar(s, mensagemSimples());
        ASSERT_TRUE(r.enviado) << r.erro.toStdString();
        const auto msgs = sorvedouro.mensagens();
        ASSERT_EQ(msgs.size(), 1);
        EXPECT_TRUE(msgs[0].value(QStringLiteral("tls")).toBool());
        EXPECT_EQ(msgs[0].value(QStringLiteral("login")).toString(), QStringLiteral("usuario"));
        EXPECT_EQ(msgs[0].value(QStringLiteral("senha")).toString(), QStringLiteral("segredo"));
    }
    {
        // Authentication off: the account is not handed to the server even when filled.
        SorvedouroSmtp sorvedouro(ModoTls::StartTls, true);
        // autenticar keeps its default, false; user and password are filled to show that the flag
        // alone decides.
        email::Servidor s = servidorDe(sorvedouro, true);
        s.usuario = QStringLiteral("usuario");
        s.senha = QStringLiteral("segredo");
        ASSERT_TRUE(email::enviar(s, mensagemSimples()).enviado);
        ASSERT_EQ(sorvedouro.mensagens().size(), 1);
        EXPECT_TRUE(sorvedouro.mensagens()[0].value(QStringLiteral("login")).isNull());
    }
}

// The implicit TLS port (465 unless set) speaks TLS from the first byte; the sink
// listens on a free port named as that port, with no root needed.
TEST(Email, TlsImplicitoNaPortaDoTlsImplicito)
{
    EXPECT_EQ(email::Servidor().portaTlsImplicito, 465);
    SorvedouroSmtp sorvedouro(ModoTls::Implicito, true);
    ASSERT_TRUE(sorvedouro.ativo());
    email::Servidor s = servidorDe(sorvedouro, true);
    s.portaTlsImplicito = sorvedouro.porta();
    s.autenticar = true;
    s.usuario = QStringLiteral("usuario");
    s.senha = QStringLiteral("segredo");
    const email::Resultado r = email::enviar(s, mensagemSimples());
    ASSERT_TRUE(r.enviado) << r.erro.toStdString();
    ASSERT_EQ(sorvedouro.mensagens().size(), 1);
    EXPECT_TRUE(sorvedouro.mensagens()[0].value(QStringLiteral("tls")).toBool());
    EXPECT_EQ(sorvedouro.mensagens()[0].value(QStringLiteral("login")).toString(), QStringLiteral("usuario"));
}

// With TLS off the password would cross the network in clear: refused before any
// connection, saying why.
TEST(Email, AutenticacaoSemTlsEhRecusada)
{
    SorvedouroSmtp sorvedouro(ModoTls::Nenhum, true);
    ASSERT_TRUE(sorvedouro.ativo());
    // TLS off together with a login is the refused pair; either one alone is accepted by enviar's
    // own checks.
    email::Servidor s = servidorDe(sorvedouro, false);
    s.autenticar = true;
    s.usuario = QStringLiteral("usuario");
    s.senha = QStringLiteral("segredo");
    const email::Resultado r = email::enviar(s, mensagemSimples());
    EXPECT_FALSE(r.enviado);
    // The whole sentence is compared, so a change of wording in enviar must be made here too.
    EXPECT_EQ(r.erro, QStringLiteral("A autenticação no servidor SMTP pede uma conexão segura: sem TLS a senha iria aberta "
                                     "pela rede. Ative o SSL/TLS ou desligue a autenticação."));
    EXPECT_TRUE(sorvedouro.mensagens().isEmpty());
}

// A line break in a file name would write headers into the attachment's part.
TEST(Email, AnexoComQuebraDeLinhaNoNomeEhRecusado)
{
    SorvedouroSmtp sorvedouro;
    ASSERT_TRUE(sorvedouro.ativo());
    QTemporaryDir pasta;
    // The name holds one CR LF after "NFe1.xml" and two in a row after "sim". The file is really
    // created, since enviar looks for the file before it looks at the name; this needs a file
    // system that accepts control characters in names.
    const QString nome = QStringLiteral("NFe1.xml\r\nX-Injetado: sim\r\n\r\nfalso.xml");
    QFile f(pasta.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe/>");
    f.close();
    email::Mensagem m = mensagemSimples();
    m.anexos = {f.fileName()};
    const email::Resultado r = email::enviar(servidorDe(sorvedouro), m);
    EXPECT_FALSE(r.enviado);
    // Each control character becomes one "?": CR LF gives two and the double break four. "\?" is
    // an ordinary question mark, written so that no pair can be read as a trigraph.
    EXPECT_EQ(r.erro, QStringLiteral("Nome de anexo inválido: quebra de linha ou caractere de controle no nome de "
                                     "NFe1.xml\?\?X-Injetado: sim\?\?\?\?falso.xml"));
    EXPECT_TRUE(sorvedouro.mensagens().isEmpty());
}

// A subject of 5,000 characters goes encoded and folded, so that no line passes the
// server's limit (the sink refuses lines over 1,000 bytes), and arrives whole.
TEST(Email, AssuntoLongoDobradoChegaInteiro)
{
    SorvedouroSmtp sorvedouro;
    ASSERT_TRUE(sorvedouro.ativo());
    // 49 characters repeated 100 times give 4,900, so left(5000) keeps them all, with the blank at
    // the end, which must survive as well.
    const QString acentuado = QStringLiteral("Nota Fiscal Eletrônica de São Paulo para Goiânia ").repeated(100).left(5000);
    // 12 characters repeated 420 times give 5,040, cut to 5,000. It is pure ASCII, encoded only
    // for its length: at 45 bytes a piece it takes 112 encoded words, the last with 5 bytes.
    const QString simples = QStringLiteral("NF-e 000123 ").repeated(420).left(5000);
    // The third subject is short and ASCII (7 + 2 + 11 = 20 characters), so it takes the path that
    // sends the text as it is.
    for (const QString& assunto : {acentuado, simples, QStringLiteral("NF-e 000123")}) {
        email::Mensagem m = mensagemSimples();
        m.assunto = assunto;
        const email::Resultado r = email::enviar(servidorDe(sorvedouro), m);
        ASSERT_TRUE(r.enviado) << r.erro.toStdString();
    }
    const auto msgs = sorvedouro.mensagens();
    ASSERT_EQ(msgs.size(), 3);
    EXPECT_EQ(cabecalho(msgs[0], "Subject"), acentuado);
    EXPECT_EQ(cabecalho(msgs[1], "Subject"), simples);
    EXPECT_EQ(cabecalho(msgs[2], "Subject"), QStringLiteral("NF-e 000123"));
}

// The connection is made here, unlike in the refusals above: the failure comes from libcurl during
// the TLS handshake, before sender, recipients or content are sent.
TEST(Email, CertificadoDoServidorNaoConfiavelRecusaOEnvio)
{
    SorvedouroSmtp sorvedouro(ModoTls::StartTls);
    ASSERT_TRUE(sorvedouro.ativo());
    email::Servidor s = servidorDe(sorvedouro, true);
    s.arquivoAutoridades.clear(); // the system's authorities do not know the test certificate
    const email::Resultado r = email::enviar(s, mensagemSimples());
    EXPECT_FALSE(r.enviado);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_TRUE(sorvedouro.mensagens().isEmpty());
}

// Nothing here is refused by enviar's own checks, so the failure must come from the exchange with
// the server, which is left without the STARTTLS it demands.
TEST(Email, SemTlsOServidorQueExigeStartTlsNaoRecebe)
{
    SorvedouroSmtp sorvedouro(ModoTls::StartTls);
    const email::Resultado r = email::enviar(servidorDe(sorvedouro, false), mensagemSimples());
    EXPECT_FALSE(r.enviado);
    EXPECT_TRUE(sorvedouro.mensagens().isEmpty());
}

TEST(Email, SeparacaoDeEnderecos)
{
    // Mixes both separators, blanks around the addresses and empty pieces at the end; the three
    // addresses come out in their order and the empty pieces are dropped.
    EXPECT_EQ(email::separarEnderecos(QStringLiteral(" a@b.com; c@d.com ,e@f.com;; ")),
              (QStringList{QStringLiteral("a@b.com"), QStringLiteral("c@d.com"), QStringLiteral("e@f.com")}));
    EXPECT_TRUE(email::separarEnderecos(QString()).isEmpty());
}

} // namespace

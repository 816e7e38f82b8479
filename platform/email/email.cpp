/*
 * Sends one HTML message with attachments over SMTP through libcurl. enviar makes its own checks
 * first and answers a refusal with the reason, so a bad address, subject or attachment opens no
 * connection. It then fills a Curl holder with the URL, options, envelope, headers and MIME parts,
 * and hands everything over in one blocking curl_easy_perform. The holder frees the handle and its
 * lists on whichever way enviar returns. The helpers before it check text, encode the subject and
 * format the date.
 */
#include "platform/email/email.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace email {

namespace {

bool temQuebra(const QString& s) { return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')); }

// Text that is plain ASCII and fits one header line goes as it is; any other is
// RFC 2047 encoded words in pieces that keep each character whole, one per folded
// line, so that no line passes the limit a server enforces.
QByteArray cabecalhoTexto(const QString& texto, qsizetype tamanhoNome)
{
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    // For "Subject" the name takes 7 characters and ": " takes 2, so plain ASCII of up to 69 goes
    // as it is; from 70 on it is encoded too, since only the encoded form is folded.
    if (ascii && tamanhoNome + 2 + texto.size() <= 78) return texto.toLatin1();
    QByteArray saida;
    QString pedaco;
    // Ends the current piece as one encoded word. The space after CR LF marks a continuation line:
    // without it the next word would read as a new header. Decoders drop the break between two
    // encoded words, so the text joins up again.
    auto fechar = [&] {
        if (pedaco.isEmpty()) return;
        if (!saida.isEmpty()) saida += "\r\n ";
        saida += "=?UTF-8?B?" + pedaco.toUtf8().toBase64() + "?=";
        pedaco.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QString caractere(texto[i]);
        // A character outside the basic plane is two QChars; split between pieces, neither half
        // would convert to valid UTF-8.
        if (texto[i].isHighSurrogate() && i + 1 < texto.size()) caractere += texto[++i];
        // The limit counts UTF-8 bytes, not characters: 45 bytes make 60 of Base64, and with the
        // 12 of "=?UTF-8?B?" and "?=" the word has 72, under the 75 that RFC 2047 allows.
        if ((pedaco + caractere).toUtf8().size() > 45) fechar();
        pedaco += caractere;
    }
    fechar();
    return saida;
}

QByteArray dataRfc2822()
{
    // The offset is written by hand as sign, hours and minutes: -180 minutes gives "-0300", -210
    // gives "-0330". The C locale keeps day and month names in English, as the standard demands,
    // whatever the user's language.
    const QDateTime agora = QDateTime::currentDateTime();
    const int minutos = agora.offsetFromUtc() / 60;
    const QString zona = QStringLiteral("%1%2%3")
                             .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(minutos) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(minutos) % 60, 2, 10, QLatin1Char('0'));
    return (QLocale::c().toString(agora, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + zona).toLatin1();
}

// Owns what libcurl only borrows: the option calls keep pointers to the lists and the MIME tree,
// so these must live until the transfer ends. The free functions accept null, so a holder filled
// halfway is released as well. It must not be copied, or both copies would free the same handle.
struct Curl {
    CURL* h = curl_easy_init();
    curl_slist* destinatarios = nullptr;
    curl_slist* cabecalhos = nullptr;
    curl_mime* corpo = nullptr;
    ~Curl()
    {
        curl_slist_free_all(destinatarios);
        curl_slist_free_all(cabecalhos);
        curl_mime_free(corpo);
        curl_easy_cleanup(h);
    }
};

void adicionarCabecalho(curl_slist*& lista, const char* nome, const QByteArray& valor)
{
    // curl_slist_append copies the text, so the temporary may go; it returns the list's head,
    // which must be stored back.
    lista = curl_slist_append(lista, (QByteArray(nome) + ": " + valor).constData());
}

QByteArray juntar(const QStringList& enderecos) { return enderecos.join(QStringLiteral(", ")).toUtf8(); }

Resultado recusa(const QString& motivo) { return {false, motivo}; }

bool temControle(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 32 || c.unicode() == 127) return true;
    return false;
}

// The text with each control character shown as "?".
QString visivel(QString s)
{
    for (QChar& c : s)
        if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char('?');
    return s;
}

// One plain address, local@domínio: anything that would close the envelope's
// "<...>" or add SMTP parameters after it ("a@b.com> NOTIFY=...") is no address.
bool enderecoSimples(const QString& e)
{
    static const QString proibidos = QStringLiteral("<>()[]\\,;:\"");
    if (e.count(QLatin1Char('@')) != 1 || e.startsWith(QLatin1Char('@')) || e.endsWith(QLatin1Char('@'))) return false;
    for (QChar c : e)
        if (c.isSpace() || c.unicode() < 32 || c.unicode() == 127 || proibidos.contains(c)) return false;
    return true;
}

} // namespace

QStringList separarEnderecos(const QString& texto)
{
    QStringList r;
    for (QString e : QString(texto).replace(QLatin1Char(','), QLatin1Char(';')).split(QLatin1Char(';'))) {
        e = e.trimmed();
        if (!e.isEmpty()) r << e;
    }
    return r;
}

Resultado enviar(const Servidor& servidor, const Mensagem& m)
{
    QStringList todos = m.para + m.copia + m.copiaOculta;
    if (m.de.trimmed().isEmpty()) return recusa(QStringLiteral("Remetente não informado"));
    if (m.para.isEmpty()) return recusa(QStringLiteral("Destinatário não informado"));
    // Tests the sender untrimmed: trimming would remove a line break at its end and hide it from
    // this check. The loop below takes the trimmed sender, so blanks around it are accepted, and
    // skips empty texts because Sender and Reply-To are optional.
    for (const QString& e : todos + QStringList{m.de, m.remetente, m.responderPara})
        if (temQuebra(e)) return recusa(QStringLiteral("Endereço de e-mail inválido: quebra de linha no endereço"));
    for (const QString& e : todos + QStringList{m.de.trimmed(), m.remetente, m.responderPara})
        if (!e.isEmpty() && !enderecoSimples(e)) return recusa(QStringLiteral("Endereço de e-mail inválido: ") + e);
    if (temQuebra(m.assunto)) return recusa(QStringLiteral("Assunto inválido: quebra de linha no assunto"));
    for (const QString& a : m.anexos) {
        if (!QFileInfo(a).isFile()) return recusa(QStringLiteral("Anexo não encontrado: ") + a);
        // The name goes into the part's own headers.
        if (temControle(QFileInfo(a).fileName()))
            return recusa(QStringLiteral("Nome de anexo inválido: quebra de linha ou caractere de controle no nome de ")
                          + visivel(QFileInfo(a).fileName()));
    }
    if (servidor.endereco.trimmed().isEmpty()) return recusa(QStringLiteral("Servidor SMTP não informado"));
    if (servidor.autenticar && !servidor.tls)
        return recusa(QStringLiteral("A autenticação no servidor SMTP pede uma conexão segura: sem TLS a senha iria "
                                     "aberta pela rede. Ative o SSL/TLS ou desligue a autenticação."));

    // The global start must run once before any handle is made; call_once also holds when two
    // threads send their first message together.
    static std::once_flag inicio;
    std::call_once(inicio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Curl c;
    if (!c.h) return recusa(QStringLiteral("Não foi possível iniciar o envio"));

    const bool implicito = servidor.tls && servidor.porta == servidor.portaTlsImplicito;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicito ? QStringLiteral("smtps") : QStringLiteral("smtp"), servidor.endereco.trimmed())
                               .arg(servidor.porta)
                               .toUtf8();
    curl_easy_setopt(c.h, CURLOPT_URL, url.constData());
    // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, instead of going
    // on in clear. The cast matters: the function is variadic and reads a long.
    curl_easy_setopt(c.h, CURLOPT_USE_SSL, long(servidor.tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.h, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray autoridades = servidor.arquivoAutoridades.toUtf8();
    if (!autoridades.isEmpty()) curl_easy_setopt(c.h, CURLOPT_CAINFO, autoridades.constData());
    const QByteArray usuario = servidor.usuario.toUtf8();
    const QByteArray senha = servidor.senha.toUtf8();
    if (servidor.autenticar) {
        curl_easy_setopt(c.h, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c.h, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(c.h, CURLOPT_CONNECTTIMEOUT, long(servidor.tempoConexaoSegundos));
    // Limits the whole transfer, connection included, to ten minutes, so a stalled server cannot
    // hold the caller for good.
    curl_easy_setopt(c.h, CURLOPT_TIMEOUT, 600L);
    curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);

    const QByteArray de = m.de.trimmed().toUtf8();
    curl_easy_setopt(c.h, CURLOPT_MAIL_FROM, ("<" + de + ">").constData());
    // The envelope takes To, Cc and blind copies alike; the headers below leave the blind copies
    // out, which is what hides them.
    for (const QString& e : todos) c.destinatarios = curl_slist_append(c.destinatarios, ("<" + e.toUtf8() + ">").constData());
    curl_easy_setopt(c.h, CURLOPT_MAIL_RCPT, c.destinatarios);

    adicionarCabecalho(c.cabecalhos, "Date", dataRfc2822());
    adicionarCabecalho(c.cabecalhos, "From", de);
    if (!m.remetente.isEmpty()) adicionarCabecalho(c.cabecalhos, "Sender", m.remetente.toUtf8());
    adicionarCabecalho(c.cabecalhos, "To", juntar(m.para));
    if (!m.copia.isEmpty()) adicionarCabecalho(c.cabecalhos, "Cc", juntar(m.copia));
    if (!m.responderPara.isEmpty()) adicionarCabecalho(c.cabecalhos, "Reply-To", m.responderPara.toUtf8());
    adicionarCabecalho(c.cabecalhos, "Subject", cabecalhoTexto(m.assunto, 7));
    adicionarCabecalho(c.cabecalhos, "MIME-Version", "1.0");
    curl_easy_setopt(c.h, CURLOPT_HTTPHEADER, c.cabecalhos);

    c.corpo = curl_mime_init(c.h);
    curl_mimepart* texto = curl_mime_addpart(c.corpo);
    const QByteArray html = m.html.toUtf8();
    curl_mime_data(texto, html.constData(), size_t(html.size()));
    curl_mime_type(texto, "text/html; charset=utf-8");
    curl_mime_encoder(texto, "quoted-printable");
    for (const QString& a : m.anexos) {
        curl_mimepart* p = curl_mime_addpart(c.corpo);
        curl_mime_filedata(p, QFileInfo(a).absoluteFilePath().toUtf8().constData());
        // Must follow curl_mime_filedata, which sets a file name of its own from the path.
        curl_mime_filename(p, QFileInfo(a).fileName().toUtf8().constData());
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(c.h, CURLOPT_MIMEPOST, c.corpo);

    char detalhe[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, detalhe);
    const CURLcode r = curl_easy_perform(c.h);
    if (r != CURLE_OK) {
        QString erro = QString::fromUtf8(curl_easy_strerror(r));
        // libcurl fills the buffer only when it has more to say than the general text of the code.
        if (detalhe[0]) erro += QStringLiteral(": ") + QString::fromUtf8(detalhe).trimmed();
        return recusa(erro);
    }
    return {true, {}};
}

} // namespace email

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

// An RFC 2047 encoded word for text that is not plain ASCII, in pieces that keep
// each character whole.
QByteArray cabecalhoTexto(const QString& texto)
{
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    if (ascii) return texto.toLatin1();
    QByteArray saida;
    QString pedaco;
    auto fechar = [&] {
        if (pedaco.isEmpty()) return;
        if (!saida.isEmpty()) saida += ' ';
        saida += "=?UTF-8?B?" + pedaco.toUtf8().toBase64() + "?=";
        pedaco.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QString caractere(texto[i]);
        if (texto[i].isHighSurrogate() && i + 1 < texto.size()) caractere += texto[++i];
        if ((pedaco + caractere).toUtf8().size() > 45) fechar();
        pedaco += caractere;
    }
    fechar();
    return saida;
}

QByteArray dataRfc2822()
{
    const QDateTime agora = QDateTime::currentDateTime();
    const int minutos = agora.offsetFromUtc() / 60;
    const QString zona = QStringLiteral("%1%2%3")
                             .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(minutos) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(minutos) % 60, 2, 10, QLatin1Char('0'));
    return (QLocale::c().toString(agora, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + zona).toLatin1();
}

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
    lista = curl_slist_append(lista, (QByteArray(nome) + ": " + valor).constData());
}

QByteArray juntar(const QStringList& enderecos) { return enderecos.join(QStringLiteral(", ")).toUtf8(); }

Resultado recusa(const QString& motivo) { return {false, motivo}; }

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
    QStringList todos = m.para + m.copia;
    if (m.de.trimmed().isEmpty()) return recusa(QStringLiteral("Remetente não informado"));
    if (m.para.isEmpty()) return recusa(QStringLiteral("Destinatário não informado"));
    for (const QString& e : todos + QStringList{m.de, m.remetente, m.responderPara})
        if (temQuebra(e)) return recusa(QStringLiteral("Endereço de e-mail inválido: quebra de linha no endereço"));
    if (temQuebra(m.assunto)) return recusa(QStringLiteral("Assunto inválido: quebra de linha no assunto"));
    for (const QString& a : m.anexos)
        if (!QFileInfo(a).isFile()) return recusa(QStringLiteral("Anexo não encontrado: ") + a);
    if (servidor.endereco.trimmed().isEmpty()) return recusa(QStringLiteral("Servidor SMTP não informado"));

    static std::once_flag inicio;
    std::call_once(inicio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Curl c;
    if (!c.h) return recusa(QStringLiteral("Não foi possível iniciar o envio"));

    const bool implicito = servidor.tls && servidor.porta == 465;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicito ? QStringLiteral("smtps") : QStringLiteral("smtp"), servidor.endereco.trimmed())
                               .arg(servidor.porta)
                               .toUtf8();
    curl_easy_setopt(c.h, CURLOPT_URL, url.constData());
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
    curl_easy_setopt(c.h, CURLOPT_TIMEOUT, 600L);
    curl_easy_setopt(c.h, CURLOPT_NOSIGNAL, 1L);

    const QByteArray de = m.de.trimmed().toUtf8();
    curl_easy_setopt(c.h, CURLOPT_MAIL_FROM, ("<" + de + ">").constData());
    for (const QString& e : todos) c.destinatarios = curl_slist_append(c.destinatarios, ("<" + e.toUtf8() + ">").constData());
    curl_easy_setopt(c.h, CURLOPT_MAIL_RCPT, c.destinatarios);

    adicionarCabecalho(c.cabecalhos, "Date", dataRfc2822());
    adicionarCabecalho(c.cabecalhos, "From", de);
    if (!m.remetente.isEmpty()) adicionarCabecalho(c.cabecalhos, "Sender", m.remetente.toUtf8());
    adicionarCabecalho(c.cabecalhos, "To", juntar(m.para));
    if (!m.copia.isEmpty()) adicionarCabecalho(c.cabecalhos, "Cc", juntar(m.copia));
    if (!m.responderPara.isEmpty()) adicionarCabecalho(c.cabecalhos, "Reply-To", m.responderPara.toUtf8());
    adicionarCabecalho(c.cabecalhos, "Subject", cabecalhoTexto(m.assunto));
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
        curl_mime_filename(p, QFileInfo(a).fileName().toUtf8().constData());
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(c.h, CURLOPT_MIMEPOST, c.corpo);

    char detalhe[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c.h, CURLOPT_ERRORBUFFER, detalhe);
    const CURLcode r = curl_easy_perform(c.h);
    if (r != CURLE_OK) {
        QString erro = QString::fromUtf8(curl_easy_strerror(r));
        if (detalhe[0]) erro += QStringLiteral(": ") + QString::fromUtf8(detalhe).trimmed();
        return recusa(erro);
    }
    return {true, {}};
}

} // namespace email

/*
 * Sends one SOAP request through libcurl and returns the raw answer body, turning the failures it
 * detects into an ErroServico with a message for the user. postarSoap checks the address, starts
 * libcurl, sets up a fresh handle, runs the transfer and then judges the outcome in order: size,
 * transport, HTTP status. During the transfer libcurl calls receber, which fills the Recebido
 * local to postarSoap, so calls share nothing but the one-time start of the library.
 */
#include "platform/nfe/servico/transporte.h"

#include "platform/nfe/servico/servico.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace sefaz {

namespace {

void iniciarCurl()
{
    static std::once_flag uma;
    // Concurrent first calls wait here until one has finished the global start, so none makes a
    // handle before it.
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Recebido {
    QByteArray bytes;
    // Tells an oversized answer from other write failures, which libcurl reports under the same
    // code.
    bool excedeu = false;
};

// An answer past the bound stops the transfer where it stands.
size_t receber(char* dados, size_t tamanho, size_t quantos, void* destino)
{
    auto* r = static_cast<Recebido*>(destino);
    const size_t n = tamanho * quantos;
    // Tested before the append, so bytes never grows past the bound: 4194304 bytes in total still
    // pass, one more is refused.
    if (r->bytes.size() + qsizetype(n) > kTamanhoMaximoResposta) {
        r->excedeu = true;
        // A count short of the one offered makes libcurl abort the transfer.
        return 0;
    }
    r->bytes.append(dados, qsizetype(n));
    return n;
}

// Lets unique_ptr release the handle and the header list on the throwing paths too.
struct Liberar {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

QByteArray postarSoap(const QString& endereco, const QString& acao, const QByteArray& corpo, const Conexao& conexao)
{
    const QUrl url(endereco);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        throw ErroServico(QStringLiteral("O endereço \"%1\" não é um endereço https válido.").arg(endereco));
    iniciarCurl();
    std::unique_ptr<CURL, Liberar> curl(curl_easy_init());
    if (!curl)
        throw ErroServico(QStringLiteral("Não foi possível iniciar a conexão."));
    CURL* c = curl.get();

    const QByteArray urlTexto = url.toEncoded();
    const QByteArray tipo = "Content-Type: application/soap+xml; charset=utf-8; action=\"" + acao.toUtf8() + "\"";
    std::unique_ptr<curl_slist, Liberar> cabecalhos(curl_slist_append(nullptr, tipo.constData()));
    const QByteArray senha = conexao.senha.toUtf8();
    const QByteArray autoridades = QFile::encodeName(conexao.autoridades);
    const QByteArray proxy = conexao.proxyServidor.toUtf8();
    const QByteArray proxyUsuario = conexao.proxyUsuario.toUtf8();
    const QByteArray proxySenha = conexao.proxySenha.toUtf8();
    Recebido resposta;
    char erro[CURL_ERROR_SIZE] = {0};

    // With CURL_BLOB_COPY libcurl works on its own copy, so the const_cast leads to no write into
    // conexao.
    curl_blob certificado{const_cast<char*>(conexao.pkcs12.constData()), size_t(conexao.pkcs12.size()),
                          CURL_BLOB_COPY};
    curl_easy_setopt(c, CURLOPT_URL, urlTexto.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    // libcurl keeps this pointer without copying the body; corpo must stay unchanged until
    // curl_easy_perform returns.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, receber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta);
    // Refuses early when the server announces its length; receber covers answers that announce
    // none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kTamanhoMaximoResposta));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(conexao.tempoConexao));
    // Covers the whole transfer, connecting included: by default, 30 seconds spent connecting
    // leave 90 for the rest.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(conexao.tempoResposta));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!autoridades.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, autoridades.constData());
    curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
    curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &certificado);
    curl_easy_setopt(c, CURLOPT_KEYPASSWD, senha.constData());
    if (!proxy.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
        // Without a port setting, a port written in the proxy address or libcurl's default
        // applies.
        if (!conexao.proxyPorta.isEmpty())
            curl_easy_setopt(c, CURLOPT_PROXYPORT, conexao.proxyPorta.toLong());
        if (!proxyUsuario.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUsuario.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxySenha.constData());
        }
    } else {
        // Only the settings choose a proxy, not the environment.
        curl_easy_setopt(c, CURLOPT_PROXY, "");
    }

    const CURLcode r = curl_easy_perform(c);
    // Comes before the general check, because a stop by receber is also a failed transfer and
    // would get the vaguer message.
    if (resposta.excedeu || r == CURLE_FILESIZE_EXCEEDED)
        throw ErroServico(QStringLiteral("A resposta de %1 passa de %2 MB e foi recusada.")
                              .arg(url.host())
                              .arg(kTamanhoMaximoResposta / (1024 * 1024)));
    if (r != CURLE_OK) {
        // The buffer stays empty when libcurl has no detail to give; the generic text of the code
        // stands in.
        const QString detalhe = erro[0] ? QString::fromUtf8(erro) : QString::fromUtf8(curl_easy_strerror(r));
        throw ErroServico(QStringLiteral("Falha na comunicação com %1: %2").arg(url.host(), detalhe.trimmed()));
    }
    // Redirects are not followed, so a 302 ends up here and throws, as does a 500 whose body lacks
    // "Fault".
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // A SOAP fault comes with status 500 and is read as an answer.
    if (status != 200 && !(status == 500 && resposta.bytes.contains("Fault")))
        throw ErroServico(QStringLiteral("O serviço %1 respondeu com o código HTTP %2.").arg(url.host()).arg(status));
    return resposta.bytes;
}

} // namespace sefaz

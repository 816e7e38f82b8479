#include "platform/nfe/servico/configuracao.h"

#include "platform/nfe/servico/eventos.h"
#include "platform/registro/registro.h"
#include "platform/segredos/instalacao.h"

namespace sefaz {

namespace {

QString valor(const registro::Registro& r, const QString& chave, const QString& nome)
{
    try {
        return r.ler(chave, nome).value_or(QString());
    } catch (const registro::ErroRegistro&) {
        return {};
    }
}

// The unit's digits only: a CNPJ as stored may carry "/" and ".".
QString nomeSegredo(const QString& cnpj, const char* qual)
{
    QString digitos;
    for (const QChar c : cnpj)
        if (c.isDigit())
            digitos.append(c);
    return QStringLiteral("NFe/%1/%2").arg(digitos.isEmpty() ? QStringLiteral("0") : digitos, QLatin1String(qual));
}

QString lerSegredo(const QString& nome)
{
    try {
        return segredos::instalacao().segredo(nome).value_or(QString());
    } catch (const segredos::ErroSegredo&) {
        return {};
    }
}

} // namespace

void guardarSenhaEmail(const QString& cnpj, const QString& senha)
{
    segredos::instalacao().definirSegredo(nomeSegredo(cnpj, "eMail"), senha);
}

void guardarSenhaProxy(const QString& cnpj, const QString& senha)
{
    segredos::instalacao().definirSegredo(nomeSegredo(cnpj, "Proxy"), senha);
}

QString senhaEmail(const QString& cnpj) { return lerSegredo(nomeSegredo(cnpj, "eMail")); }
QString senhaProxy(const QString& cnpj) { return lerSegredo(nomeSegredo(cnpj, "Proxy")); }

ConfiguracaoServico lerConfiguracao(const registro::Registro& r)
{
    const QString nfe = QStringLiteral("nfe");
    const QString email = QStringLiteral("nfe\\eMail");
    const QString proxy = QStringLiteral("nfe\\Proxy");
    ConfiguracaoServico c;
    c.ambiente = valor(r, nfe, QStringLiteral("Ambiente")).trimmed();
    c.cUF = valor(r, nfe, QStringLiteral("UnidadeFederadaCodigo")).trimmed();
    c.cnpj = valor(r, nfe, QStringLiteral("CNPJ")).trimmed();
    c.enderecoAutorizacao = valor(r, nfe, QStringLiteral("NFeAutorizacao")).trimmed();
    c.enderecoRetAutorizacao = valor(r, nfe, QStringLiteral("NFeRetAutorizacao")).trimmed();
    c.enderecoConsulta = valor(r, nfe, QStringLiteral("NfeConsultaProtocolo")).trimmed();
    c.enderecoStatus = valor(r, nfe, QStringLiteral("NfeStatusServico")).trimmed();
    c.enderecoEvento = valor(r, nfe, QStringLiteral("NfeRecepcaoEvento")).trimmed();
    c.enderecoInutilizacao = valor(r, nfe, QStringLiteral("NfeInutilizacao")).trimmed();
    c.serie = valor(r, nfe, QStringLiteral("Serie")).trimmed();
    c.serieCertificado = valor(r, nfe, QStringLiteral("NoSerieCertificado")).trimmed();
    c.fuso = fusoDeHorasAOeste(valor(r, nfe, QStringLiteral("Fusohorario")));
    c.rastro = valor(r, nfe, QStringLiteral("AtivaTrace")).trimmed() == QLatin1String("1");

    c.proxyServidor = valor(r, proxy, QStringLiteral("Host")).trimmed();
    c.proxyPorta = valor(r, proxy, QStringLiteral("Porta")).trimmed();
    c.proxyUsuario = valor(r, proxy, QStringLiteral("Usuario")).trimmed();
    if (!c.proxyServidor.isEmpty())
        c.proxySenha = senhaProxy(c.cnpj);

    c.emailServidor = valor(r, email, QStringLiteral("ServidorSMTP")).trimmed();
    c.emailPorta = valor(r, email, QStringLiteral("Porta")).trimmed();
    const QString ssl = valor(r, email, QStringLiteral("SSL")).trimmed();
    // The stored yes/no reaches the store as "1", "-1" or "True".
    c.emailSsl = !ssl.isEmpty() && ssl != QLatin1String("0") && ssl.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
    c.emailRemetente = valor(r, email, QStringLiteral("eMail")).trimmed();
    c.emailNomeExibicao = valor(r, email, QStringLiteral("NomeExibicao"));
    c.emailSenha = senhaEmail(c.cnpj);
    return c;
}

} // namespace sefaz

#include "platform/registro/registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace registro {

namespace {

// The file is one JSON object: key name -> object of value name -> text.
QJsonObject carregar(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        throw ErroRegistro(QStringLiteral("Não foi possível ler ") + arquivo + QStringLiteral(": ") + f.errorString());
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw ErroRegistro(QStringLiteral("Arquivo de configuração inválido: ") + arquivo);
    return doc.object();
}

// The stored spelling of a name, compared without letter case.
QString nomeGuardado(const QJsonObject& objeto, const QString& nome)
{
    for (auto it = objeto.begin(); it != objeto.end(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.key();
    return {};
}

QString chaveNormal(const QString& chave)
{
    QString c = chave;
    c.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (c.endsWith(QLatin1Char('\\')))
        c.chop(1);
    return c;
}

void salvar(const QString& arquivo, const QJsonObject& raiz)
{
    const QFileInfo info(arquivo);
    if (!QDir().mkpath(info.absolutePath()))
        throw ErroRegistro(QStringLiteral("Não foi possível criar a pasta ") + info.absolutePath());
    QFile::setPermissions(info.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroRegistro(QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral(": ") + f.errorString());
    // Owner-only before any value is written.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(QJsonDocument(raiz).toJson(QJsonDocument::Indented));
    if (!f.commit())
        throw ErroRegistro(QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral(": ") + f.errorString());
}

QString& arquivoDefinido()
{
    static QString a;
    return a;
}

} // namespace

void definirArquivoDoUsuario(const QString& arquivo) { arquivoDefinido() = arquivo; }

QString arquivoDoUsuario()
{
    if (!arquivoDefinido().isEmpty())
        return arquivoDefinido();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Telvarin/registro.json"));
}

Registro::Registro(QString arquivo) : arquivo_(std::move(arquivo)) {}

bool Registro::existeChave(const QString& chave) const
{
    return !nomeGuardado(carregar(arquivo_), chaveNormal(chave)).isEmpty();
}

std::optional<QString> Registro::ler(const QString& chave, const QString& nome) const
{
    const QJsonObject raiz = carregar(arquivo_);
    const QString k = nomeGuardado(raiz, chaveNormal(chave));
    if (k.isEmpty())
        return std::nullopt;
    const QJsonObject valores = raiz.value(k).toObject();
    const QString n = nomeGuardado(valores, nome);
    if (n.isEmpty())
        return std::nullopt;
    const QJsonValue v = valores.value(n);
    if (!v.isString())
        throw ErroRegistro(QStringLiteral("O valor \"%1\" da chave \"%2\" não é texto.").arg(nome, chave));
    return v.toString();
}

void Registro::gravar(const QString& chave, const QString& nome, const QString& valor)
{
    QJsonObject raiz = carregar(arquivo_);
    QString k = nomeGuardado(raiz, chaveNormal(chave));
    if (k.isEmpty())
        k = chaveNormal(chave);
    QJsonObject valores = raiz.value(k).toObject();
    QString n = nomeGuardado(valores, nome);
    valores.insert(n.isEmpty() ? nome : n, valor);
    raiz.insert(k, valores);
    salvar(arquivo_, raiz);
}

void Registro::regravarChave(const QString& chave, const Valores& valores)
{
    QJsonObject raiz = carregar(arquivo_);
    QString k = nomeGuardado(raiz, chaveNormal(chave));
    if (k.isEmpty())
        k = chaveNormal(chave);
    QJsonObject novos;
    for (const auto& [nome, valor] : valores) {
        const QString n = nomeGuardado(novos, nome);
        novos.insert(n.isEmpty() ? nome : n, valor);
    }
    raiz.insert(k, novos);
    salvar(arquivo_, raiz);
}

void Registro::apagarChave(const QString& chave)
{
    QJsonObject raiz = carregar(arquivo_);
    const QString k = nomeGuardado(raiz, chaveNormal(chave));
    if (k.isEmpty())
        return;
    raiz.remove(k);
    salvar(arquivo_, raiz);
}

} // namespace registro

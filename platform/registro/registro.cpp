/*
 * Stores named texts under keys in one JSON file. Nothing is cached: every read loads and parses
 * the whole file, and every change loads it, edits the object in memory and writes it all back.
 * Keys are first normalised by chaveNormal, then keys and value names alike are matched to their
 * stored spelling by nomeGuardado. Read and write failures come out as ErroRegistro.
 */
#include "platform/registro/registro.h"

#include "platform/arquivos/arquivo_limitado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace registro {

namespace {

// Far above what the program's keys hold; a file past it is not ours.
constexpr qint64 klTamanhoMaximo = 1024 * 1024;

// The file's bytes when it is a regular file of a settings store's size. A FIFO, a
// device or a folder in its place is refused before anything is read from it.
QByteArray lerBytes(const QString& arquivo)
{
    QString motivo;
    std::optional<QByteArray> bytes = arquivos::lerArquivoComumLimitado(arquivo, klTamanhoMaximo, motivo);
    if (!bytes) throw ErroRegistro(QStringLiteral("Não foi possível ler ") + arquivo + QStringLiteral(": ") + motivo);
    return *bytes;
}

// The file is one JSON object: key name -> object of value name -> text.
QJsonObject carregar(const QString& arquivo)
{
    // A store that was never written counts as empty rather than as an error, which lets reads
    // work before the first write.
    if (!QFileInfo::exists(arquivo))
        return {};
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(lerBytes(arquivo), &erro);
    // Throwing here also protects the file: the writing methods load before they save, so content
    // that cannot be parsed is not replaced by a nearly empty store.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw ErroRegistro(QStringLiteral("Arquivo de configuração inválido: ") + arquivo);
    return doc.object();
}

// The stored spelling of a name, compared without letter case. The key's unnamed
// default value is stored under the empty name.
std::optional<QString> nomeGuardado(const QJsonObject& objeto, const QString& nome)
{
    // A direct lookup in QJsonObject would respect letter case, so the names are compared one by
    // one and the first match wins.
    for (auto it = objeto.begin(); it != objeto.end(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.key();
    return std::nullopt;
}

// Makes both separators equal and drops those at the end: "nfe/eMail/" becomes "nfe\eMail". Letter
// case is left alone, as nomeGuardado deals with it.
QString chaveNormal(const QString& chave)
{
    QString c = chave;
    c.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (c.endsWith(QLatin1Char('\\')))
        c.chop(1);
    return c;
}

// The folder must exist first, because QSaveFile puts its temporary file beside the target. The
// old file stays whole until commit renames the new one over it.
void salvar(const QString& arquivo, const QJsonObject& raiz)
{
    const QFileInfo info(arquivo);
    if (!QDir().mkpath(info.absolutePath()))
        throw ErroRegistro(QStringLiteral("Não foi possível criar a pasta ") + info.absolutePath());
    // The owner needs the execute bit to enter the folder.
    QFile::setPermissions(info.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroRegistro(QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral(": ") + f.errorString());
    // Owner-only before any value is written.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(QJsonDocument(raiz).toJson(QJsonDocument::Indented));
    // QSaveFile remembers a failed write and makes commit return false, so this one check covers
    // the write above too.
    if (!f.commit())
        throw ErroRegistro(QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral(": ") + f.errorString());
}

// Built on first use, so it is ready even if called while other static objects are being set up.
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
    // The generic location carries no application name, so every program of the same user reaches
    // the same file.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Telvarin/registro.json"));
}

Registro::Registro(QString arquivo) : arquivo_(std::move(arquivo)) {}

// A key that holds no values still exists.
bool Registro::existeChave(const QString& chave) const
{
    return nomeGuardado(carregar(arquivo_), chaveNormal(chave)).has_value();
}

std::optional<QString> Registro::ler(const QString& chave, const QString& nome) const
{
    const QJsonObject raiz = carregar(arquivo_);
    const auto k = nomeGuardado(raiz, chaveNormal(chave));
    if (!k)
        return std::nullopt;
    // If the key holds something other than an object, toObject gives an empty one and the value
    // counts as missing.
    const QJsonObject valores = raiz.value(*k).toObject();
    const auto n = nomeGuardado(valores, nome);
    if (!n)
        return std::nullopt;
    const QJsonValue v = valores.value(*n);
    // A JSON number such as 5 is refused, not turned into "5".
    if (!v.isString())
        throw ErroRegistro(QStringLiteral("O valor \"%1\" da chave \"%2\" não é texto.").arg(nome, chave));
    return v.toString();
}

Valores Registro::valores(const QString& chave) const
{
    const QJsonObject raiz = carregar(arquivo_);
    const auto k = nomeGuardado(raiz, chaveNormal(chave));
    Valores lista;
    if (!k)
        return lista;
    const QJsonObject valores = raiz.value(*k).toObject();
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        // A single value that is not text fails the whole call, so no partial list is returned.
        if (!it.value().isString())
            throw ErroRegistro(QStringLiteral("O valor \"%1\" da chave \"%2\" não é texto.").arg(it.key(), chave));
        lista.append({it.key(), it.value().toString()});
    }
    return lista;
}

void Registro::gravar(const QString& chave, const QString& nome, const QString& valor)
{
    QJsonObject raiz = carregar(arquivo_);
    // An existing key keeps the spelling it was first stored with; the caller's form is used just
    // for a new one.
    const QString k = nomeGuardado(raiz, chaveNormal(chave)).value_or(chaveNormal(chave));
    QJsonObject valores = raiz.value(k).toObject();
    valores.insert(nomeGuardado(valores, nome).value_or(nome), valor);
    // valores is a copy, so the change reaches the file only once it is put back under its key.
    raiz.insert(k, valores);
    salvar(arquivo_, raiz);
}

void Registro::regravarChave(const QString& chave, const Valores& valores)
{
    QJsonObject raiz = carregar(arquivo_);
    const QString k = nomeGuardado(raiz, chaveNormal(chave)).value_or(chaveNormal(chave));
    QJsonObject novos;
    // The lookup runs on the new object itself, so names that differ only in case merge: "Serie" =
    // "1" followed by "serie" = "2" leaves one "Serie" holding "2". Spellings from the old key are
    // not carried over.
    for (const auto& [nome, valor] : valores)
        novos.insert(nomeGuardado(novos, nome).value_or(nome), valor);
    raiz.insert(k, novos);
    salvar(arquivo_, raiz);
}

void Registro::apagarChave(const QString& chave)
{
    QJsonObject raiz = carregar(arquivo_);
    const auto k = nomeGuardado(raiz, chaveNormal(chave));
    // Returning before the save means that deleting a missing key neither creates nor rewrites the
    // file.
    if (!k)
        return;
    // Sub-keys are separate entries at the top level, so removing "nfe" leaves "nfe\eMail" in
    // place.
    raiz.remove(*k);
    salvar(arquivo_, raiz);
}

} // namespace registro

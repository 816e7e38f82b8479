// Password hashes and sealed secrets, on libsodium.
#include "platform/segredos/segredos.h"
#include "platform/texto/aparar.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace segredos {

namespace {

// Applies to hashes made from now on; atomic because it may be set in one thread while another
// hashes.
std::atomic<CustoHash> custoAtual{CustoHash::Interativo};

// The static runs sodium_init once, even with concurrent callers, and keeps its result, so a
// failure throws again on each later call. A result of 1 means already initialised and is
// accepted.
void iniciarSodium()
{
    static const int resultado = sodium_init();
    if (resultado < 0)
        throw ErroSegredo(QStringLiteral("A biblioteca de criptografia não pôde ser iniciada."));
}

// Reads errno, so it must be called before anything else can change it.
QString descricaoErroSistema(const QString& acao, const QString& caminho)
{
    return acao + QStringLiteral(" ") + caminho + QStringLiteral(": ")
           + QString::fromLocal8Bit(std::strerror(errno));
}

// Returns false only when the file does not exist, which lets obterChave decide whether to create
// it. Any other failure throws, and chave is filled only when the result is true.
bool lerChave(const QString& caminho, unsigned char chave[crypto_secretbox_KEYBYTES])
{
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return false;
        throw ErroSegredo(descricaoErroSistema(QStringLiteral("Não foi possível ler a chave"), caminho));
    }
    // The extra byte exposes a file that is too long: with a 32-byte key, a 33-byte file counts 33
    // and is refused instead of being cut to 32.
    unsigned char buffer[crypto_secretbox_KEYBYTES + 1];
    size_t lidos = 0;
    while (lidos < sizeof buffer) {
        const ssize_t n = ::read(fd, buffer + lidos, sizeof buffer - lidos);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and a negative value an error; a short count is refused by
        // the size check below.
        if (n <= 0)
            break;
        lidos += static_cast<size_t>(n);
    }
    ::close(fd);
    if (lidos != crypto_secretbox_KEYBYTES) {
        sodium_memzero(buffer, sizeof buffer);
        throw ErroSegredo(QStringLiteral("O arquivo de chave ") + caminho
                          + QStringLiteral(" não contém uma chave válida."));
    }
    std::memcpy(chave, buffer, crypto_secretbox_KEYBYTES);
    sodium_memzero(buffer, sizeof buffer);
    return true;
}

// Writes a new key to a private temporary file and links it into place, so a
// reader never sees half a key and two programs starting at once share one key.
void criarChave(const QString& caminho)
{
    unsigned char chave[crypto_secretbox_KEYBYTES];
    crypto_secretbox_keygen(chave);
    // The temporary file sits in the key's own folder because link cannot cross file systems.
    // mkostemp replaces the XXXXXX inside modelo, which then holds the real name.
    const QByteArray temporario = QFile::encodeName(caminho + QStringLiteral(".XXXXXX"));
    QByteArray modelo = temporario;
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (fd < 0) {
        sodium_memzero(chave, sizeof chave);
        throw ErroSegredo(descricaoErroSistema(QStringLiteral("Não foi possível criar a chave"), caminho));
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    size_t escritos = 0;
    bool ok = true;
    // write may take fewer bytes than asked, so the loop continues from escritos.
    while (escritos < sizeof chave) {
        const ssize_t n = ::write(fd, chave + escritos, sizeof chave - escritos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        escritos += static_cast<size_t>(n);
    }
    sodium_memzero(chave, sizeof chave);
    // The bytes must reach the disk before the final name exists, or a crash could leave a damaged
    // key under it.
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    const QByteArray destino = QFile::encodeName(caminho);
    // link never replaces an existing file. EEXIST means another program placed its key first,
    // which counts as success: this key is dropped with the temporary file.
    if (ok && ::link(modelo.constData(), destino.constData()) != 0 && errno != EEXIST)
        ok = false;
    // Saved because unlink may change errno before the message is built.
    const int erroLink = errno;
    ::unlink(modelo.constData());
    if (!ok) {
        errno = erroLink;
        throw ErroSegredo(descricaoErroSistema(QStringLiteral("Não foi possível criar a chave"), caminho));
    }
}

// Fills chave, which the caller must wipe after use. Sealing passes criar as true; opening passes
// false, since a newly made key could not open an existing value.
void obterChave(const QString& caminho, unsigned char chave[crypto_secretbox_KEYBYTES], bool criar)
{
    iniciarSodium();
    if (lerChave(caminho, chave))
        return;
    if (!criar)
        throw ErroSegredo(QStringLiteral("A chave desta instalação não existe: ") + caminho);
    criarChave(caminho);
    // Reads the file back instead of using the generated key, because another program's key may
    // have won the link.
    if (!lerChave(caminho, chave))
        throw ErroSegredo(QStringLiteral("Não foi possível ler a chave ") + caminho);
}

} // namespace

void definirCustoHash(CustoHash custo)
{
    custoAtual = custo;
}

QString gerarHashSenha(const QString& senhaDigitada)
{
    iniciarSodium();
    // conferirSenha prepares the typed password in the same way; changing only one of the two
    // would make stored hashes stop matching.
    const QByteArray senha = texto::semEspacosNasPontas(senhaDigitada).toUtf8();
    const bool minimo = custoAtual == CustoHash::Minimo;
    const unsigned long long ops = minimo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = minimo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    // Receives null-terminated text that carries the algorithm, salt and cost, so this one string
    // is all that conferirSenha needs.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, senha.constData(), static_cast<unsigned long long>(senha.size()),
                              ops, mem, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw ErroSegredo(QStringLiteral("Memória insuficiente para proteger a senha."));
    return QString::fromLatin1(hash);
}

// The cost comes from the stored hash, not from custoAtual, so hashes made at Minimo still verify
// after a change to Interativo.
bool conferirSenha(const QString& senhaDigitada, const QString& hashGuardado)
{
    iniciarSodium();
    const QByteArray hash = hashGuardado.toLatin1();
    // crypto_pwhash_STRBYTES includes the terminator, so a valid hash is shorter than that. An
    // empty stored hash matches no password.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray senha = texto::semEspacosNasPontas(senhaDigitada).toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), senha.constData(),
                                    static_cast<unsigned long long>(senha.size()))
           == 0;
}

Cofre::Cofre(const QString& arquivoChave) : arquivoChave_(arquivoChave) {}

// The result is Base64 of nonce, MAC and ciphertext, in that order. Three bytes of text give 24 +
// 16 + 3 = 43 bytes, or 60 characters. Creates the key file if it does not exist yet.
QString Cofre::selar(const QString& texto) const
{
    unsigned char chave[crypto_secretbox_KEYBYTES];
    obterChave(arquivoChave_, chave, true);
    const QByteArray claro = texto.toUtf8();
    QByteArray selado(static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
                          + claro.size(),
                      Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(selado.data());
    // A nonce must not repeat under the same key; a random one also makes equal texts seal
    // differently.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(claro.constData()),
                          static_cast<unsigned long long>(claro.size()), nonce, chave);
    sodium_memzero(chave, sizeof chave);
    return QString::fromLatin1(selado.toBase64());
}

QString Cofre::abrir(const QString& textoSelado) const
{
    // Stops at an invalid character, where the default decoding would skip it.
    const auto decodificado = QByteArray::fromBase64Encoding(textoSelado.toLatin1(),
                                                             QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& selado = decodificado.decoded;
    const qsizetype minimo = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Keeps the size of claro from going negative and the nonce within the data. Exactly 40 bytes
    // is valid: it is a sealed empty text.
    if (!decodificado || selado.size() < minimo)
        throw ErroSegredo(QStringLiteral("O valor protegido está danificado."));
    unsigned char chave[crypto_secretbox_KEYBYTES];
    obterChave(arquivoChave_, chave, false);
    const auto* nonce = reinterpret_cast<const unsigned char*>(selado.constData());
    QByteArray claro(selado.size() - minimo, Qt::Uninitialized);
    // The length covers the MAC and ciphertext, everything after the nonce: 43 sealed bytes pass
    // 19 and yield 3 of text.
    const int resultado = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char*>(claro.data()), nonce + crypto_secretbox_NONCEBYTES,
        static_cast<unsigned long long>(selado.size() - crypto_secretbox_NONCEBYTES), nonce, chave);
    sodium_memzero(chave, sizeof chave);
    // A wrong key and an altered value both fail the MAC check and cannot be told apart here.
    if (resultado != 0)
        throw ErroSegredo(QStringLiteral("O valor protegido não abre com a chave desta instalação (")
                          + arquivoChave_ + QStringLiteral(")."));
    return QString::fromUtf8(claro);
}

} // namespace segredos

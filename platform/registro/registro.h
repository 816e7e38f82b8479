#pragma once
// The per-user settings store that stands in for HKEY_CURRENT_USER\nfe and its
// sub-keys: keys such as "nfe" or "nfe\eMail" holding named text values, key and
// value names compared without letter case. It lives in one file per system
// user, readable only by its owner. It never holds a password.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>
#include <stdexcept>

namespace registro {

// The store file cannot be read or written, or holds a value that is not text.
class ErroRegistro : public std::runtime_error {
public:
    explicit ErroRegistro(const QString& descricao)
        : std::runtime_error(descricao.toStdString()), descricao_(descricao) {}
    const QString& descricao() const { return descricao_; }

private:
    QString descricao_;
};

using Valores = QList<QPair<QString, QString>>;

// The user's store: Telvarin/registro.json under the user's configuration folder.
QString arquivoDoUsuario();
// Tests point the user's store elsewhere; empty text puts the real one back.
void definirArquivoDoUsuario(const QString& arquivo);

class Registro {
public:
    explicit Registro(QString arquivo = arquivoDoUsuario());
    const QString& arquivo() const { return arquivo_; }

    // Reads never create the file or the key. Both throw ErroRegistro when the
    // file is there but unreadable.
    bool existeChave(const QString& chave) const;
    // Empty when the key or the value is missing; throws ErroRegistro when the
    // value is not text.
    std::optional<QString> ler(const QString& chave, const QString& nome) const;
    // Every value of the key, in the stored spelling of its name; empty when the key
    // is missing. Throws ErroRegistro when a value is not text.
    Valores valores(const QString& chave) const;

    // Writes create the key; the file is replaced whole. Throw ErroRegistro.
    void gravar(const QString& chave, const QString& nome, const QString& valor);
    // The key ends up holding exactly these values.
    void regravarChave(const QString& chave, const Valores& valores);
    void apagarChave(const QString& chave);

private:
    QString arquivo_;
};

} // namespace registro

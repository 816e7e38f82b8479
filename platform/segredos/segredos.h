#pragma once
// Password hashes and sealed secrets of this installation.
#include <QString>
#include <stdexcept>

namespace segredos {

class ErroSegredo : public std::runtime_error {
public:
    explicit ErroSegredo(const QString& descricao)
        : std::runtime_error(descricao.toStdString()), descricao_(descricao) {}
    const QString& descricao() const { return descricao_; }

private:
    QString descricao_;
};

// --- Passwords of the users: salted one-way hashes (argon2id) ---

// Interativo for the program; Minimo only for test programs, where hashing many
// users must stay quick. Verification reads the cost from the stored hash.
enum class CustoHash { Interativo,
                       Minimo };
void definirCustoHash(CustoHash custo);

// Hash of the typed password with its blanks at both ends removed; a new salt each call.
QString gerarHashSenha(const QString& senhaDigitada);
// True when the typed password (blanks at both ends removed) matches the stored hash.
// A stored value that is not a hash never matches.
bool conferirSenha(const QString& senhaDigitada, const QString& hashGuardado);

// --- Sealed secrets: reversible, bound to the installation's key file ---

// The key file holds a random key, readable only by its owner (0600); it is
// created on first use. The sealed text is base64, for a column or a settings file.
class Cofre {
public:
    explicit Cofre(const QString& arquivoChave);

    QString selar(const QString& texto) const;       // throws ErroSegredo
    QString abrir(const QString& textoSelado) const; // throws ErroSegredo when it does not open
    const QString& arquivoChave() const { return arquivoChave_; }

private:
    QString arquivoChave_;
};

} // namespace segredos

#pragma once
// Settings of this installation kept outside the settings file: plain values and
// sealed secrets, in the program folder beside the installation's key file.
#include "platform/segredos/segredos.h"

#include <QString>
#include <optional>

namespace segredos {

class ConfiguracaoInstalacao {
public:
    // pasta holds Telvarin.ini and the key file Telvarin.chave.
    explicit ConfiguracaoInstalacao(const QString& pasta);

    QString valor(const QString& nome, const QString& padrao = {}) const;
    void definirValor(const QString& nome, const QString& valor);

    // The secret opened; empty optional when it was never set. Throws ErroSegredo
    // when it is there but does not open with this installation's key.
    std::optional<QString> segredo(const QString& nome) const;
    void definirSegredo(const QString& nome, const QString& texto);

    QString arquivoConfiguracao() const;
    const Cofre& cofre() const { return cofre_; }

private:
    QString pasta_;
    Cofre cofre_;
};

// The program's installation settings, in arquivos::pastaPrograma().
ConfiguracaoInstalacao instalacao();

} // namespace segredos

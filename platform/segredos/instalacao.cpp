/*
 * Keeps an installation's plain values and sealed secrets in one INI file. Each call opens its own
 * QSettings on that path, so the object holds only the folder and the Cofre. A secret is sealed by
 * cofre_ on its way to the file and opened by it on the way back.
 */
#include "platform/segredos/instalacao.h"

#include "platform/arquivos/caminhos.h"

#include <QSettings>

namespace segredos {

namespace {
constexpr const char* kArquivoConfiguracao = "Telvarin.ini";
constexpr const char* kArquivoChave = "Telvarin.chave";
// QSettings takes the slash as a group separator, so secrets land in their own section of the INI
// file.
constexpr const char* kGrupoSegredos = "Segredos/";
} // namespace

ConfiguracaoInstalacao::ConfiguracaoInstalacao(const QString& pasta)
    : pasta_(pasta), cofre_(arquivos::juntarCaminho(pasta, QLatin1String(kArquivoChave)))
{
}

QString ConfiguracaoInstalacao::arquivoConfiguracao() const
{
    return arquivos::juntarCaminho(pasta_, QLatin1String(kArquivoConfiguracao));
}

QString ConfiguracaoInstalacao::valor(const QString& nome, const QString& padrao) const
{
    QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
    return s.value(nome, padrao).toString();
}

void ConfiguracaoInstalacao::definirValor(const QString& nome, const QString& valor)
{
    QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
    s.setValue(nome, valor);
    s.sync();
    // setValue reports no error itself; a failed write shows in status only after sync.
    if (s.status() != QSettings::NoError)
        throw ErroSegredo(QStringLiteral("Não foi possível gravar ") + arquivoConfiguracao());
}

std::optional<QString> ConfiguracaoInstalacao::segredo(const QString& nome) const
{
    QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
    const QString chave = QLatin1String(kGrupoSegredos) + nome;
    // Tells a secret that was never set from one that is stored but does not open, for which abrir
    // throws.
    if (!s.contains(chave))
        return std::nullopt;
    return cofre_.abrir(s.value(chave).toString());
}

void ConfiguracaoInstalacao::definirSegredo(const QString& nome, const QString& texto)
{
    // Sealed before the settings are touched: if selar throws, the previous value stays in place.
    const QString selado = cofre_.selar(texto);
    QSettings s(arquivoConfiguracao(), QSettings::IniFormat);
    s.setValue(QLatin1String(kGrupoSegredos) + nome, selado);
    s.sync();
    if (s.status() != QSettings::NoError)
        throw ErroSegredo(QStringLiteral("Não foi possível gravar ") + arquivoConfiguracao());
}

ConfiguracaoInstalacao instalacao()
{
    return ConfiguracaoInstalacao(arquivos::pastaPrograma());
}

} // namespace segredos

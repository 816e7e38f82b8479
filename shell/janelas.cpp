/*
 * Keeps a table of window factories by name, so a window can be opened from its name alone.
 * Registering a name again replaces its factory.
 */
#include "shell/janelas.h"

#include <QHash>

namespace {

QHash<QString, FabricaJanela>& fabricas()
{
    static QHash<QString, FabricaJanela> f;
    return f;
}

// Names match regardless of letter case and outer spaces.
QString chave(const QString& nome) { return nome.trimmed().toLower(); }

} // namespace

void gfRegistrarJanela(const QString& psNomeJanela, FabricaJanela pfFabrica)
{
    fabricas().insert(chave(psNomeJanela), std::move(pfFabrica));
}

void gfRemoverRegistroJanela(const QString& psNomeJanela) { fabricas().remove(chave(psNomeJanela)); }

bool gfJanelaRegistrada(const QString& psNomeJanela) { return fabricas().contains(chave(psNomeJanela)); }

QStringList gfJanelasRegistradas() { return fabricas().keys(); }

ui::Formulario* gfCriarJanela(const QString& psNomeJanela)
{
    const auto it = fabricas().constFind(chave(psNomeJanela));
    // An unknown name or an empty factory gives nullptr, which callers must check.
    if (it == fabricas().constEnd() || !it.value())
        return nullptr;
    return &it.value()();
}

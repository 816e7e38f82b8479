#include "platform/ui/janelas.h"

#include <QHash>

namespace ui {

namespace {

struct Registro {
    QString nome; // as registered
    FabricaJanela fabrica;
};

QHash<QString, Registro>& fabricas()
{
    static QHash<QString, Registro> f;
    return f;
}

QString chave(const QString& nome) { return nome.trimmed().toLower(); }

} // namespace

QString nomeSemNamespace(const char* nomeClasse)
{
    QString nome = QString::fromLatin1(nomeClasse);
    const int sep = int(nome.lastIndexOf(QLatin1String("::")));
    return sep >= 0 ? nome.mid(sep + 2) : nome;
}

void registrarJanela(const QString& psNome, FabricaJanela pfFabrica)
{
    fabricas().insert(chave(psNome), Registro{psNome.trimmed(), std::move(pfFabrica)});
}

void removerRegistroJanela(const QString& psNome) { fabricas().remove(chave(psNome)); }

bool janelaRegistrada(const QString& psNome) { return fabricas().contains(chave(psNome)); }

QStringList janelasRegistradas()
{
    QStringList nomes;
    for (const Registro& r : fabricas())
        nomes << r.nome;
    nomes.sort(Qt::CaseInsensitive);
    return nomes;
}

Formulario* criarJanela(const QString& psNome)
{
    const auto it = fabricas().constFind(chave(psNome));
    if (it == fabricas().constEnd() || !it->fabrica)
        return nullptr;
    return &it->fabrica();
}

void registrarSomenteTelas(const std::function<void()>& pfRegistrar)
{
    const QHash<QString, Registro> antes = fabricas();
    pfRegistrar();
    fabricas() = antes;
}

} // namespace ui

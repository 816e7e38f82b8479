/*
 * Builds file paths with forward slashes and supplies the program folder as a base for them.
 * Joining normalizes both parts first, so either kind of separator may come in. The folder is one
 * value shared by the process, set through definirPastaPrograma and otherwise worked out on each
 * call.
 */
#include "platform/arquivos/caminhos.h"

#include <QCoreApplication>
#include <QDir>

namespace arquivos {

namespace {
QString pastaDefinida;
}

QString normalizarCaminho(const QString& caminho)
{
    QString saida;
    saida.reserve(caminho.size());
    qsizetype inicio = 0;
    // A network path (\\servidor\pasta) keeps its two leading separators.
    if (caminho.size() >= 2 && (caminho[0] == u'\\' || caminho[0] == u'/')
        && (caminho[1] == u'\\' || caminho[1] == u'/')) {
        saida = QStringLiteral("//");
        inicio = 2;
        // Skips any further leading separators, so the prefix stays at exactly two.
        while (inicio < caminho.size() && (caminho[inicio] == u'\\' || caminho[inicio] == u'/'))
            ++inicio;
    }
    for (qsizetype i = inicio; i < caminho.size(); ++i) {
        QChar c = caminho[i];
        if (c == u'\\')
            c = u'/';
        // Runs of separators shrink to one: C:\dados\\notas becomes C:/dados/notas.
        if (c == u'/' && saida.endsWith(u'/'))
            continue;
        saida.append(c);
    }
    return saida;
}

QString juntarCaminho(const QString& pasta, const QString& nome)
{
    QString p = normalizarCaminho(pasta);
    QString n = normalizarCaminho(nome);
    if (p.isEmpty())
        return n;
    if (n.isEmpty())
        return p;
    // Without this an absolute name would leave a doubled separator; /dados and /a.txt give
    // /dados/a.txt.
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    if (!p.endsWith(QLatin1Char('/')))
        p.append(QLatin1Char('/'));
    return p + n;
}

QString juntarCaminho(const QString& pasta, const QString& nome1, const QString& nome2)
{
    return juntarCaminho(juntarCaminho(pasta, nome1), nome2);
}

QString pastaPrograma()
{
    if (!pastaDefinida.isEmpty())
        return pastaDefinida;
    // applicationDirPath needs an application object, so code running before one exists gets the
    // current directory instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void definirPastaPrograma(const QString& pasta)
{
    // An empty path clears the setting, and pastaPrograma returns to its fallbacks.
    pastaDefinida = normalizarCaminho(pasta);
}

} // namespace arquivos

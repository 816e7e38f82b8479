#include "platform/ui/aparencia.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStringList>
#include <QTranslator>

namespace ui {

namespace {

const QString kTemaPadrao = QStringLiteral("Adwaita");

} // namespace

QTranslator* instalarTraducoesQt()
{
    auto* t = new QTranslator(qApp);
    // "qt" loads the Qt modules' catalogues (qtbase and the others) together.
    if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return nullptr;
    }
    QCoreApplication::installTranslator(t);
    return t;
}

void instalarTemaIcones()
{
    // Without a desktop's platform theme Qt does not look in the system's icon folders.
    QStringList caminhos = QIcon::themeSearchPaths();
    for (const QString& pasta : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                          QStandardPaths::LocateDirectory))
        if (!caminhos.contains(pasta))
            caminhos << pasta;
    QIcon::setThemeSearchPaths(caminhos);
    const QString atual = QIcon::themeName();
    if (atual.isEmpty() || atual == QLatin1String("hicolor"))
        QIcon::setThemeName(kTemaPadrao);
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(kTemaPadrao);
}

QIcon iconeTema(const QString& psNome)
{
    return QIcon::fromTheme(psNome, QIcon(QStringLiteral(":/icones/") + psNome + QStringLiteral(".png")));
}

QIcon iconePrograma()
{
    QIcon icone;
    for (int lado : {16, 32, 48, 256})
        icone.addFile(QStringLiteral(":/icones/telvarin-%1.png").arg(lado), QSize(lado, lado));
    return icone;
}

} // namespace ui

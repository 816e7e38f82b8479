#include "apoio.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace report::teste {

namespace {

QString executar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

void garantirAplicacao()
{
    // Screen test programs made their QApplication in main already.
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "telvarin-testes";
    static char* argv[] = {nome, nullptr};
    // Fonts and pictures need a Gui application; it lives until the program ends.
    new QGuiApplication(argc, argv);
}

bool temFerramenta(const QString& nome) { return !QStandardPaths::findExecutable(nome).isEmpty(); }

QString textoDoPdf(const QString& caminho)
{
    return executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
}

int paginasDoPdf(const QString& caminho)
{
    const QString info = executar(QStringLiteral("pdfinfo"), {caminho});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QList<QSize> tamanhosDasPaginasDoPdf(const QString& caminho)
{
    const int paginas = paginasDoPdf(caminho);
    const QString info = executar(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                              QString::number(paginas), caminho});
    QList<QSize> r;
    static const QRegularExpression tamanho(QStringLiteral("Page\\s+\\d+\\s+size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = tamanho.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r << QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
    }
    return r;
}

QImage paginaDoPdf(const QString& caminho, int pagina, int dpi)
{
    QTemporaryDir pasta;
    const QString prefixo = pasta.filePath(QStringLiteral("pagina"));
    const QString n = QString::number(pagina);
    executar(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n, QStringLiteral("-l"), n,
              QStringLiteral("-singlefile"), QStringLiteral("-png"), caminho, prefixo});
    return QImage(prefixo + QStringLiteral(".png"));
}

QStringList barrasDoPdf(const QString& caminho)
{
    QTemporaryDir pasta;
    const QString prefixo = pasta.filePath(QStringLiteral("pagina"));
    executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                          caminho, prefixo});
    QStringList r;
    for (const QString& png : QDir(pasta.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        const QString saida = executar(QStringLiteral("zbarimg"),
                                       {QStringLiteral("--quiet"), pasta.filePath(png)});
        for (const QString& linha : saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            r << linha.trimmed();
    }
    return r;
}

} // namespace report::teste

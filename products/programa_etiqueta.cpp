/*
 * Keeps the path of the label program in an INI file of the station and starts that program as a
 * process of its own. Reads and writes both ask arquivoEstacao() for the file, which answers the
 * one given to definirArquivoEstacao() or else a default. The path is tested when it is saved and
 * again when it is started, because the file on disk may be moved or lose its execute permission
 * in between.
 */
#include "products/programa_etiqueta.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace produtos {

namespace {

// The static is built on the first call, so a path can be set at any moment without depending on
// the initialization order of globals.
QString& arquivoEstacaoDefinido()
{
    static QString a;
    return a;
}

const QString kChaveProgramaEtiqueta = QStringLiteral("Etiquetas/Programa");
const QString kPermissaoRecusada =
    QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários");

// A relative path is refused because it would name another file whenever the working folder
// changed. isFile() is needed too, since on Unix a folder can count as executable.
bool ehExecutavel(const QString& psCaminho)
{
    const QFileInfo info(psCaminho);
    return info.isAbsolute() && info.isFile() && info.isExecutable();
}

} // namespace

void definirArquivoEstacao(const QString& psArquivo) { arquivoEstacaoDefinido() = psArquivo; }

QString arquivoEstacao()
{
    if (!arquivoEstacaoDefinido().isEmpty()) return arquivoEstacaoDefinido();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Telvarin/estacao.ini"));
}

QString programaEtiqueta()
{
    const QSettings s(arquivoEstacao(), QSettings::IniFormat);
    return s.value(kChaveProgramaEtiqueta).toString();
}

comum::Resultado gravarProgramaEtiqueta(const QString& psCaminho, qint16 piPermissao)
{
    const QString caminho = psCaminho.trimmed();
    // The order decides the message: a blank path with permission 0 answers the request to select
    // a file, not the refusal.
    if (caminho.isEmpty()) return comum::Resultado::emCaixa(kSelecioneProgramaEtiqueta, comum::Caixa::Aviso);
    if (piPermissao == 0) return comum::Resultado::emCaixa(kPermissaoRecusada, comum::Caixa::Erro);
    if (!ehExecutavel(caminho))
        return comum::Resultado::emCaixa(kProgramaEtiquetaNaoExecutavel, comum::Caixa::Aviso);
    QSettings s(arquivoEstacao(), QSettings::IniFormat);
    s.setValue(kChaveProgramaEtiqueta, QFileInfo(caminho).absoluteFilePath());
    // setValue() may leave the change in memory; sync() writes it now, so that status() can report
    // a failed write.
    s.sync();
    if (s.status() != QSettings::NoError)
        return comum::Resultado::emCaixa(QStringLiteral("Não foi possível gravar ") + arquivoEstacao()
                                             + QLatin1Char('.'),
                                         comum::Caixa::Erro);
    return comum::Resultado::sucesso(QStringLiteral("Arquivo gravado com êxito."));
}

comum::Resultado iniciarProgramaEtiqueta(const QStringList& psArgumentos, const QString& psPasta)
{
    const QString programa = programaEtiqueta();
    if (programa.isEmpty()) return comum::Resultado::emCaixa(kSelecioneProgramaEtiqueta, comum::Caixa::Aviso);
    if (!ehExecutavel(programa))
        return comum::Resultado::emCaixa(kProgramaEtiquetaNaoExecutavel, comum::Caixa::Aviso);
    // The arguments go to the program as they are: no shell reads them.
    if (!QProcess::startDetached(programa, psArgumentos, psPasta))
        return comum::Resultado::emCaixa(QStringLiteral("Não foi possível iniciar ") + programa + QLatin1Char('.'),
                                         comum::Caixa::Erro);
    return comum::Resultado::sucesso();
}

} // namespace produtos

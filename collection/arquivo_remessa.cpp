#include "collection/arquivo_remessa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cobranca {

namespace {

const QRegularExpression& padraoPendente()
{
    static const QRegularExpression re(
        QStringLiteral("^\\.(.+)\\.(\\d+)-(\\d+)(?:\\.([A-Z0-9]+-\\d+-[0-9A-F]{8}))?\\.pendente$"));
    return re;
}

std::function<void()>& ganchoFsync()
{
    static std::function<void()> g;
    return g;
}

QString textoErrno() { return QString::fromLocal8Bit(std::strerror(errno)); }

enum class Movido { Sim, NomeTomado, Falhou };

// Gives the file a new name and never takes one already there: an atomic rename that refuses an
// existing name, or a hard link where the file system lacks it, or, where it has neither (some
// network shares), a rename right after the name was seen free.
Movido moverSemSubstituir(const QString& de, const QString& para, QString& erro)
{
    const QByteArray a = QFile::encodeName(de), b = QFile::encodeName(para);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0) return Movido::Sim;
    if (errno == EEXIST) return Movido::NomeTomado;
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP || errno == EOPNOTSUPP) {
        if (::link(a.constData(), b.constData()) == 0) {
            ::unlink(a.constData());
            return Movido::Sim;
        }
        if (errno == EEXIST) return Movido::NomeTomado;
        struct stat s {};
        if (::lstat(b.constData(), &s) == 0) return Movido::NomeTomado;
        if (::rename(a.constData(), b.constData()) == 0) return Movido::Sim;
    }
    erro = textoErrno();
    return Movido::Falhou;
}

QString nomeAlternativo(const QString& destino, long numero, int tentativa)
{
    const QFileInfo f(destino);
    const QString sufixo = f.suffix();
    QString base =
        f.completeBaseName() + QLatin1Char('-') + QString::number(numero).rightJustified(7, QLatin1Char('0'));
    if (tentativa > 1) base += QLatin1Char('-') + QString::number(tentativa);
    return f.dir().filePath(sufixo.isEmpty() ? base : base + QLatin1Char('.') + sufixo);
}

} // namespace

QString gfIdentidadeArquivo(const QString& psCaminho)
{
    struct stat s {};
    if (::stat(QFile::encodeName(psCaminho).constData(), &s) != 0) return {};
    return QStringLiteral("%1:%2:%3:%4.%5")
        .arg(qulonglong(s.st_dev))
        .arg(qulonglong(s.st_ino))
        .arg(qlonglong(s.st_size))
        .arg(qlonglong(s.st_mtim.tv_sec))
        .arg(qlonglong(s.st_mtim.tv_nsec));
}

QString gfNovaIdentidadeRemessa()
{
    QString estacao;
    for (const QChar c : QSysInfo::machineHostName().toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) estacao += c;
    if (estacao.isEmpty()) estacao = QStringLiteral("ESTACAO");
    return QStringLiteral("%1-%2-%3")
        .arg(estacao.left(24))
        .arg(qlonglong(::getpid()))
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'))
        .toUpper();
}

QString gfNomePendenteRemessa(const QString& psDestino, long plConta, long plNumero, const QString& psIdentidade)
{
    const QFileInfo f(psDestino);
    const QString identidade = psIdentidade.isEmpty() ? QString() : QLatin1Char('.') + psIdentidade;
    return f.dir().filePath(
        QStringLiteral(".%1.%2-%3%4.pendente").arg(f.fileName()).arg(plConta).arg(plNumero).arg(identidade));
}

bool gfGravarPendenteRemessa(const QString& psPendente, const QByteArray& pbConteudo, QString& psErro)
{
    const QByteArray nome = QFile::encodeName(psPendente);
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        psErro = textoErrno();
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0;
    for (qsizetype feito = 0; ok && feito < pbConteudo.size();) {
        const ssize_t n = ::write(fd, pbConteudo.constData() + feito, size_t(pbConteudo.size() - feito));
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) feito += n;
    }
    if (ok && ganchoFsync()) ganchoFsync()();
    ok = ok && ::fsync(fd) == 0;
    if (!ok) psErro = textoErrno();
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        if (psErro.isEmpty()) psErro = textoErrno();
        ::unlink(nome.constData());
    }
    return ok;
}

QString gfPublicarRemessa(const QString& psPendente, const QString& psDestino, long plNumero,
                          const QString& psSubstituir, QString& psErro)
{
    Movido m = moverSemSubstituir(psPendente, psDestino, psErro);
    if (m == Movido::Sim) return psDestino;
    if (m == Movido::NomeTomado && !psSubstituir.isEmpty() && gfIdentidadeArquivo(psDestino) == psSubstituir) {
        // The file the user agreed to replace, still as it was when asked.
        if (::rename(QFile::encodeName(psPendente).constData(), QFile::encodeName(psDestino).constData()) == 0)
            return psDestino;
        psErro = textoErrno();
        return {};
    }
    for (int tentativa = 1; m == Movido::NomeTomado && tentativa <= 100; ++tentativa) {
        const QString alternativo = nomeAlternativo(psDestino, plNumero, tentativa);
        m = moverSemSubstituir(psPendente, alternativo, psErro);
        if (m == Movido::Sim) return alternativo;
    }
    if (psErro.isEmpty()) psErro = QStringLiteral("nenhum nome livre na pasta.");
    return {};
}

QString gfLocalizarRemessaPublicada(const QString& psDestino, long plNumero, const QByteArray& pbConteudo)
{
    for (int tentativa = 0; tentativa <= 100; ++tentativa) {
        const QString nome = tentativa == 0 ? psDestino : nomeAlternativo(psDestino, plNumero, tentativa);
        QFile f(nome);
        if (f.size() == pbConteudo.size() && f.open(QIODevice::ReadOnly) && f.readAll() == pbConteudo) return nome;
    }
    return {};
}

QString gfSepararRemessaReenviada(const QString& psPendente, const QString& psDestino, long plNumero, QString& psErro)
{
    for (int tentativa = 1; tentativa <= 100; ++tentativa) {
        const QString nome = nomeAlternativo(psDestino, plNumero, tentativa) + QStringLiteral(".reenviada");
        const Movido m = moverSemSubstituir(psPendente, nome, psErro);
        if (m == Movido::Sim) return nome;
        if (m == Movido::Falhou) return {};
    }
    psErro = QStringLiteral("nenhum nome livre na pasta.");
    return {};
}

void gfDefinirGanchoFsyncRemessa(std::function<void()> pfGancho) { ganchoFsync() = std::move(pfGancho); }

QList<RemessaPendente> gfRemessasPendentes(const QString& psPasta)
{
    QList<RemessaPendente> l;
    const QDir pasta(psPasta);
    const QStringList nomes =
        pasta.entryList({QStringLiteral(".*.pendente")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& nome : nomes) {
        const QRegularExpressionMatch m = padraoPendente().match(nome);
        if (!m.hasMatch()) continue;
        RemessaPendente p;
        p.pendente = pasta.filePath(nome);
        p.destino = pasta.filePath(m.captured(1));
        p.conta = m.captured(2).toLong();
        p.numero = m.captured(3).toLong();
        p.identidade = m.captured(4);
        QFile f(p.pendente);
        // A remittance file is small: a bound keeps a stray file from being read whole.
        if (f.size() > 64 * 1024 * 1024 || !f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& linha : f.readAll().split('\n'))
            if (linha.startsWith('1') && linha.size() >= 62) p.titulos << linha.mid(37, 25).trimmed().toLong();
        l << p;
    }
    return l;
}

} // namespace cobranca

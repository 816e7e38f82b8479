#include "platform/ui/diario_programa.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <cstdio>

namespace ui {

namespace {

struct Diario {
    QMutex trava;
    QStringList linhas;
    QString arquivo;
};

Diario& diario()
{
    static Diario d;
    return d;
}

} // namespace

void registrarNoDiario(const QString& texto)
{
    const QString linha = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss ")) + texto;
    std::fprintf(stderr, "%s\n", linha.toLocal8Bit().constData());
    Diario& d = diario();
    QMutexLocker trava(&d.trava);
    d.linhas.append(linha);
    if (d.linhas.size() > kLinhasGuardadasNoDiario) d.linhas.removeFirst();
    if (d.arquivo.isEmpty()) return;
    QFile f(d.arquivo);
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write(linha.toUtf8() + '\n');
}

QStringList linhasDoDiario()
{
    Diario& d = diario();
    QMutexLocker trava(&d.trava);
    return d.linhas;
}

void definirArquivoDoDiario(const QString& caminho)
{
    Diario& d = diario();
    QMutexLocker trava(&d.trava);
    d.arquivo = caminho;
    if (!caminho.isEmpty()) QDir().mkpath(QFileInfo(caminho).absolutePath());
}

bool afirmarSuave(bool condicao, const QString& psInvariante)
{
    if (!condicao) registrarNoDiario(QStringLiteral("Invariante violada: ") + psInvariante);
    return condicao;
}

} // namespace ui

#include "apoio_lumidoc.h"

#include "platform/report/tests/apoio.h"
#include "platform/ui/teste/roteiro.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace lumidoc::teste {

QString nota(const QString& nome) { return QStringLiteral(TV_DADOS_DANFE "/") + nome; }

QByteArray lerNota(const QString& nome)
{
    QFile f(nota(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return f.readAll();
}

void compararComGolden(const QString& nome, const QString& atual)
{
    const QString caminho = nota(nome);
    if (qEnvironmentVariableIsSet("TELVARIN_ATUALIZAR_GOLDEN")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(atual.toUtf8());
        return;
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "golden ausente: " << caminho.toStdString();
    const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList obtido = atual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(esperado.size(), obtido.size()); ++i) {
        const QString e = esperado.value(i), o = obtido.value(i);
        ASSERT_EQ(o, e) << nome.toStdString() << " linha " << i + 1;
    }
}

RegistroTeste::RegistroTeste() : registro_(pasta_.filePath(QStringLiteral("registro.json"))) {}

void RegistroTeste::definir(const QMap<QString, QString>& valores)
{
    registro::Valores v;
    for (auto it = valores.begin(); it != valores.end(); ++it)
        v.append({it.key(), it.value()});
    registro_.regravarChave(QStringLiteral("nfe"), v);
}

QMap<QString, QString> configuracaoPadrao() { return {{QStringLiteral("DanfeLogo"), QString()}}; }

report::Documento danfe(const QString& arquivo, const QMap<QString, QString>& configuracao, bool contingencia)
{
    report::teste::garantirAplicacao();
    RegistroTeste r;
    QMap<QString, QString> c = configuracaoPadrao();
    for (auto it = configuracao.begin(); it != configuracao.end(); ++it)
        c.insert(it.key(), it.value());
    r.definir(c);
    ui::teste::Roteiro roteiro;
    SaidaGravada saida;
    PedidoDanfe p;
    p.xml = arquivo;
    p.tipoSaida = kSaidaVisualizacao;
    p.contingencia = contingencia;
    p.registroDpec = QStringLiteral("335160000123456");
    EXPECT_TRUE(ImprimeDanfe(p, r.registro(), saida)) << arquivo.toStdString();
    if (saida.visualizados.empty())
        return {};
    return saida.visualizados.front();
}

QString notaAlterada(const QTemporaryDir& pasta, const QString& nome, const QList<QPair<QString, QString>>& trocas)
{
    QString texto = QString::fromUtf8(lerNota(nome));
    for (const auto& [de, para] : trocas) {
        EXPECT_TRUE(texto.contains(de)) << de.toStdString();
        texto.replace(de, para);
    }
    const QString caminho = pasta.filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
    return caminho;
}

} // namespace lumidoc::teste

// Every window a screen asks for by name (to open it, or to see whether it may) is one the
// program registers: a name with no window behind it would leave its button doing nothing.
#include "app/janelas_programa.h"
#include "platform/ui/janelas.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Window name -> the first source file that asks for it.
QMap<QString, QString> janelasPedidasNasFontes(const QString& raiz)
{
    static const QRegularExpression pedido(QStringLiteral(
        R"re(\b(?:abrirModal|abrirJanela\w*|janelaRegistrada|criarJanela|reabrirJanela\w*)\s*\(\s*)re"
        R"re((?:QStringLiteral\(|QLatin1String\(|QString::fromLatin1\()?\s*"([A-Za-z_]\w*)")re"));
    QMap<QString, QString> r;
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString relativo = arquivo.mid(raiz.size() + 1);
        // Tests put stand-ins under names of their own; the build tree and benchmarks open nothing.
        if (relativo.contains(QLatin1String("/tests/")) || relativo.startsWith(QLatin1String("build"))
            || relativo.startsWith(QLatin1String("bench/")) || relativo.startsWith(QLatin1Char('.')))
            continue;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = pedido.globalMatch(texto); m.hasNext();) {
            const QString nome = m.next().captured(1);
            if (!r.contains(nome)) r.insert(nome, relativo);
        }
    }
    return r;
}

TEST(JanelasPedidas, CadaNomePedidoPorUmaTelaEstaRegistrado)
{
    gfRegistrarJanelasPrograma();
    const QMap<QString, QString> pedidas = janelasPedidasNasFontes(QStringLiteral(TELVARIN_FONTES));
    // The program opens dozens by name; finding none means the sources were not read.
    ASSERT_GT(pedidas.size(), 50);
    for (auto i = pedidas.cbegin(); i != pedidas.cend(); ++i)
        EXPECT_TRUE(ui::janelaRegistrada(i.key()))
            << i.key().toStdString() << ", pedida em " << i.value().toStdString();
    for (const QString& nome : ui::janelasRegistradas()) ui::removerRegistroJanela(nome);
}

} // namespace

#include "platform/arquivos/arquivo_limitado.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace arquivos;

// A regular file of the limit's size is read whole; one byte more is refused.
TEST(ArquivoLimitado, LeAteOLimiteERecusaAlem)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    struct Caso {
        qint64 tamanho;
        bool lido;
    };
    for (const Caso& c : {Caso{0, true}, Caso{2048, true}, Caso{2049, false}}) {
        const QString caminho = pasta.filePath(QStringLiteral("nota de Goiânia %1.xml").arg(c.tamanho));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray bytes(c.tamanho, 'x');
        f.write(bytes);
        f.close();
        QString motivo;
        const std::optional<QByteArray> lidos = lerArquivoComumLimitado(caminho, 2048, motivo);
        EXPECT_EQ(lidos.has_value(), c.lido) << c.tamanho;
        if (c.lido)
            EXPECT_EQ(*lidos, bytes) << c.tamanho;
        else
            EXPECT_EQ(motivo, QStringLiteral("tem mais de 2 KB"));
    }
}

// The read goes by what the file holds, not by the size its status tells: a file that holds
// more than it said (one growing while read; /proc's tell 0) is read on to the end, or refused
// past the limit.
TEST(ArquivoLimitado, ArquivoMaiorQueOTamanhoInformado)
{
    QFile conhecido(QStringLiteral("/proc/self/limits"));
    ASSERT_TRUE(conhecido.open(QIODevice::ReadOnly));
    const QByteArray conteudo = conhecido.readAll();
    ASSERT_GT(conteudo.size(), 200);
    QString motivo;
    const std::optional<QByteArray> inteiro =
        lerArquivoComumLimitado(QStringLiteral("/proc/self/limits"), 1024 * 1024, motivo);
    ASSERT_TRUE(inteiro.has_value()) << motivo.toStdString();
    EXPECT_EQ(*inteiro, conteudo);
    EXPECT_FALSE(lerArquivoComumLimitado(QStringLiteral("/proc/self/limits"), 100, motivo).has_value());
    EXPECT_EQ(motivo, QStringLiteral("tem mais de 0 KB"));
}

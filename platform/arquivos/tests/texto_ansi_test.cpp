#include "platform/arquivos/texto_ansi.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace arquivos;

TEST(TextoAnsi, TodoByteVoltaIgual)
{
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos.append(static_cast<char>(i));
    EXPECT_EQ(paraAnsi(deAnsi(todos)), todos);
}

TEST(TextoAnsi, CaracteresDaPagina)
{
    struct Caso {
        char16_t caractere;
        unsigned char codigo;
    };
    const Caso casos[] = {
        {u'A', 0x41},
        {u'ç', 0xE7},
        {u'Ã', 0xC3},
        {u'€', 0x80},
        {u'“', 0x93},
        {u'—', 0x97},
        {u'ÿ', 0xFF},
        {u'\u0081', 0x81},
        {u'ł', '?'},
        {u'中', '?'},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(codigoAnsi(QChar(c.caractere)), c.codigo) << int(c.caractere);
    EXPECT_EQ(deAnsi(QByteArray("\x80\x93\xE7")), QString::fromUtf8("€“ç"));
    // A character outside the basic plane is one byte.
    EXPECT_EQ(paraAnsi(QString::fromUtf8("a😀b")), QByteArray("a?b"));
}

TEST(TextoAnsi, GravaELeArquivo)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath("x.txt");
    ASSERT_TRUE(gravarArquivoAnsi(caminho, QString::fromUtf8("Ação\r\n")));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\xE7\xE3o\r\n"));
    QString lido;
    ASSERT_TRUE(lerArquivoAnsi(caminho, lido));
    EXPECT_EQ(lido, QString::fromUtf8("Ação\r\n"));

    EXPECT_FALSE(lerArquivoAnsi(pasta.filePath("nao-existe.txt"), lido));
    QString erro;
    EXPECT_FALSE(gravarArquivoAnsi(pasta.filePath("sem/pasta.txt"), "x", &erro));
    EXPECT_FALSE(erro.isEmpty());
}

#include "platform/arquivos/caminhos.h"

#include <gtest/gtest.h>

using namespace arquivos;

TEST(Caminhos, NormalizaSeparadores)
{
    struct Caso {
        const char* entrada;
        const char* esperado;
    };
    const Caso casos[] = {
        {"C:\\Dados\\Telvarin.MDB", "C:/Dados/Telvarin.MDB"},
        {"\\\\SRV\\Dados", "//SRV/Dados"},
        {"\\\\\\SRV\\\\Dados\\", "//SRV/Dados/"},
        {"/home//ana\\\\dados", "/home/ana/dados"},
        {"NFe\\Enviadas", "NFe/Enviadas"},
        {"", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(normalizarCaminho(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado)) << c.entrada;
}

TEST(Caminhos, JuntaComUmSeparador)
{
    struct Caso {
        const char* pasta;
        const char* nome;
        const char* esperado;
    };
    const Caso casos[] = {
        {"C:\\dir", "Telvarin.MDB", "C:/dir/Telvarin.MDB"},
        {"/srv/dados/", "Telvarin.MDB", "/srv/dados/Telvarin.MDB"},
        {"/srv/dados\\", "\\Telvarin.MDB", "/srv/dados/Telvarin.MDB"},
        {"/srv/Dados", "NFe\\XML", "/srv/Dados/NFe/XML"},
        {"", "Telvarin.MDB", "Telvarin.MDB"},
        {"/srv", "", "/srv"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(juntarCaminho(QString::fromUtf8(c.pasta), QString::fromUtf8(c.nome)),
                  QString::fromUtf8(c.esperado))
            << c.pasta << " + " << c.nome;
    EXPECT_EQ(juntarCaminho("C:\\A", "b\\", "c.txt"), "C:/A/b/c.txt");
}

TEST(Caminhos, PastaDoProgramaPodeSerTrocada)
{
    const QString original = pastaPrograma();
    definirPastaPrograma("/tmp\\instalacao");
    EXPECT_EQ(pastaPrograma(), "/tmp/instalacao");
    definirPastaPrograma({});
    EXPECT_EQ(pastaPrograma(), original);
}

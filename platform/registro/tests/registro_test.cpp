#include "platform/registro/registro.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using registro::Registro;

namespace {

class RegistroTeste : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString arquivo() const { return pasta.filePath(QStringLiteral("config/Telvarin/registro.json")); }
};

} // namespace

TEST_F(RegistroTeste, LeituraNaoCriaArquivoNemChave)
{
    Registro r(arquivo());
    EXPECT_FALSE(r.existeChave(QStringLiteral("nfe")));
    EXPECT_FALSE(r.ler(QStringLiteral("nfe"), QStringLiteral("DanfeLogo")).has_value());
    EXPECT_FALSE(QFile::exists(arquivo()));
}

TEST_F(RegistroTeste, NomesSemDiferencaDeCaixaESubchaves)
{
    Registro r(arquivo());
    r.gravar(QStringLiteral("nfe"), QStringLiteral("tipoDanfe"), QStringLiteral("1"));
    r.gravar(QStringLiteral("NFE"), QStringLiteral("TipoDanfe"), QStringLiteral("2"));
    r.gravar(QStringLiteral("nfe\\eMail"), QStringLiteral("Servidor"), QStringLiteral("smtp.são-paulo.br"));
    EXPECT_TRUE(r.existeChave(QStringLiteral("Nfe")));
    EXPECT_EQ(r.ler(QStringLiteral("nfe"), QStringLiteral("TIPODANFE")).value(), QStringLiteral("2"));
    EXPECT_EQ(r.ler(QStringLiteral("nfe/EMAIL"), QStringLiteral("servidor")).value(), QStringLiteral("smtp.são-paulo.br"));
    EXPECT_FALSE(r.ler(QStringLiteral("nfe\\Proxy"), QStringLiteral("Servidor")).has_value());
}

TEST_F(RegistroTeste, ChaveRegravadaInteiraEApagada)
{
    Registro r(arquivo());
    r.gravar(QStringLiteral("nfe"), QStringLiteral("Antigo"), QStringLiteral("x"));
    r.regravarChave(QStringLiteral("nfe"), {{QStringLiteral("Serie"), QStringLiteral("1")}});
    EXPECT_FALSE(r.ler(QStringLiteral("nfe"), QStringLiteral("Antigo")).has_value());
    EXPECT_EQ(r.ler(QStringLiteral("nfe"), QStringLiteral("serie")).value(), QStringLiteral("1"));
    r.apagarChave(QStringLiteral("NFe"));
    EXPECT_FALSE(r.existeChave(QStringLiteral("nfe")));
}

TEST_F(RegistroTeste, SoODonoLeOArquivo)
{
    Registro r(arquivo());
    r.gravar(QStringLiteral("nfe"), QStringLiteral("Modelo"), QStringLiteral("55"));
    EXPECT_EQ(QFile::permissions(arquivo()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(RegistroTeste, ValorQueNaoETextoEArquivoInvalidoSaoErros)
{
    QDir().mkpath(QFileInfo(arquivo()).absolutePath());
    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"nfe": {"SizeFontObs": 5}})");
    f.close();
    Registro r(arquivo());
    EXPECT_THROW(r.ler(QStringLiteral("nfe"), QStringLiteral("SizeFontObs")), registro::ErroRegistro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("não é json");
    f.close();
    EXPECT_THROW(r.existeChave(QStringLiteral("nfe")), registro::ErroRegistro);
}

TEST_F(RegistroTeste, ValorPadraoSemNomeELidoComoOsOutros)
{
    Registro r(arquivo());
    EXPECT_FALSE(r.ler(QStringLiteral("nfe"), QString()).has_value());
    r.gravar(QStringLiteral("nfe"), QString(), QStringLiteral("padrão"));
    r.gravar(QStringLiteral("nfe"), QStringLiteral("Serie"), QStringLiteral("1"));
    EXPECT_EQ(r.ler(QStringLiteral("nfe"), QString()).value(), QStringLiteral("padrão"));
    EXPECT_EQ(r.valores(QStringLiteral("NFE")).size(), 2);
}

#include "platform/segredos/instalacao.h"

#include "platform/arquivos/caminhos.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace segredos;

TEST(ConfiguracaoInstalacao, ValoresESegredosSelados)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    arquivos::definirPastaPrograma(pasta.path());
    auto inst = instalacao();
    EXPECT_EQ(inst.valor("ORACLE_USUARIO", "SYSTEM"), "SYSTEM");
    EXPECT_FALSE(inst.segredo("ORACLE_SENHA").has_value());

    inst.definirValor("ORACLE_USUARIO", "TELVARIN");
    inst.definirSegredo("ORACLE_SENHA", "s3nh@;forte");
    EXPECT_EQ(instalacao().valor("ORACLE_USUARIO"), "TELVARIN");
    EXPECT_EQ(instalacao().segredo("ORACLE_SENHA").value_or(""), "s3nh@;forte");

    // Never written in clear.
    QFile ini(inst.arquivoConfiguracao());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("s3nh@"));

    // A copy of the settings without its key file does not open.
    QTemporaryDir outra;
    ASSERT_TRUE(QFile::copy(inst.arquivoConfiguracao(), outra.filePath("Telvarin.ini")));
    ConfiguracaoInstalacao copia(outra.path());
    copia.definirSegredo("OUTRO", "x"); // its own key
    EXPECT_THROW(copia.segredo("ORACLE_SENHA"), ErroSegredo);
    arquivos::definirPastaPrograma({});
}

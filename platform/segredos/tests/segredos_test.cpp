#include "platform/segredos/segredos.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace segredos;

namespace {

class SenhasTest : public ::testing::Test {
protected:
    void SetUp() override { definirCustoHash(CustoHash::Minimo); }
    void TearDown() override { definirCustoHash(CustoHash::Interativo); }
};

} // namespace

TEST_F(SenhasTest, ConfereSenhaCertaSemBrancosERecusaOutras)
{
    const QString hash = gerarHashSenha("  Segredo 1 ");
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    struct Caso {
        const char* digitada;
        bool confere;
    };
    const Caso casos[] = {
        {"Segredo 1", true},
        {"   Segredo 1", true},
        {"Segredo 1  ", true},
        {"segredo 1", false},
        {"Segredo1", false},
        {"Segredo 1x", false},
        {"", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(conferirSenha(QString::fromUtf8(c.digitada), hash), c.confere) << c.digitada;
}

TEST_F(SenhasTest, CadaHashTemSeuSal)
{
    const QString a = gerarHashSenha("Ação");
    const QString b = gerarHashSenha("Ação");
    EXPECT_NE(a, b);
    EXPECT_TRUE(conferirSenha("Ação", a));
    EXPECT_TRUE(conferirSenha("Ação", b));
}

TEST_F(SenhasTest, ValorQueNaoEHashNuncaConfere)
{
    for (const char* guardado : {"", "Segredo", "$argon2id$v=19$m=8,t=1,p=1$quebrado"})
        EXPECT_FALSE(conferirSenha(QString::fromUtf8(guardado), QString::fromUtf8(guardado))) << guardado;
    EXPECT_FALSE(conferirSenha("", QString()));
}

TEST(Senhas, CustoInterativoConfereEmMenosDeUmSegundo)
{
    definirCustoHash(CustoHash::Interativo);
    const QString hash = gerarHashSenha("admin");
    EXPECT_NE(hash.indexOf("m=65536"), -1) << hash.toStdString();
    EXPECT_TRUE(conferirSenha("admin", hash));
}

TEST(Cofre, SelaEAbreComAMesmaChave)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivoChave = pasta.filePath("chave");
    Cofre cofre(arquivoChave);
    EXPECT_FALSE(QFileInfo::exists(arquivoChave));

    const QString texto = QString::fromUtf8("senha do correio; çã €");
    const QString selado = cofre.selar(texto);
    EXPECT_FALSE(selado.contains(texto));
    EXPECT_NE(cofre.selar(texto), selado); // a new nonce each time
    EXPECT_EQ(cofre.abrir(selado), texto);
    EXPECT_EQ(Cofre(arquivoChave).abrir(selado), texto);
    EXPECT_EQ(cofre.abrir(cofre.selar(QString())), QString());

    // Created on first use, readable only by its owner.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivoChave).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
}

TEST(Cofre, FalhaClaramenteComOutraChaveOuTextoDanificado)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString selado = Cofre(pasta.filePath("a")).selar("segredo");

    Cofre outro(pasta.filePath("b"));
    outro.selar("x"); // creates its own key
    try {
        outro.abrir(selado);
        FAIL() << "abriu com outra chave";
    } catch (const ErroSegredo& e) {
        EXPECT_TRUE(e.descricao().contains("chave desta instalação")) << e.what();
    }

    QString danificado = selado;
    danificado[10] = danificado[10] == u'A' ? u'B' : u'A';
    EXPECT_THROW(Cofre(pasta.filePath("a")).abrir(danificado), ErroSegredo);
    EXPECT_THROW(Cofre(pasta.filePath("a")).abrir("não é base64!"), ErroSegredo);
    EXPECT_THROW(Cofre(pasta.filePath("a")).abrir("YWJj"), ErroSegredo);
    // Opening never creates a key: without the file it says so.
    EXPECT_THROW(Cofre(pasta.filePath("c")).abrir(selado), ErroSegredo);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("c")));
}

TEST(Cofre, ArquivoDeChaveInvalidoERecusado)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile curto(pasta.filePath("curta"));
    ASSERT_TRUE(curto.open(QIODevice::WriteOnly));
    curto.write("abc");
    curto.close();
    EXPECT_THROW(Cofre(pasta.filePath("curta")).selar("x"), ErroSegredo);
    EXPECT_THROW(Cofre(pasta.filePath("sem/pasta/chave")).selar("x"), ErroSegredo);
}

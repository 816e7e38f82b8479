#include "shell/configuracao.h"

#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/ui/dialogos_roteiro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ConfiguracaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        gfRestaurarGlobais();
        arquivos::definirPastaPrograma(pasta.path());
        gfDefinirEncerramento([](int) {});
        gfDefinirExibicaoConBD([this] { ++vezesConBD; });
    }
    void TearDown() override
    {
        roteiro.verificarConsumido();
        gfDefinirEncerramento(nullptr);
        gfDefinirExibicaoConBD(nullptr);
        arquivos::definirPastaPrograma({});
        gfRestaurarGlobais();
    }

    void gravarBytes(const QByteArray& bytes)
    {
        QFile f(gfCaminhoArquivoConfiguracao());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytesDoArquivo()
    {
        QFile f(gfCaminhoArquivoConfiguracao());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir pasta;
    ui::DialogosRoteiro roteiro{[](const QString& m) { ADD_FAILURE() << m.toStdString(); }};
    ui::SeamInstalado seam{roteiro};
    int vezesConBD = 0;
};

QString ansi(const char* bytes)
{
    return arquivos::deAnsi(QByteArray(bytes));
}

} // namespace

TEST_F(ConfiguracaoTest, RegrasDeLeituraDosItens)
{
    struct Caso {
        const char* conteudo;
        QString* variavel;
        const char* esperado; // Windows-1252 bytes
    };
    const Caso casos[] = {
        {"CAMINHO_REDE=C:\\DADOS", &gsCaminhoRede, "C:\\DADOS"},
        {"CAMINHO_REDE   =   C:\\DADOS\r\n", &gsCaminhoRede, "C:\\DADOS"},
        {"   CAMINHO_REDE = C:\\DADOS  \r\n", &gsCaminhoRede, "C:\\DADOS"},
        {"caminho_rede = C:\\DADOS\r\n", &gsCaminhoRede, ""},
        {"DATABASE = A=B\r\n", &gsDatabase, "A=B"},
        {"SERVIDOR = SRV01,USUARIO = sa\r\n", &gsUsuarioBD, "sa"},
        {"SERVIDOR = SRV01,PORTA\r\n", &gsServidor, "SRV01"},
        {"[CONFIGURACOES]\r\n\r\nTIPO_ACESSO = ACCESS\r\nTIPO_ACESSO = SQL-SERVER\r\n", &gsTipoAcesso, "SQL-SERVER"},
        {"TIPO_ACESSO = SQL-SERVER 2005\n", &gsTipoAcesso, "SQL-SERVER 2005"},
        {"\"SENHA = a,b\"\r\n", &gsSenhaBD, "a,b"},
        {"  \"SENHA = a\r\nb\" resto ignorado\r\nUSUARIO = x", &gsSenhaBD, "a\r\nb"},
        {"SENHA = \t x\t\r\n", &gsSenhaBD, "\t x\t"},
        {"OUTRO = 1\r\nCAMINHO_CEP\r\nCAMINHO_CEP = C:\\CEP\r\n", &gsCaminhoCep, "C:\\CEP"},
        {"CAMINHO_REDE = C:\\A\xC7\xC3O\r\n", &gsCaminhoRede, "C:\\A\xC7\xC3O"},
        {"USUARIO =\r\n", &gsUsuarioBD, ""},
    };
    for (const Caso& c : casos) {
        gfRestaurarGlobais();
        gfInterpretarConfiguracao(ansi(c.conteudo));
        EXPECT_EQ(*c.variavel, ansi(c.esperado)) << c.conteudo;
    }
}

TEST_F(ConfiguracaoTest, LeArquivoEMantemOQueEleNaoNomeia)
{
    gsServidor = "ANTES";
    gravarBytes("[CONFIGURACOES]\r\nCAMINHO_REDE = /srv/Dados\r\nCAMINHO_CEP = /srv/Cep\r\n"
                "TIPO_ACESSO = ACCESS\r\nUSUARIO = SA\r\nSENHA = \x82\x84\r\nDATABASE = TELVARIN\r\n");
    EXPECT_TRUE(gfLerArquivoConfiguracao());
    EXPECT_EQ(gsCaminhoRede, "/srv/Dados");
    EXPECT_EQ(gsCaminhoCep, "/srv/Cep");
    EXPECT_EQ(gsTipoAcesso, "ACCESS");
    EXPECT_EQ(gsUsuarioBD, "SA");
    EXPECT_EQ(gsSenhaBD, ansi("\x82\x84"));
    EXPECT_EQ(gsDatabase, "TELVARIN");
    EXPECT_EQ(gsServidor, "ANTES");
    EXPECT_EQ(vezesConBD, 0);
}

TEST_F(ConfiguracaoTest, ArquivoVazioAvisaEFalha)
{
    gravarBytes({});
    roteiro.esperarMensagem("Arquivo de configurações do sistema não encontrado. Informe ao analista.")
        .comBotoes(ui::Botoes::Ok)
        .comIcone(ui::Icone::Nenhum);
    EXPECT_FALSE(gfLerArquivoConfiguracao());
    EXPECT_EQ(vezesConBD, 0);
}

TEST_F(ConfiguracaoTest, ArquivoIlegivelFalhaSemMensagem)
{
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QString::fromLatin1(ksArquivoConfiguracao)));
    EXPECT_FALSE(gfLerArquivoConfiguracao());
    EXPECT_EQ(vezesConBD, 0);
}

TEST_F(ConfiguracaoTest, ArquivoAusenteAbreConfiguracaoEEncerra)
{
    int codigo = -1;
    gfDefinirEncerramento([&](int c) { codigo = c; });
    EXPECT_THROW(gfLerArquivoConfiguracao(), FimDoPrograma);
    EXPECT_EQ(vezesConBD, 1);
    EXPECT_EQ(codigo, 0);
    EXPECT_TRUE(roteiro.avisos().isEmpty());
}

TEST(EmbaralharSenha, ModoDoisDesfazModoUmDeZeroA254)
{
    QString todos;
    for (int c = 0; c <= 254; ++c)
        todos.append(arquivos::caractereAnsi(static_cast<unsigned char>(c)));
    for (const char* chave : {"ABC", "XYZ", "Z", "AZ"}) {
        const QString embaralhada = gfEmbaralharSenha(chave, todos, 1);
        EXPECT_EQ(embaralhada.size(), todos.size());
        EXPECT_NE(embaralhada, todos);
        EXPECT_EQ(gfEmbaralharSenha(chave, embaralhada, 2), todos) << chave;
    }
}

TEST(EmbaralharSenha, CodigosDaRegra)
{
    struct Caso {
        const char* chave;
        const char* texto;
        int modo;
        const char* esperado;
    };
    const Caso casos[] = {
        {"ABC", "AB", 1, "\x82\x84"},           // 65+65, 66+66
        {"ABC", "AAAA", 1, "\x82\x83\x82\x83"}, // positions 1, 2, 1, 2: C never used
        {"Z", "AAA", 1, "\x9B\x9B\x9B"},
        {"ZZZ", "\xC8", 1, "#"}, // 200+90 = 290 -> 35 (255, not 256)
        {"ZZZ", "#", 2, "\xC8"},
        {"ABC", "\xFF", 1, "A"}, // 255 comes out as the key letter ...
        {"ABC", "A", 2, ""},     // ... and goes back as code 0 (checked below)
        {"ABC", "", 1, ""},
        {"ABC", "abc", 3, ""},
        {"ABC", "abc", 0, ""},
    };
    for (const Caso& c : casos) {
        const QString obtido = gfEmbaralharSenha(c.chave, ansi(c.texto), c.modo);
        if (c.modo == 2 && QByteArray(c.texto) == "A")
            EXPECT_EQ(obtido, QString(QChar(0)));
        else
            EXPECT_EQ(obtido, ansi(c.esperado)) << c.texto << " modo " << c.modo;
    }
}

TEST_F(ConfiguracaoTest, ChaveDeEmbaralhamentoDaInstalacao)
{
    const QString chave = gfChaveEmbaralhamento();
    ASSERT_EQ(chave.size(), 3);
    for (QChar c : chave)
        EXPECT_TRUE(c >= u'A' && c <= u'Z') << chave.toStdString();
    EXPECT_EQ(gfChaveEmbaralhamento(false), chave);
    EXPECT_EQ(gfChaveEmbaralhamento(), chave);

    QFile ini(arquivos::juntarCaminho(pasta.path(), "Telvarin.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("=" + chave.toLatin1() + "\n"));

    QTemporaryDir outra;
    arquivos::definirPastaPrograma(outra.path());
    EXPECT_ANY_THROW(gfChaveEmbaralhamento(false));
}

TEST_F(ConfiguracaoTest, GravaLinhasDaBaseDesktop)
{
    struct Caso {
        const char* escolhido;
        const char* pasta;
    };
    const Caso casos[] = {
        {"/srv/Dados/Telvarin.MDB", "/srv/Dados"},
        {"\\\\SRV\\Dados\\Telvarin.MDB", "\\\\SRV\\Dados"},
        {"/srv/Dados/telvarin.mdb", "/srv/Dados"},
    };
    for (const Caso& c : casos) {
        QString erro;
        ASSERT_TRUE(gfGravarConfiguracaoAccess(c.escolhido, &erro)) << erro.toStdString();
        const QByteArray pastaEsperada(c.pasta);
        EXPECT_EQ(bytesDoArquivo(), "[CONFIGURACOES]\r\nCAMINHO_REDE = " + pastaEsperada
                                        + "\r\nCAMINHO_CEP = " + pastaEsperada
                                        + "\r\nTIPO_ACESSO = ACCESS\r\n");
        gfRestaurarGlobais();
        ASSERT_TRUE(gfLerArquivoConfiguracao());
        EXPECT_EQ(gsCaminhoRede, QString(c.pasta));
        EXPECT_EQ(gsCaminhoCep, QString(c.pasta));
        EXPECT_EQ(gsTipoAcesso, "ACCESS");
    }
}

TEST_F(ConfiguracaoTest, PastaComVirgulaOuAspasVoltaInteira)
{
    ASSERT_TRUE(gfGravarConfiguracaoAccess(QString::fromUtf8("/srv/Dados, Ação/Telvarin.MDB")));
    ASSERT_TRUE(gfLerArquivoConfiguracao());
    EXPECT_EQ(gsCaminhoRede, QString::fromUtf8("/srv/Dados, Ação"));
    EXPECT_EQ(gsTipoAcesso, "ACCESS");
    // Quotes inside an item that does not start with one are plain characters.
    ASSERT_TRUE(gfGravarConfiguracaoAccess("/srv/\"Dados\"/Telvarin.MDB"));
    ASSERT_TRUE(gfLerArquivoConfiguracao());
    EXPECT_EQ(gsCaminhoRede, "/srv/\"Dados\"");
}

TEST_F(ConfiguracaoTest, RecusaValorQueNaoVoltariaIgual)
{
    ASSERT_TRUE(gfGravarConfiguracaoAccess("/srv/Antes/Telvarin.MDB"));
    const QByteArray antes = bytesDoArquivo();
    for (const char* escolhido : {"/srv/\"Dados\", 2/Telvarin.MDB", "/srv/Dados \xC5\x82/Telvarin.MDB",
                                  "/srv/Dados /Telvarin.MDB"}) {
        QString erro;
        EXPECT_FALSE(gfGravarConfiguracaoAccess(QString::fromUtf8(escolhido), &erro)) << escolhido;
        EXPECT_TRUE(erro.contains("CAMINHO_REDE")) << erro.toStdString();
        EXPECT_EQ(bytesDoArquivo(), antes);
    }
}

TEST_F(ConfiguracaoTest, GravaLinhasDoServidor)
{
    const QString chave = gfChaveEmbaralhamento();
    struct Caso {
        const char* usuario;
        const char* senha;
        bool windows;
        const char* tipo;
    };
    const Caso casos[] = {
        {"sa", "Minha Senha", false, "SQL-SERVER"},
        {"", "", true, "SQL-SERVER-TC"},
        {"operador", "", false, "SQL-SERVER"},
    };
    for (const Caso& c : casos) {
        QString erro;
        ASSERT_TRUE(gfGravarConfiguracaoServidor("telvarin", "srv01\\sql", c.usuario, c.senha, c.windows, &erro))
            << erro.toStdString();
        const QByteArray senhaGravada = arquivos::paraAnsi(gfEmbaralharSenha(chave, c.senha, 1));
        EXPECT_EQ(bytesDoArquivo(),
                  "[CONFIGURACOES]\r\nCAMINHO_REDE = \r\nCAMINHO_CEP = \r\nTIPO_ACESSO = " + QByteArray(c.tipo)
                      + "\r\nDATABASE = TELVARIN\r\nSERVIDOR = SRV01\\SQL\r\nUSUARIO = "
                      + QByteArray(c.usuario).toUpper() + "\r\nSENHA = " + senhaGravada + "\r\n");
        gfRestaurarGlobais();
        ASSERT_TRUE(gfLerArquivoConfiguracao());
        EXPECT_EQ(gsTipoAcesso, QString(c.tipo));
        EXPECT_EQ(gfEmbaralharSenha(chave, gsSenhaBD, 2), QString(c.senha));
    }
}

TEST_F(ConfiguracaoTest, SenhaQueEmbaralhaComVirgulaAspasOuBrancos)
{
    const QString chave = gfChaveEmbaralhamento();
    const int k = chave[0].unicode();
    // A first character that scrambles to a comma is written as a quoted item and comes back.
    const QString comVirgula = QString(arquivos::caractereAnsi(static_cast<unsigned char>(299 - k))) + "x";
    ASSERT_EQ(gfEmbaralharSenha(chave, comVirgula, 1)[0], u',');
    ASSERT_TRUE(gfGravarConfiguracaoServidor("BD", "SRV", "SA", comVirgula, false));
    gfRestaurarGlobais();
    ASSERT_TRUE(gfLerArquivoConfiguracao());
    EXPECT_EQ(gfEmbaralharSenha(chave, gsSenhaBD, 2), comVirgula);
    EXPECT_EQ(gsUsuarioBD, "SA");

    // Passwords the file cannot bring back are refused, and the file stays as it was.
    const QByteArray antes = bytesDoArquivo();
    const QString senhas[] = {
        // a double quote and a comma: the line would need quotes and cannot have them
        QString(arquivos::caractereAnsi(static_cast<unsigned char>(289 - k)))
            + arquivos::caractereAnsi(static_cast<unsigned char>(299 - chave[1].unicode())),
        QString(arquivos::caractereAnsi(static_cast<unsigned char>(287 - k))), // a blank at the end
        QString::fromUtf8("ÿ"),                                                // code 255
        QString::fromUtf8("senhał"),                                           // outside the code page
    };
    for (const QString& senha : senhas) {
        QString erro;
        EXPECT_FALSE(gfGravarConfiguracaoServidor("BD", "SRV", "SA", senha, false, &erro)) << senha.toStdString();
        EXPECT_EQ(erro, QString::fromUtf8("A senha informada não pode ser gravada no arquivo de configurações. Informe outra senha."));
        EXPECT_EQ(bytesDoArquivo(), antes);
    }
}

TEST_F(ConfiguracaoTest, PastaSemPermissaoDeEscritaDizPorque)
{
    arquivos::definirPastaPrograma(pasta.filePath("nao-existe"));
    QString erro;
    EXPECT_FALSE(gfGravarConfiguracaoAccess("/srv/Dados/Telvarin.MDB", &erro));
    EXPECT_TRUE(erro.contains(ksArquivoConfiguracao)) << erro.toStdString();
}

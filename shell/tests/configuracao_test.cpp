#include "shell/configuracao.h"

#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/segredos/instalacao.h"
#include "platform/segredos/segredos.h"
#include "platform/ui/dialogos_roteiro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

// Anything but a regular file of a settings file's size is refused before it is read,
// with a message: a FIFO would hang the start-up, a device would never end.
TEST_F(ConfiguracaoTest, SoArquivoComumDeTamanhoSensatoELido)
{
    const QString caminho = gfCaminhoArquivoConfiguracao();
    const QByteArray nome = QFile::encodeName(caminho);
    const struct {
        const char* caso;
        std::function<void()> preparar;
        const char* motivo;
    } casos[] = {
        {"pasta", [&] { ASSERT_TRUE(QDir(pasta.path()).mkdir(QString::fromLatin1(ksArquivoConfiguracao))); },
         "não é um arquivo comum"},
        {"fila", [&] { ASSERT_EQ(::mkfifo(nome.constData(), 0600), 0); }, "não é um arquivo comum"},
        {"dispositivo", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), caminho)); }, "não é um arquivo comum"},
        {"grande", [&] { gravarBytes(QByteArray(64 * 1024, ' ') + "\r\nTIPO_ACESSO = ACCESS\r\n"); }, "tem mais de 64 KB"},
        {"esparso de 1 GiB", [&] {
             QFile f(caminho);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(qint64(1) << 30));
         },
         "tem mais de 64 KB"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QDir(pasta.path()).rmdir(QString::fromLatin1(ksArquivoConfiguracao));
        QFile::remove(caminho);
        c.preparar();
        // Should the reader block on a FIFO, a writer that comes and goes frees it.
        std::atomic<bool> voltou{false};
        std::thread guarda([&] {
            for (int i = 0; i < 40 && !voltou; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (const int fd = ::open(nome.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
        });
        roteiro.esperarMensagem(QStringLiteral("O arquivo de configurações do sistema ") + caminho
                                + QStringLiteral(" não pode ser lido: ") + QString::fromUtf8(c.motivo)
                                + QStringLiteral(". Informe ao analista."))
            .comBotoes(ui::Botoes::Ok)
            .comIcone(ui::Icone::Critico);
        EXPECT_FALSE(gfLerArquivoConfiguracao());
        voltou = true;
        guarda.join();
        roteiro.verificarConsumido();
        EXPECT_EQ(vezesConBD, 0);
        EXPECT_TRUE(gsTipoAcesso.isEmpty());
    }
    // A file of the largest size still accepted is read.
    QFile::remove(caminho);
    const QByteArray linha = "TIPO_ACESSO = ACCESS\r\n";
    gravarBytes(QByteArray(64 * 1024 - linha.size(), ' ') + linha);
    EXPECT_TRUE(gfLerArquivoConfiguracao());
    EXPECT_EQ(gsTipoAcesso, "ACCESS");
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
        const QByteArray bytes = bytesDoArquivo();
        const QByteArray inicio = "[CONFIGURACOES]\r\nCAMINHO_REDE = \r\nCAMINHO_CEP = \r\nTIPO_ACESSO = " + QByteArray(c.tipo)
                                  + "\r\nDATABASE = TELVARIN\r\nSERVIDOR = SRV01\\SQL\r\nUSUARIO = "
                                  + QByteArray(c.usuario).toUpper() + "\r\nSENHA = ";
        ASSERT_TRUE(bytes.startsWith(inicio)) << bytes.toStdString();
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        const QByteArray senhaGravada = bytes.mid(inicio.size(), bytes.size() - inicio.size() - 2);
        EXPECT_EQ(senhaGravada.isEmpty(), QByteArray(c.senha).isEmpty());
        gfRestaurarGlobais();
        ASSERT_TRUE(gfLerArquivoConfiguracao());
        EXPECT_EQ(gsTipoAcesso, QString(c.tipo));
        EXPECT_EQ(gsSenhaBD, QString::fromLatin1(senhaGravada));
        EXPECT_EQ(gfAbrirSenhaBD(gsSenhaBD), QString(c.senha));
    }
}

// The password is sealed with the installation's key: no two-letter scrambling key
// brings it back, and only the file's owner may read the file.
TEST_F(ConfiguracaoTest, SenhaDoServidorSeladaEmArquivoPrivado)
{
    const QString senha = QStringLiteral("Minha Senha");
    ASSERT_TRUE(gfGravarConfiguracaoServidor("BD", "SRV", "SA", senha, false));
    ASSERT_TRUE(gfLerArquivoConfiguracao());
    ASSERT_FALSE(gsSenhaBD.isEmpty());
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b) {
            const char chave[] = {a, b, 'A', 0};
            ASSERT_NE(gfEmbaralharSenha(QString::fromLatin1(chave), gsSenhaBD, 2), senha) << chave;
        }
    EXPECT_FALSE(bytesDoArquivo().contains(senha.toLatin1()));
    struct stat estado {};
    ASSERT_EQ(::stat(QFile::encodeName(gfCaminhoArquivoConfiguracao()).constData(), &estado), 0);
    EXPECT_EQ(estado.st_mode & 0777, 0600u);

    // Another installation's key does not open it, and says which key it needs.
    QTemporaryDir outra;
    arquivos::definirPastaPrograma(outra.path());
    try {
        gfAbrirSenhaBD(gsSenhaBD);
        ADD_FAILURE() << "abriu sem a chave da instalação";
    } catch (const segredos::ErroSegredo& e) {
        EXPECT_TRUE(e.descricao().contains("Telvarin.chave")) << e.descricao().toStdString();
    }
}

// An older file holds the password scrambled: it is still read, and the next save seals it.
TEST_F(ConfiguracaoTest, SenhaEmbaralhadaDeArquivoAntigoELidaESeladaAoGravar)
{
    const QString senha = QString::fromUtf8("Goiânia");
    // A fixed key: with some of the random ones this password scrambles into a comma or
    // a code the old file's code page lacks, which that format could never hold.
    segredos::instalacao().definirSegredo(QStringLiteral("CHAVE_EMBARALHAMENTO"), QStringLiteral("ABC"));
    const QByteArray embaralhada = arquivos::paraAnsi(gfEmbaralharSenha(gfChaveEmbaralhamento(), senha, 1));
    gravarBytes("[CONFIGURACOES]\r\nTIPO_ACESSO = SQL-SERVER\r\nUSUARIO = SA\r\nSENHA = " + embaralhada + "\r\n");
    ASSERT_TRUE(gfLerArquivoConfiguracao());
    EXPECT_EQ(gfAbrirSenhaBD(gsSenhaBD), senha);

    ASSERT_TRUE(gfGravarConfiguracaoServidor("BD", "SRV", "SA", gfAbrirSenhaBD(gsSenhaBD), false));
    EXPECT_FALSE(bytesDoArquivo().contains("SENHA = " + embaralhada + "\r\n"));
    gfRestaurarGlobais();
    ASSERT_TRUE(gfLerArquivoConfiguracao());
    EXPECT_EQ(gfAbrirSenhaBD(gsSenhaBD), senha);
}

// Sealed, any password comes back as typed, also those the scrambled form could not
// carry (a comma or a quote after scrambling, a blank at an end, code 255, a letter
// outside the code page).
TEST_F(ConfiguracaoTest, SenhaSeladaVoltaComoFoiDigitada)
{
    const QString chave = gfChaveEmbaralhamento();
    const int k = chave[0].unicode();
    const QString senhas[] = {
        QString(arquivos::caractereAnsi(static_cast<unsigned char>(299 - k))) + "x",
        QString(arquivos::caractereAnsi(static_cast<unsigned char>(289 - k)))
            + arquivos::caractereAnsi(static_cast<unsigned char>(299 - chave[1].unicode())),
        QString(arquivos::caractereAnsi(static_cast<unsigned char>(287 - k))),
        QStringLiteral(" a,b \"c\" "),
        QString::fromUtf8("ÿ"),
        QString::fromUtf8("senhał São Paulo Ñ"),
    };
    for (const QString& senha : senhas) {
        QString erro;
        ASSERT_TRUE(gfGravarConfiguracaoServidor("BD", "SRV", "SA", senha, false, &erro)) << erro.toStdString();
        gfRestaurarGlobais();
        ASSERT_TRUE(gfLerArquivoConfiguracao());
        EXPECT_EQ(gfAbrirSenhaBD(gsSenhaBD), senha) << senha.toStdString();
        EXPECT_EQ(gsUsuarioBD, "SA");
    }
}

TEST_F(ConfiguracaoTest, PastaSemPermissaoDeEscritaDizPorque)
{
    arquivos::definirPastaPrograma(pasta.filePath("nao-existe"));
    QString erro;
    EXPECT_FALSE(gfGravarConfiguracaoAccess("/srv/Dados/Telvarin.MDB", &erro));
    EXPECT_TRUE(erro.contains(ksArquivoConfiguracao)) << erro.toStdString();
}

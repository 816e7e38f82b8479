/*
 * Exercises the settings store on real files in a temporary folder: what reads leave untouched,
 * how names match, who may open the file, and which files are refused. Some tests go through the
 * public methods alone, while others plant a file of their own at the store's path first. The last
 * one relies on POSIX calls and a helper thread, so that a reader stuck on a FIFO shows up as a
 * failure instead of hanging the run.
 */
#include "platform/casos/medidas.h"
#include "platform/registro/registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using registro::Registro;

namespace {

// The path lies two folders below the temporary one and neither exists at the start, so a first
// write has to create both. Tests that plant a file themselves must call mkpath beforehand.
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
    // Checked after both reads, since either of them could have created the file.
    EXPECT_FALSE(QFile::exists(arquivo()));
}

TEST_F(RegistroTeste, NomesSemDiferencaDeCaixaESubchaves)
{
    Registro r(arquivo());
    r.gravar(QStringLiteral("nfe"), QStringLiteral("tipoDanfe"), QStringLiteral("1"));
    // Differs from the line before in the case of both the key and the name, so it must replace
    // the "1" rather than add a second value.
    r.gravar(QStringLiteral("NFE"), QStringLiteral("TipoDanfe"), QStringLiteral("2"));
    r.gravar(QStringLiteral("nfe\\eMail"), QStringLiteral("Servidor"), QStringLiteral("smtp.são-paulo.br"));
    EXPECT_TRUE(r.existeChave(QStringLiteral("Nfe")));
    EXPECT_EQ(r.ler(QStringLiteral("nfe"), QStringLiteral("TIPODANFE")).value(), QStringLiteral("2"));
    // Reaches "nfe\eMail" through the other separator and another letter case.
    EXPECT_EQ(r.ler(QStringLiteral("nfe/EMAIL"), QStringLiteral("servidor")).value(), QStringLiteral("smtp.são-paulo.br"));
    // A value of the same name under a different key must not be found.
    EXPECT_FALSE(r.ler(QStringLiteral("nfe\\Proxy"), QStringLiteral("Servidor")).has_value());
}

TEST_F(RegistroTeste, ChaveRegravadaInteiraEApagada)
{
    Registro r(arquivo());
    r.gravar(QStringLiteral("nfe"), QStringLiteral("Antigo"), QStringLiteral("x"));
    r.regravarChave(QStringLiteral("nfe"), {{QStringLiteral("Serie"), QStringLiteral("1")}});
    // The rewrite replaces the key's whole content, so a value not in the new list is gone.
    EXPECT_FALSE(r.ler(QStringLiteral("nfe"), QStringLiteral("Antigo")).has_value());
    EXPECT_EQ(r.ler(QStringLiteral("nfe"), QStringLiteral("serie")).value(), QStringLiteral("1"));
    r.apagarChave(QStringLiteral("NFe"));
    EXPECT_FALSE(r.existeChave(QStringLiteral("nfe")));
}

TEST_F(RegistroTeste, SoODonoLeOArquivo)
{
    Registro r(arquivo());
    r.gravar(QStringLiteral("nfe"), QStringLiteral("Modelo"), QStringLiteral("55"));
    // For a file owned by the current user, Qt reports both the Owner and the User flags.
    // Comparing for equality also proves that group and others have no rights.
    EXPECT_EQ(QFile::permissions(arquivo()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

TEST_F(RegistroTeste, ValorQueNaoETextoEArquivoInvalidoSaoErros)
{
    QDir().mkpath(QFileInfo(arquivo()).absolutePath());
    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Valid JSON, but the value is a number, so the failure must come from the type check and not
    // from parsing.
    f.write(R"({"nfe": {"SizeFontObs": 5}})");
    f.close();
    Registro r(arquivo());
    EXPECT_THROW(r.ler(QStringLiteral("nfe"), QStringLiteral("SizeFontObs")), registro::ErroRegistro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("não é json");
    f.close();
    // Even a question about a key's existence has to parse the file, so broken content throws
    // instead of answering false.
    EXPECT_THROW(r.existeChave(QStringLiteral("nfe")), registro::ErroRegistro);
}

TEST_F(RegistroTeste, ValorPadraoSemNomeELidoComoOsOutros)
{
    Registro r(arquivo());
    // Asked before any write, the unnamed value is simply missing.
    EXPECT_FALSE(r.ler(QStringLiteral("nfe"), QString()).has_value());
    r.gravar(QStringLiteral("nfe"), QString(), QStringLiteral("padrão"));
    r.gravar(QStringLiteral("nfe"), QStringLiteral("Serie"), QStringLiteral("1"));
    EXPECT_EQ(r.ler(QStringLiteral("nfe"), QString()).value(), QStringLiteral("padrão"));
    // The unnamed value is listed along with "Serie", which makes two.
    EXPECT_EQ(r.valores(QStringLiteral("NFE")).size(), 2);
}

// Anything but a regular file of a settings store's size is refused before it is
// read: a FIFO would hang the reader, a device would never end, a huge file would
// fill the memory.
TEST_F(RegistroTeste, SoArquivoComumDeTamanhoSensatoELido)
{
    // mkfifo and open take the path as raw bytes in the file system's encoding.
    const QByteArray nome = QFile::encodeName(arquivo());
    const struct {
        const char* caso;
        std::function<void()> preparar;
        const char* motivo;
    } casos[] = {
        {"fila", [&] { ASSERT_EQ(::mkfifo(nome.constData(), 0600), 0); }, "não é um arquivo comum"},
        {"ligação para /dev/zero", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), arquivo())); },
         "não é um arquivo comum"},
        {"pasta", [&] { ASSERT_TRUE(QDir().mkpath(arquivo())); }, "não é um arquivo comum"},
        {"400 MB", [&] {
             QFile f(arquivo());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // resize sets the length without the test having to write 400 MB.
             ASSERT_TRUE(f.resize(qint64(400) << 20));
         },
         "tem mais de 1024 KB"},
    };
    QDir().mkpath(QFileInfo(arquivo()).absolutePath());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears what the previous case left: rmdir handles the folder and remove the rest, and
        // the call that does not apply just fails. Removing a link does not touch its target.
        QDir().rmdir(arquivo());
        QFile::remove(arquivo());
        c.preparar();
        // Should the reader block on the FIFO, a writer that comes long after any sound reader
        // returned frees it, and says so.
        std::atomic<bool> voltou{false};
        std::atomic<bool> liberou{false};
        std::thread guarda([&] {
            // Waits at most 1200 * 50 ms = 60 seconds, and stops early once the reader is back.
            for (int i = 0; i < 1200 && !voltou; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (voltou) return;
            liberou = true;
            // Opening the write end wakes a reader blocked in its own open, and closing it gives
            // that reader an end of file. With O_NONBLOCK the call fails at once if nobody is
            // reading, so the guard itself cannot hang.
            if (const int fd = ::open(nome.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
        });
        const long long lidosAntes = casos::bytesLidosPeloProcesso();
        try {
            Registro(arquivo()).ler(QStringLiteral("nfe"), QStringLiteral("Modelo"));
            // Records the failure without leaving the test, so the thread below is still joined;
            // destroying a joinable std::thread would end the process.
            ADD_FAILURE() << "lido";
        } catch (const registro::ErroRegistro& e) {
            EXPECT_EQ(e.descricao(), QStringLiteral("Não foi possível ler ") + arquivo() + QStringLiteral(": ")
                                         + QString::fromUtf8(c.motivo));
        }
        voltou = true;
        guarda.join();
        EXPECT_FALSE(liberou) << "o leitor esperou um escritor";
        // The margin of 64 KB is a sixteenth of the store's 1024 KB limit, so a reader that read
        // up to the limit before refusing would fail here.
        EXPECT_LT(casos::bytesLidosPeloProcesso() - lidosAntes, 64 * 1024);
    }
    // The largest file still accepted is read.
    QFile::remove(arquivo());
    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray json = R"({"nfe": {"Modelo": "55"}})";
    // Pads the 25 bytes of JSON with blanks to exactly 1,048,576 bytes. Blanks after the object
    // are valid JSON, so size is all that is tested, and it shows that the limit itself is still
    // accepted.
    f.write(json + QByteArray(1024 * 1024 - json.size(), ' '));
    f.close();
    EXPECT_EQ(Registro(arquivo()).ler(QStringLiteral("nfe"), QStringLiteral("Modelo")).value(), QStringLiteral("55"));
}

/*
 * Runs the certificate store on real PKCS#12 files issued by a test authority: import, listing,
 * opening by serial and the refusal of bad input. A fixture points the program folder at a
 * temporary directory, and repository objects built separately share what lies there. A test
 * issues a certificate, writes it to a file, imports it and then looks at the list, the copied
 * file and the password returned by opening. Refusals are read from the text of ErroServico, so
 * those messages are part of what is fixed here.
 */
#include "platform/casos/medidas.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/certificados.h"
#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/teste/ambiente_teste.h"
#include "platform/nfe/servico/teste/certificados_teste.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace sefaz;
using namespace sefaz::teste;

namespace {

class Certificados : public ::testing::Test {
protected:
    void SetUp() override { arquivos::definirPastaPrograma(pasta.path()); }
    // The setting outlives the fixture object, and TearDown runs before the members are destroyed,
    // so the path is cleared while the temporary folder still exists.
    void TearDown() override { arquivos::definirPastaPrograma({}); }

    QString gravar(const QString& nome, const QByteArray& pkcs12)
    {
        const QString caminho = pasta.filePath(nome);
        gravarArquivo(caminho, pkcs12);
        return caminho;
    }

    QTemporaryDir pasta;
    AutoridadeCertificadora ac;
};

} // namespace

TEST_F(Certificados, ImportaListaComTitularSerieEValidade)
{
    const QDateTime fim = QDateTime::currentDateTimeUtc().addDays(90);
    const CertificadoEmitido c = ac.emitirCliente(QStringLiteral("COMÉRCIO GOIÂNIA LTDA:11222333000181"),
                                                  QStringLiteral("s3nha"), fim.addYears(-1), fim);
    RepositorioCertificados r;
    r.importar(gravar(QStringLiteral("goiania.pfx"), c.pkcs12), QStringLiteral("s3nha"));

    const QList<Certificado> lista = r.listar();
    ASSERT_EQ(lista.size(), 1);
    EXPECT_TRUE(lista[0].legivel);
    EXPECT_EQ(lista[0].titular, QStringLiteral("COMÉRCIO GOIÂNIA LTDA:11222333000181"));
    EXPECT_EQ(lista[0].serie, c.serie);
    // Compared in whole seconds, because a certificate's validity has no milliseconds while the
    // current time does.
    EXPECT_EQ(lista[0].validoAte.toSecsSinceEpoch(), fim.toSecsSinceEpoch());
    // The file is the owner's only, and its password is not beside it in clear.
    const QString copia = r.pasta() + QStringLiteral("/goiania.pfx");
    // The mask keeps just the read bits of group and others, so the result must be empty whatever
    // the owner's bits are.
    EXPECT_EQ(QFileInfo(copia).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    const QByteArray ini = lerArquivo(pasta.filePath(QStringLiteral("Telvarin.ini")));
    EXPECT_FALSE(ini.contains("s3nha"));
    // Opening gives the password back, so the store must keep it recoverable and not as a one-way
    // hash.
    EXPECT_EQ(r.abrir(c.serie, QDate::currentDate()).senha, QStringLiteral("s3nha"));
}

TEST_F(Certificados, SenhaErradaNaoImportaEArquivoSemSenhaNaoAbre)
{
    const CertificadoEmitido c = ac.emitirCliente(QStringLiteral("SÃO PAULO LTDA"), QStringLiteral("certa"));
    RepositorioCertificados r;
    try {
        r.importar(gravar(QStringLiteral("sp.pfx"), c.pkcs12), QStringLiteral("errada"));
        ADD_FAILURE() << "importou com a senha errada";
    } catch (const ErroServico& e) {
        EXPECT_EQ(e.descricao(), QStringLiteral("A senha do certificado não confere."));
    }
    // A refused import must leave nothing behind that the list would show.
    EXPECT_TRUE(r.listar().isEmpty());

    // Copied by hand, without its password: listed, not readable, not usable.
    gravarArquivo(r.pasta() + QStringLiteral("/copiado.p12"), c.pkcs12);
    const QList<Certificado> lista = r.listar();
    ASSERT_EQ(lista.size(), 1);
    EXPECT_FALSE(lista[0].legivel);
    EXPECT_EQ(lista[0].motivo, QStringLiteral("A senha do certificado não foi cadastrada."));
    try {
        r.abrir(c.serie, QDate::currentDate());
        ADD_FAILURE() << "abriu sem senha";
    } catch (const ErroServico& e) {
        // The error names the file that was passed over and why; the text is searched, not matched
        // whole, as more may surround it.
        EXPECT_TRUE(e.descricao().contains(QStringLiteral("copiado.p12: A senha do certificado não foi cadastrada.")))
            << e.descricao().toStdString();
    }
}

TEST_F(Certificados, VencimentoPeloUltimoDiaDeValidade)
{
    Certificado c;
    const QDate hoje = QDate::currentDate();
    // Noon keeps the same calendar day in most zones once turned into UTC: at -03:00 it becomes
    // 15:00 of that day.
    c.validoAte = QDateTime(hoje, QTime(12, 0)).toUTC();
    EXPECT_FALSE(c.vencidoEm(hoje));
    EXPECT_TRUE(c.vencidoEm(hoje.addDays(1)));
    // A certificate without a date counts as expired, so an unread validity cannot pass as a good
    // one.
    c.validoAte = {};
    EXPECT_TRUE(c.vencidoEm(hoje));
}

// A FIFO or a device named as the certificate is refused at once, by the import
// and by the tool that calls it, instead of waiting on it for ever.
TEST_F(Certificados, ImportacaoDeFilaOuDispositivoRecusadaSemEsperar)
{
    const QString fila = pasta.filePath(QStringLiteral("certificado.pfx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const QString senha = pasta.filePath(QStringLiteral("senha.txt"));
    gravarArquivo(senha, "s3nha\n");
    QProcess ferramenta;
    // Opening a FIFO that has no writer blocks, so the import runs in another process, where the
    // wait can be limited to 60 seconds instead of hanging the tests.
    ferramenta.start(QStringLiteral(TV_FERRAMENTA_CERTIFICADO),
                     {QStringLiteral("--programa"), pasta.path(), QStringLiteral("--senha-arquivo"), senha, fila});
    ASSERT_TRUE(ferramenta.waitForFinished(60000)) << "a ferramenta esperou a fila";
    EXPECT_EQ(ferramenta.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(ferramenta.readAllStandardError()).contains(QStringLiteral("não é um arquivo comum")));

    const QString zero = pasta.filePath(QStringLiteral("zero.pfx"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    // The device gives bytes without end, so the count of bytes read shows whether the refusal
    // came before the reading; the 64 KiB margin covers other small reads.
    const long long lidosAntes = casos::bytesLidosPeloProcesso();
    try {
        RepositorioCertificados().importar(zero, QStringLiteral("s3nha"));
        ADD_FAILURE() << "importou /dev/zero";
    } catch (const ErroServico& e) {
        EXPECT_EQ(e.descricao(), QStringLiteral("Não foi possível ler o certificado ") + zero + QStringLiteral(". O arquivo ")
                                     + zero + QStringLiteral(" não pode ser lido: não é um arquivo comum."));
    }
    EXPECT_LT(casos::bytesLidosPeloProcesso() - lidosAntes, 64 * 1024) << "leu o dispositivo";
    EXPECT_TRUE(RepositorioCertificados().listar().isEmpty());
}

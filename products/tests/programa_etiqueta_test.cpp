// The barcode-label program of a workstation: kept beside the workstation, started without a shell.
#include "products/tests/apoio_teste.h"

#include "products/programa_etiqueta.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

using namespace produtos;
using namespace produtos::teste;

namespace {

class ProgramaEtiqueta : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        definirArquivoEstacao(pasta.filePath(QStringLiteral("estacao.ini")));
    }
    void TearDown() override
    {
        definirArquivoEstacao(QString());
        TesteProdutos::TearDown();
    }
    // A program that writes its arguments, one a line, into a file beside it.
    QString programa(const QString& nome)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Written aside and renamed: the file appears whole.
        f.write("#!/bin/sh\nd=\"$(dirname \"$0\")\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                "\"$d/argumentos.tmp\" && mv \"$d/argumentos.tmp\" \"$d/argumentos.txt\"\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return caminho;
    }
    QTemporaryDir pasta;
};

TEST_F(ProgramaEtiqueta, CaminhoFicaNaEstacaoENaoNaConfiguracaoCompartilhada)
{
    sql("UPDATE Configuracao SET CaminhoExecutavelEtiqueta = '/usr/local/bin/antigo'");
    EXPECT_EQ(programaEtiqueta(), QString());
    const QString argobar = programa(QStringLiteral("Argobar"));
    const comum::Resultado r = gravarProgramaEtiqueta(argobar, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r.mensagem, QStringLiteral("Arquivo gravado com êxito."));
    EXPECT_EQ(programaEtiqueta(), argobar);
    EXPECT_EQ(texto("SELECT CaminhoExecutavelEtiqueta FROM Configuracao"), QStringLiteral("/usr/local/bin/antigo"));
    // Another workstation has a settings file of its own.
    definirArquivoEstacao(pasta.filePath(QStringLiteral("outra.ini")));
    EXPECT_EQ(programaEtiqueta(), QString());
}

TEST_F(ProgramaEtiqueta, RecusaCaminhoVazioNaoExecutavelESemPermissao)
{
    QFile texto(pasta.filePath(QStringLiteral("leia-me.txt")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.close();
    const struct {
        QString caminho;
        qint16 permissao;
        QString mensagem;
    } casos[] = {{QStringLiteral("  "), 1, kSelecioneProgramaEtiqueta},
                 {texto.fileName(), 1, kProgramaEtiquetaNaoExecutavel},
                 {pasta.path(), 1, kProgramaEtiquetaNaoExecutavel},
                 {programa(QStringLiteral("Argobar")), 0,
                  QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários")}};
    for (const auto& c : casos) {
        const comum::Resultado r = gravarProgramaEtiqueta(c.caminho, c.permissao);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
    EXPECT_EQ(programaEtiqueta(), QString());
}

// Arguments with blanks, quotes and shell characters reach the program as they are.
TEST_F(ProgramaEtiqueta, IniciaSemShellComOsArgumentosComoSao)
{
    EXPECT_FALSE(iniciarProgramaEtiqueta({}).ok);
    ASSERT_TRUE(gravarProgramaEtiqueta(programa(QStringLiteral("Argobar")), 1));
    const QStringList argumentos{QStringLiteral("etiquetas São Paulo.txt"), QStringLiteral("$(touch invadido)"),
                                 QStringLiteral("a;b|c")};
    ASSERT_TRUE(iniciarProgramaEtiqueta(argumentos, pasta.path()));
    const QString saida = pasta.filePath(QStringLiteral("argumentos.txt"));
    // The program runs on its own; the runner's limit for a case catches one that never ends.
    while (!QFile::exists(saida)) QThread::msleep(20);
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), argumentos);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("invadido"))));
}

} // namespace

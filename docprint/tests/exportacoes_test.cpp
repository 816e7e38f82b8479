#include "apoio_lumidoc.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace lumidoc::teste;

// A C program linked against libLumidoc.so calls the exports as a host would,
// with no screen: each message goes to standard error, each choice is
// cancelled, and the results match the C++ calls.
TEST(ExportacoesC, ChamadasDeUmProgramaEmC)
{
    QTemporaryDir pasta;
    QTemporaryDir config;
    registro::Registro r(config.filePath(QStringLiteral("Telvarin/registro.json")));
    r.regravarChave(QStringLiteral("nfe"), {{QStringLiteral("DanfeLogo"), QString()}});

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Qt takes the C locale from the environment when it starts; the host's must stay.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TV_LUMIDOC_C_TESTE),
            {pasta.path(), nota(QStringLiteral("venda_um_item.xml")), nota(QStringLiteral("contingencia_dpec.xml"))});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(saida,
              QStringLiteral("pdf=1\ntipo4=0\ninexistente=0\ncontingencia_alta=0\ncontingencia=1\ndpec=1\nsem_pdf=1\n"
                             "em_branco=0\nxml_latin1=0\npdf_latin1=0\nfci=1\nlocale=igual\nnumero=1.50\n"))
        << erros.toStdString();
    for (const QString& m :
         {QStringLiteral("Lumidoc: Tipo de saída inválido: 4."),
          QStringLiteral("Lumidoc: NF-e inexistente!\n") + pasta.filePath(QStringLiteral("nao-existe.xml")),
          QStringLiteral(
              "Lumidoc: Protocolo de autorização de uso não localizado neste XML!\nA emissão do DANFE será cancelada."),
          QStringLiteral("Lumidoc: Path para gerar arquivo PDF não definido."),
          QStringLiteral("Salvar NF-e em PDF: sem tela para escolher; cancelado."),
          QStringLiteral("Lumidoc: NF-e inexistente!\n\n")})
        EXPECT_TRUE(erros.contains(m)) << m.toStdString() << "\n" << erros.toStdString();
    // A path that is not UTF-8 is refused as such, not read as a missing NF-e nor
    // written under another name.
    EXPECT_EQ(erros.count(QStringLiteral("Lumidoc: Caminho de arquivo que não está em UTF-8, não pode ser usado:\n")), 2)
        << erros.toStdString();
    EXPECT_FALSE(erros.contains(QStringLiteral("inexistente!\n") + pasta.filePath(QStringLiteral("S"))));
    // The names as bytes: Qt does not list the one it cannot decode.
    QList<QByteArray> nomes;
    if (DIR* d = ::opendir(QFile::encodeName(pasta.path()).constData())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') nomes << QByteArray(e->d_name);
        ::closedir(d);
    }
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, QList<QByteArray>({"S\xe3o Paulo.xml", "contingencia.pdf", "danfe.pdf", "dpec.pdf", "fci.txt"}));
    ::unlink((QFile::encodeName(pasta.path()) + "/S\xe3o Paulo.xml").constData());
    EXPECT_GT(QFile(pasta.filePath(QStringLiteral("danfe.pdf"))).size(), 1000);
    EXPECT_GT(QFile(pasta.filePath(QStringLiteral("contingencia.pdf"))).size(), 1000);
    EXPECT_GT(QFile(pasta.filePath(QStringLiteral("dpec.pdf"))).size(), 1000);
    // The FCI file of the one-item sale: its 5020 line between the counts of 13 lines.
    QFile fci(pasta.filePath(QStringLiteral("fci.txt")));
    ASSERT_TRUE(fci.open(QIODevice::ReadOnly));
    const QByteArray linhasFci = fci.readAll();
    EXPECT_TRUE(QString::fromUtf8(linhasFci).contains(
        QStringLiteral("\r\n5020|Açúcar cristal especial|17019900|ACU-0001||SC|125,50|0,00|0,00\r\n")));
    EXPECT_TRUE(linhasFci.endsWith("\r\n9999|13\r\n"));
    for (const char* nao : {"tipo4.pdf", "x.pdf", "alta.pdf", "branco.pdf"})
        EXPECT_FALSE(QFile::exists(pasta.filePath(QString::fromLatin1(nao)))) << nao;
}

/*
 * Prepares a temporary folder tree and a service configuration before each test, and gives tests
 * the means to copy, read and overwrite documents inside it.
 */
#include "platform/nfe/tests/apoio_servico.h"

#include <QDir>
#include <QFile>

namespace nfeservice::teste {

void TesteServico::SetUp()
{
    ASSERT_TRUE(pasta_.isValid());
    for (const char* p : {"nfe/arquivos/assinado", "nfe/lotes"})
        ASSERT_TRUE(QDir(pasta_.path()).mkpath(QString::fromLatin1(p)));
    configuracao.certificado = certificadoTeste().pfx;
    configuracao.senhaCertificado = certificadoTeste().senha;
    configuracao.pastaSchemas = pastaSchemasTeste();
    configuracao.pastaLotes = caminho(QStringLiteral("nfe/lotes"));
}

QString TesteServico::copiarNFeMinima(const QString& nome)
{
    const QString destino = caminho(QStringLiteral("nfe/arquivos/") + nome);
    // QFile::copy does not overwrite, so a test that copies the same name again in a loop needs
    // the old file gone first.
    QFile::remove(destino);
    EXPECT_TRUE(QFile::copy(QStringLiteral(TV_DADOS_SERVICO_NFE "/nfe-minima.xml"), destino));
    // The copy takes the source's permissions; from a read-only source tree, gravar could not open
    // it.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

QByteArray TesteServico::ler(const QString& arquivo) const
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TesteServico::gravar(const QString& arquivo, const QByteArray& conteudo) const
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace nfeservice::teste

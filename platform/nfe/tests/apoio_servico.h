#pragma once
// A program folder of its own for each test of the component, with the NF-e folder
// tree, the minimal document copied in and the service configured on the test certificate.
#include "platform/nfe/servico_nfe.h"
#include "platform/nfe/tests/certificado_teste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace nfeservice::teste {

class TesteServico : public ::testing::Test {
protected:
    void SetUp() override;

    QString caminho(const QString& relativo) const { return pasta_.filePath(relativo); }
    // The minimal document of the tests, copied to nfe/arquivos/<nome>.
    QString copiarNFeMinima(const QString& nome = QStringLiteral("NFe35240312345678000195550010000000011000012340.xml"));
    QByteArray ler(const QString& arquivo) const;
    void gravar(const QString& arquivo, const QByteArray& conteudo) const;

    ConfiguracaoServico configuracao;
    QTemporaryDir pasta_;
};

} // namespace nfeservice::teste

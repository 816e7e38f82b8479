// Once the NF-e windows are registered, the service's mail reaches an SMTP server
// with the firm's mailbox as sender, copy and answer address.
#include "nfe_gerenciador/telas/registro_janelas_nfe.h"
#include "platform/email/tests/sorvedouro_smtp.h"
#include "platform/nfe/servico/servico.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using email::teste::SorvedouroSmtp;

// Goes through the sender that window registration leaves installed, to a local SMTP sink.
TEST(EmailRegistrado, ChegaAoServidorComOsAnexosQueExistem)
{
    ui::teste::garantirAplicacao();
    gfRegistrarJanelasNFe();
    QTemporaryDir pasta;
    const QString xml = pasta.filePath(QStringLiteral("NFe3524.xml"));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<nfeProc/>");
    // Closing flushes the content before the sender reads the file.
    f.close();

    SorvedouroSmtp s;
    ASSERT_TRUE(s.ativo());
    sefaz::MensagemEmail m;
    m.servidor = QStringLiteral("127.0.0.1");
    m.porta = QString::number(s.porta());
    m.remetente = QStringLiteral("nfe@empresa.com.br");
    m.destinatario = QStringLiteral("compras@goiania.com.br");
    m.assunto = QStringLiteral("NF-e 000123 de São Paulo");
    m.corpoHtml = QStringLiteral("<p>Olá</p>");
    // The second path is never created.
    m.anexos = {xml, pasta.filePath(QStringLiteral("NFe3524.pdf"))};
    ASSERT_TRUE(sefaz::enviadorEmail());
    // An empty result means sent; otherwise the text is the error.
    EXPECT_EQ(sefaz::enviadorEmail()(m), QString());

    const auto msgs = s.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    const QJsonObject cabecalhos = msgs[0].value(QStringLiteral("cabecalhos")).toObject();
    // The one sender address fills all four headers.
    for (const char* h : {"From", "Sender", "Cc", "Reply-To"})
        EXPECT_EQ(cabecalhos.value(QLatin1String(h)).toString(), QStringLiteral("nfe@empresa.com.br")) << h;
    EXPECT_EQ(cabecalhos.value(QStringLiteral("To")).toString(), QStringLiteral("compras@goiania.com.br"));
    const QJsonArray partes = msgs[0].value(QStringLiteral("partes")).toArray();
    ASSERT_EQ(partes.size(), 2); // the PDF that was never written is left out
    // Part 0 is the HTML body, so the attachment is part 1.
    EXPECT_EQ(partes[1].toObject().value(QStringLiteral("arquivo")).toString(), QStringLiteral("NFe3524.xml"));

    // The same message with a port that is not a number must come back as an error text.
    m.porta = QStringLiteral("smtp");
    EXPECT_EQ(sefaz::enviadorEmail()(m), QStringLiteral("Porta SMTP inválida: smtp"));
    // The registrations and the sender are shared by the whole test program, so both are undone
    // here.
    for (const QString& nome : ui::janelasRegistradas())
        ui::removerRegistroJanela(nome);
    sefaz::definirEnviadorEmail(nullptr);
}

} // namespace

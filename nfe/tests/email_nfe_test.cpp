// The NF-e e-mail: the bodies with their texts and every argument escaped, and the
// sending through the tests' own SMTP sink with the firm's mailbox as From, Sender,
// Cc and Reply-To, a UTF-8 HTML body and only the attachments that exist.
#include "nfe/email_nfe.h"

#include "common/globais.h"
#include "platform/email/tests/sorvedouro_smtp.h"
#include "platform/ui/teste/roteiro.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using email::teste::SorvedouroSmtp;

class EmailNFe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::teste::garantirAplicacao();
        roteiro = std::make_unique<ui::teste::Roteiro>();
        ui::definirDialogos(roteiro.get());
        gsUsuarioBD = QStringLiteral("usuario_bd");
        xml = pasta.filePath(QStringLiteral("NFe3524.xml"));
        QFile f(xml);
        f.open(QIODevice::WriteOnly);
        f.write("<NFe/>");
    }
    void TearDown() override
    {
        roteiro->verificarConsumido();
        ui::definirDialogos(nullptr);
        gfRestaurarGlobais();
    }
    bool enviar(const SorvedouroSmtp& s, const QString& para, const QString& anexos, const QString& corpo = QStringLiteral("<p>Olá</p>"))
    {
        return gfEnviarEmailNFe(QStringLiteral("127.0.0.1"), QString::number(s.porta()), false, false, QStringLiteral("usuario"),
                                QStringLiteral("segredo"), QStringLiteral("nfe@empresa.com.br"), QStringLiteral("NF-e 000123 de São Paulo"),
                                para, corpo, anexos);
    }
    static QString cabecalho(const QJsonObject& m, const char* nome)
    {
        return m.value(QStringLiteral("cabecalhos")).toObject().value(QLatin1String(nome)).toString();
    }

    std::unique_ptr<ui::teste::Roteiro> roteiro;
    QTemporaryDir pasta;
    QString xml;
};

TEST_F(EmailNFe, ChegaComRemetenteCopiaEResposta)
{
    SorvedouroSmtp s;
    ASSERT_TRUE(s.ativo());
    const QString corpo = gfMontarCorpoEmailNFe(QStringLiteral("1"), QStringLiteral("000123"), QStringLiteral("Goiânia & Cia"),
                                                QStringLiteral("98.765.432/0001-98"), QStringLiteral("3524"), QStringLiteral("135"),
                                                QStringLiteral("Empresa de São Paulo"));
    ASSERT_TRUE(enviar(s, QStringLiteral("cliente@goiania.com.br"), xml + QStringLiteral(";") + pasta.filePath(QStringLiteral("NFe3524.pdf")), corpo));
    const auto msgs = s.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    for (const char* h : {"From", "Sender", "Cc", "Reply-To"}) EXPECT_EQ(cabecalho(msgs[0], h), QStringLiteral("nfe@empresa.com.br")) << h;
    EXPECT_EQ(cabecalho(msgs[0], "To"), QStringLiteral("cliente@goiania.com.br"));
    EXPECT_EQ(cabecalho(msgs[0], "Subject"), QStringLiteral("NF-e 000123 de São Paulo"));
    const QJsonArray partes = msgs[0].value(QStringLiteral("partes")).toArray();
    ASSERT_EQ(partes.size(), 2); // the missing PDF is left out
    EXPECT_EQ(partes[0].toObject().value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(QString::fromUtf8(SorvedouroSmtp::conteudo(partes[0].toObject())), corpo);
    EXPECT_EQ(partes[1].toObject().value(QStringLiteral("arquivo")).toString(), QStringLiteral("NFe3524.xml"));
    EXPECT_TRUE(msgs[0].value(QStringLiteral("login")).isNull());
}

TEST_F(EmailNFe, SemAnexosECopiaMesmoParaOProprioRemetente)
{
    SorvedouroSmtp s;
    ASSERT_TRUE(enviar(s, QStringLiteral("nfe@empresa.com.br"), QString()));
    const auto msgs = s.mensagens();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0].value(QStringLiteral("partes")).toArray().size(), 1);
    EXPECT_EQ(cabecalho(msgs[0], "Cc"), QStringLiteral("nfe@empresa.com.br"));
}

TEST_F(EmailNFe, FalhaMostraOMotivoComOUsuarioDoBanco)
{
    SorvedouroSmtp s;
    roteiro->esperarMensagemContendo(QStringLiteral(" - Erro ao tentar enviar a mensagem"));
    EXPECT_FALSE(enviar(s, QStringLiteral("a@b.com\r\nBcc: todos@b.com"), QString()));
    EXPECT_EQ(roteiro->ultimoAviso()->titulo, QStringLiteral("usuario_bd"));
    EXPECT_TRUE(s.mensagens().isEmpty());
    roteiro->esperarMensagemContendo(QStringLiteral(" - Erro ao tentar enviar a mensagem"));
    EXPECT_FALSE(gfEnviarEmailNFe(QStringLiteral("127.0.0.1"), QStringLiteral("porta"), false, false, {}, {}, QStringLiteral("nfe@empresa.com.br"),
                                  QStringLiteral("x"), QStringLiteral("a@b.com"), QStringLiteral("x"), {}));
}

TEST_F(EmailNFe, CorposComSeusTextosEArgumentosEscapados)
{
    const QString nfe = gfMontarCorpoEmailNFe(QStringLiteral("1"), QStringLiteral("000123"), QStringLiteral("Goiânia & <Cia>"),
                                              QStringLiteral("98.765.432/0001-98"), QStringLiteral("3524"), QStringLiteral("135"),
                                              QStringLiteral("Empresa \"SP\""));
    for (const char* t : {"Nota Fiscal Eletrônica Nacional - NFe",
                          "Esta mensagem refere-se à Nota Fiscal Eletrônica Nacional emitida de série/número [1/000123] emitida para: ",
                          "<b>Razão Social / Nome</b><br>Goiânia &amp; &lt;Cia&gt;", "<b>C.N.P.J / C.P.F (MF): </b><br>98.765.432/0001-98",
                          "<b>Chave de Acesso:</b><br>3524", "<b>Protocolo:</b><br>135",
                          "(NF-e) da empresa: Empresa &quot;SP&quot;", "Vantorel Dirododi", " | Sistema Pravon Empresarial", "Powered by ",
                          "background:#DDDDDD", "width:489.9pt", "color:#31859C"})
        EXPECT_TRUE(nfe.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(nfe.contains(QLatin1Char('\n')));
    const QString cancelamento = gfMontarCorpoEmailCancelamento(QStringLiteral("1"), QStringLiteral("000123"), QStringLiteral("A"),
                                                                QStringLiteral("1"), QStringLiteral("3524"), QStringLiteral("135"), QStringLiteral("E"));
    EXPECT_TRUE(cancelamento.contains(QStringLiteral("Esta mensagem refere-se ao CANCELAMENTO Nota Fiscal Eletrônica Nacional emitida de série/número [1/000123]")));
    const QString cce = gfMontarCorpoEmailCCe(QStringLiteral("1"), QStringLiteral("000123"), QStringLiteral("A"), QStringLiteral("1"),
                                              QStringLiteral("3524"), QStringLiteral("135"), QStringLiteral("2"), QStringLiteral("E"));
    EXPECT_TRUE(cce.contains(QStringLiteral("Carta de Correção Eletrônica - CCe")));
    EXPECT_TRUE(cce.contains(QStringLiteral("<b>Protocolo / Sequência:</b><br>135 / 2")));
}

} // namespace

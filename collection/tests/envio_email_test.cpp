// The e-mail screens' core: the body template with its texts escaped, the checks before
// sending, the user's settings with the password sealed, the page that replaces the body and
// a refused send.
#include "collection/envio_email.h"
#include "collection/tests/apoio_cobranca.h"
#include "collection/tests/apoio_email.h"
#include "common/globais.h"
#include "platform/email/tests/sorvedouro_smtp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace cobranca;
using namespace cobranca::teste;
using email::teste::SorvedouroSmtp;

TEST(CorpoEmailCRM, DezessseteLinhasComOsTextosEscapados)
{
    const QString html = gfCorpoEmailCRM(QStringLiteral("Matriz São Paulo"), ocorrenciaDeGoiania(),
                                         QStringLiteral("Linha 1\nLinha 2\nLinha <3>"),
                                         QStringLiteral("https://www.empresa.com.br/?a=1&b=2"));
    EXPECT_FALSE(html.contains(QLatin1Char('\n')));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<html><head>  <title></title></head><body>  <p>&nbsp;</p>  <table "
                                               "border=\"1\" cellpadding=\"0\" cellspacing=\"0\" width=\"718\">")));
    const QStringList linhas = linhasDaTabela(html);
    ASSERT_EQ(linhas.size(), 17);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("SISTEMA Pravon CRM - CUSTOMER RELATIONSHIP MANAGEMENT")));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("MATRIZ SÃO PAULO")));
    EXPECT_TRUE(linhas[3].contains(QStringLiteral("N&ordm;&nbsp; Protocolo :")));
    EXPECT_TRUE(linhas[3].contains(QStringLiteral(">000000042<")));
    EXPECT_TRUE(linhas[4].contains(QStringLiteral(">10/03/2025<")) && linhas[4].contains(QStringLiteral(">14:35:07<")));
    EXPECT_TRUE(linhas[6].contains(QStringLiteral(">PADARIA SÃO JORGE LTDA<")));
    EXPECT_TRUE(linhas[7].contains(QStringLiteral(">&nbsp;Reclamação<")));
    EXPECT_TRUE(linhas[8].contains(QStringLiteral(">Entrega atrasada em Goiânia<")));
    // Markup typed into a field is shown as text, never taken as markup.
    EXPECT_TRUE(
        linhas[11].contains(QStringLiteral(">Pedido 123<br/>chegou &lt;b&gt;sem&lt;/b&gt; nota<br/>em 07/03<")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>sem</b>")));
    EXPECT_TRUE(linhas[14].contains(
        QStringLiteral(">Reenviamos a nota &amp; o boleto<br/>Linha 1<br/>Linha 2<br/>Linha &lt;3&gt;<")));
    EXPECT_TRUE(linhas[16].contains(QStringLiteral("Sistema Pravon Financeiro &ndash; "
                                                   "https://www.empresa.com.br/?a=1&amp;b=2")));
    EXPECT_TRUE(linhas[16].contains(QStringLiteral("font-size: 11px")));
    for (int vazia : {2, 5, 9, 12, 15}) EXPECT_TRUE(linhas[vazia].contains(QStringLiteral("&nbsp;"))) << vazia;
    EXPECT_TRUE(html.endsWith(QStringLiteral("  </table>  <p>&nbsp;</p></body></html>")));
}

TEST(ConsistirEnvioEmail, ParaNaPrimeiraFalha)
{
    QTemporaryDir pasta;
    struct Caso {
        const char* nome;
        void (*alterar)(EnvioEmail&);
        QString mensagem;
        QString campo;
    };
    const Caso casos[] = {
        {"sem servidor", [](EnvioEmail& e) { e.configuracao.servidor.clear(); }, kErroConfiguracaoEmail, {}},
        {"sem remetente",
         [](EnvioEmail& e) { e.configuracao.endereco = QStringLiteral("  "); },
         kErroConfiguracaoEmail,
         {}},
        {"sem senha nem senha gravada", [](EnvioEmail& e) { e.configuracao.senha.clear(); }, kErroConfiguracaoEmail,
         {}},
        {"quebra no destinatário",
         [](EnvioEmail& e) { e.para = QStringLiteral("a@b.com.br\r\nBcc: todos@empresa.com.br"); }, kQuebraNoCabecalho,
         QStringLiteral("txtPara")},
        {"quebra na cópia", [](EnvioEmail& e) { e.copia = QStringLiteral("a@b.com.br\n"); }, kQuebraNoCabecalho,
         QStringLiteral("txtCopia")},
        {"quebra no assunto", [](EnvioEmail& e) { e.assunto = QStringLiteral("Boleto\rBcc: x@y.com"); },
         kQuebraNoCabecalho, QStringLiteral("txtAssunto")},
        {"sem destinatário", [](EnvioEmail& e) { e.para = QStringLiteral(" "); }, QString(), QStringLiteral("txtPara")},
        {"destinatário sem arroba", [](EnvioEmail& e) { e.para = QStringLiteral("padaria.com.br"); }, kParaInvalido,
         QStringLiteral("txtPara")},
        {"cópia sem arroba", [](EnvioEmail& e) { e.copia = QStringLiteral("gerencia"); }, kCopiaInvalida,
         QStringLiteral("txtCopia")},
        {"anexo que não existe", [](EnvioEmail& e) { e.anexo = QStringLiteral("/nao/existe/Boleto00000001.pdf"); },
         kAnexoAusente, QStringLiteral("txtAnexo")},
        {"autenticação sem SSL", [](EnvioEmail& e) { e.configuracao.autenticacao = true; }, kAutenticacaoSemSsl,
         QStringLiteral("chkSSL")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EnvioEmail e = envioValido();
        c.alterar(e);
        const comum::Resultado r = gfConsistirEnvioEmail(e);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, c.mensagem);
        EXPECT_EQ(r.campo, c.campo);
    }
    // Cc left empty, an empty subject and a stored password in place of a typed one pass.
    EnvioEmail e = envioValido();
    e.configuracao.senha.clear();
    e.configuracao.senhaGuardada = true;
    EXPECT_TRUE(gfConsistirEnvioEmail(e).ok);
    e.configuracao.autenticacao = e.configuracao.ssl = true;
    EXPECT_TRUE(gfConsistirEnvioEmail(e).ok);
}

class EnvioEmailCobranca : public teste::TesteCobranca {};

TEST_F(EnvioEmailCobranca, ConfiguracaoGravadaComSenhaSeladaQueNaoVoltaATela)
{
    // No settings yet: the defaults, port 587, incomplete.
    ConfiguracaoEmail lida = gfLerConfiguracaoEmail(glUsuarioID);
    EXPECT_EQ(lida.porta, "587");
    EXPECT_FALSE(gfConfiguracaoEmailCompleta(lida));

    ConfiguracaoEmail c;
    c.servidor = QStringLiteral(" smtp.empresa.com.br ");
    c.endereco = QStringLiteral("financeiro@empresa.com.br");
    c.senha = QStringLiteral("Goiânia#2025");
    c.usuario = QStringLiteral("financeiro");
    c.porta = QStringLiteral("465");
    c.autenticacao = c.ssl = true;
    const comum::Resultado r = gfGravarConfiguracaoEmail(glUsuarioID, c);
    ASSERT_TRUE(r.ok) << r.detalhe.toStdString();
    EXPECT_EQ(r.mensagem, "Gravação efetuada com êxito.");
    const QVariantList id{qlonglong(glUsuarioID)};
    EXPECT_EQ(texto("SELECT FinanceiroSMTP FROM Pessoa WHERE PessoaID = ?", id), "smtp.empresa.com.br");
    const QString guardada = texto("SELECT FinanceiroSenha FROM Pessoa WHERE PessoaID = ?", id);
    EXPECT_FALSE(guardada.isEmpty());
    EXPECT_FALSE(guardada.contains(QStringLiteral("Goiânia")));
    EXPECT_EQ(numero("SELECT ServidorAutenticacao FROM Pessoa WHERE PessoaID = ?", id), 1);

    lida = gfLerConfiguracaoEmail(glUsuarioID);
    EXPECT_TRUE(gfConfiguracaoEmailCompleta(lida));
    EXPECT_TRUE(lida.senha.isEmpty());
    EXPECT_TRUE(lida.senhaGuardada);
    EXPECT_EQ(lida.porta, "465");
    EXPECT_TRUE(lida.autenticacao && lida.ssl);

    // Saved again without typing it, the password stays as stored.
    lida.usuario = QStringLiteral("cobranca");
    ASSERT_TRUE(gfGravarConfiguracaoEmail(glUsuarioID, lida).ok);
    EXPECT_EQ(texto("SELECT FinanceiroSenha FROM Pessoa WHERE PessoaID = ?", id), guardada);
    EXPECT_EQ(texto("SELECT UsuarioAutenticacao FROM Pessoa WHERE PessoaID = ?", id), "cobranca");

    // Without a password the stored settings count as incomplete.
    sql("UPDATE Pessoa SET FinanceiroSenha = NULL WHERE PessoaID = ?", id);
    lida = gfLerConfiguracaoEmail(glUsuarioID);
    EXPECT_FALSE(gfConfiguracaoEmailCompleta(lida));
    EXPECT_EQ(lida.porta, "587");
    EXPECT_FALSE(lida.autenticacao);
}

TEST_F(EnvioEmailCobranca, PaginaHtmlSubstituiOModeloEServidorFechadoEhFalhaLegivel)
{
    QTemporaryDir pasta;
    const QString pagina = pasta.filePath(QStringLiteral("Daily_Report.htm"));
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<html><body>Orçamento nº 15 – Goiânia</body></html>").toUtf8());
    f.close();
    EnvioEmail e = envioValido();
    e.paginaHtml = pagina;
    e.mensagem = QStringLiteral("não deve aparecer");
    const email::Mensagem m = gfMontarMensagemEmail(e);
    EXPECT_EQ(m.html, QStringLiteral("<html><body>Orçamento nº 15 – Goiânia</body></html>"));

    // Nothing listens on the port: the failure reads as the screen shows it.
    int portaLivre = 0;
    {
        SorvedouroSmtp s;
        portaLivre = s.porta();
    }
    e.paginaHtml.clear();
    e.configuracao.porta = QString::number(portaLivre);
    const comum::Resultado r = gfEnviarEmail(glUsuarioID, e);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.endsWith(kFalhaEnvioEmail)) << r.mensagem.toStdString();
    EXPECT_FALSE(r.mensagem.contains(QStringLiteral("segredo")));
}

} // namespace

#include "collection/envio_email.h"

#include "common/email.h"
#include "common/globais.h"
#include "platform/db/conexao.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QVariant>

namespace cobranca {

namespace {

constexpr qint64 kMaiorPaginaHtml = 20 * 1024 * 1024;

QVariant textoOuNuloEmail(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QString escapadoComQuebras(const QString& s)
{
    QString t = s.toHtmlEscaped();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    t.replace(QLatin1Char('\r'), QStringLiteral("<br/>"));
    t.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return t;
}

bool temQuebraDeLinha(const QString& s) { return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')); }

// One row of a single cell over the five columns.
QString linhaUnica(const QString& conteudo, const QString& extra = {})
{
    return QStringLiteral("    <tr>      <td colspan=\"5\" width=\"718\"%1>%2</td>    </tr>").arg(extra, conteudo);
}

QString valorCelula(const QString& texto)
{
    return QStringLiteral("<p style=\"margin-left: 5.65pt\">%1</p>").arg(texto);
}

QString titulo(const QString& texto) { return QStringLiteral("<p><b>%1</b></p>").arg(texto); }

} // namespace

ConfiguracaoEmail gfLerConfiguracaoEmail(long plUsuarioID)
{
    ConfiguracaoEmail c;
    DadosEmail d;
    if (!gfPegarDadosEmail(plUsuarioID, false, d)) return c;
    c.servidor = d.servidor;
    c.endereco = d.endereco;
    c.senhaGuardada = !d.senha.isEmpty();
    if (c.servidor.trimmed().isEmpty() || c.endereco.trimmed().isEmpty() || !c.senhaGuardada) return c;
    c.usuario = d.usuario;
    c.porta = d.porta;
    c.autenticacao = d.autenticacao != 0;
    c.ssl = d.ssl != 0;
    return c;
}

bool gfConfiguracaoEmailCompleta(const ConfiguracaoEmail& c)
{
    return !c.servidor.trimmed().isEmpty() && !c.endereco.trimmed().isEmpty()
           && (!c.senha.isEmpty() || c.senhaGuardada);
}

comum::Resultado gfGravarConfiguracaoEmail(long plUsuarioID, const ConfiguracaoEmail& c)
{
    return comum::gravarEmTransacao([&] {
        const QVariant id = QVariant::fromValue<qint64>(plUsuarioID);
        QVariantList valores{textoOuNuloEmail(c.servidor), textoOuNuloEmail(c.endereco), textoOuNuloEmail(c.usuario),
                             textoOuNuloEmail(c.porta),    c.autenticacao ? 1 : 0,       c.ssl ? 1 : 0};
        QString sql = QStringLiteral("UPDATE Pessoa SET FinanceiroSMTP = ?, FinanceiroEmail = ?, "
                                     "UsuarioAutenticacao = ?, PortaSMTP = ?, ServidorAutenticacao = ?, "
                                     "ServidorConexaoSSL = ?");
        if (!c.senha.isEmpty() || !c.senhaGuardada) {
            sql += QStringLiteral(", FinanceiroSenha = ?");
            valores << gfSelarSenhaEmail(c.senha);
        }
        valores << id;
        goConexao->executar(sql + QStringLiteral(" WHERE PessoaID = ?"), valores);
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
}

QString gfCorpoEmailCRM(const QString& psUnidade, const CamposCRM& crm, const QString& psMensagem,
                        const QString& psEnderecoWeb)
{
    const QString nbsp = QStringLiteral("&nbsp;");
    const auto par = [](const char* w, const QString& conteudo, int colunas = 1) {
        const QString span = colunas > 1 ? QStringLiteral(" colspan=\"%1\"").arg(colunas) : QString();
        return QStringLiteral("      <td%1 width=\"%2\">%3</td>").arg(span, QLatin1String(w), conteudo);
    };
    const auto rotuloValor = [&](const QString& rotulo, const QString& valor) {
        return QStringLiteral("    <tr>") + par("85", titulo(rotulo)) + par("633", valorCelula(valor), 4)
               + QStringLiteral("    </tr>");
    };
    QStringList p;
    p << QStringLiteral("<html>") << QStringLiteral("<head>") << QStringLiteral("  <title></title>")
      << QStringLiteral("</head>") << QStringLiteral("<body>") << QStringLiteral("  <p>&nbsp;</p>")
      << QStringLiteral("  <table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" width=\"718\">");
    p << linhaUnica(QStringLiteral("<p align=\"center\"><b>SISTEMA Pravon CRM - CUSTOMER RELATIONSHIP "
                                   "MANAGEMENT</b></p>"),
                    QStringLiteral(" height=\"38\" align=\"center\""));
    p << linhaUnica(valorCelula(psUnidade.toUpper().toHtmlEscaped()), QStringLiteral(" align=\"center\""));
    p << linhaUnica(valorCelula(nbsp), QStringLiteral(" height=\"27\""));
    p << QStringLiteral("    <tr>") + par("160", titulo(QStringLiteral("N&ordm;&nbsp; Protocolo :")), 2)
             + par("595", valorCelula(crm.protocolo.toHtmlEscaped()), 3) + QStringLiteral("    </tr>");
    p << QStringLiteral("    <tr>") + par("160", titulo(QStringLiteral("Data do Evento:")), 2)
             + par("224", valorCelula(crm.dataInclusao.toHtmlEscaped()))
             + par("116", titulo(QStringLiteral("Hora do Evento:")))
             + par("224", valorCelula(crm.horaInclusao.toHtmlEscaped())) + QStringLiteral("    </tr>");
    p << linhaUnica(valorCelula(nbsp), QStringLiteral(" height=\"29\""));
    p << rotuloValor(QStringLiteral("Solicitante:"), crm.solicitante.toUpper().toHtmlEscaped());
    p << rotuloValor(QStringLiteral("Ocorr&ecirc;ncia:"), nbsp + crm.ocorrencia.toHtmlEscaped());
    p << rotuloValor(QStringLiteral("Solicita&ccedil;&atilde;o:"), crm.descricao.toHtmlEscaped());
    p << linhaUnica(valorCelula(nbsp), QStringLiteral(" height=\"34\""));
    p << linhaUnica(titulo(QStringLiteral("Solicita&ccedil;&atilde;o:")));
    p << linhaUnica(valorCelula(escapadoComQuebras(crm.detalheSolicitacao)));
    p << linhaUnica(valorCelula(nbsp), QStringLiteral(" height=\"28\""));
    p << linhaUnica(titulo(QStringLiteral("Atendente:")));
    p << linhaUnica(
        valorCelula(escapadoComQuebras(crm.resposta) + QStringLiteral("<br/>") + escapadoComQuebras(psMensagem)));
    p << linhaUnica(valorCelula(nbsp));
    p << linhaUnica(QStringLiteral("<p align=\"right\"><span style=\"font-size: 11px\">Sistema Pravon Financeiro "
                                   "&ndash; %1</span></p>")
                        .arg(psEnderecoWeb.toHtmlEscaped()),
                    QStringLiteral(" align=\"right\""));
    p << QStringLiteral("  </table>") << QStringLiteral("  <p>&nbsp;</p>") << QStringLiteral("</body>")
      << QStringLiteral("</html>");
    return p.join(QString());
}

comum::Resultado gfConsistirEnvioEmail(const EnvioEmail& e)
{
    using comum::Resultado;
    if (!gfConfiguracaoEmailCompleta(e.configuracao)) return Resultado::falha(kErroConfiguracaoEmail);
    if (temQuebraDeLinha(e.para) || temQuebraDeLinha(e.copia) || temQuebraDeLinha(e.assunto))
        return Resultado::falha(kQuebraNoCabecalho, temQuebraDeLinha(e.para)    ? QStringLiteral("txtPara")
                                                    : temQuebraDeLinha(e.copia) ? QStringLiteral("txtCopia")
                                                                                : QStringLiteral("txtAssunto"));
    if (e.para.trimmed().isEmpty()) return Resultado::falha({}, QStringLiteral("txtPara"));
    if (!e.para.contains(QLatin1Char('@'))) return Resultado::falha(kParaInvalido, QStringLiteral("txtPara"));
    if (!e.copia.trimmed().isEmpty() && !e.copia.contains(QLatin1Char('@')))
        return Resultado::falha(kCopiaInvalida, QStringLiteral("txtCopia"));
    if (!e.anexo.trimmed().isEmpty() && !QFileInfo(e.anexo.trimmed()).isFile())
        return Resultado::falha(kAnexoAusente, QStringLiteral("txtAnexo"));
    if (e.configuracao.autenticacao && !e.configuracao.ssl)
        return Resultado::falha(kAutenticacaoSemSsl, QStringLiteral("chkSSL"));
    return Resultado::sucesso();
}

email::Mensagem gfMontarMensagemEmail(const EnvioEmail& e, QString* psErro)
{
    email::Mensagem m;
    const QString de = e.configuracao.endereco.trimmed();
    m.de = m.remetente = m.responderPara = de;
    m.para = email::separarEnderecos(e.para);
    m.copia = email::separarEnderecos(e.copia);
    if (e.copiaOcultaRemetente) m.copiaOculta << de;
    m.assunto = e.assunto;
    m.html = gfCorpoEmailCRM(e.unidade, e.crm, e.mensagem, e.enderecoWeb);
    const QString pagina = e.paginaHtml.trimmed();
    if (!pagina.isEmpty()) {
        const QUrl url(pagina);
        const QString caminho = url.isLocalFile() ? url.toLocalFile() : pagina;
        QFile arquivo(caminho);
        if (!QFileInfo(caminho).isFile() || QFileInfo(caminho).size() > kMaiorPaginaHtml
            || !arquivo.open(QIODevice::ReadOnly)) {
            if (psErro) *psErro = QStringLiteral("Página HTML não encontrada ou ilegível: ") + pagina;
        } else {
            m.html = QString::fromUtf8(arquivo.readAll());
        }
    }
    if (!e.anexo.trimmed().isEmpty() && QFileInfo(e.anexo.trimmed()).isFile()) m.anexos << e.anexo.trimmed();
    return m;
}

comum::Resultado gfEnviarEmail(long plUsuarioID, const EnvioEmail& e)
{
    comum::Resultado r = gfConsistirEnvioEmail(e);
    if (!r) return r;
    QString erroPagina;
    const email::Mensagem m = gfMontarMensagemEmail(e, &erroPagina);
    if (!erroPagina.isEmpty()) return comum::Resultado::falha(erroPagina + kFalhaEnvioEmail, QStringLiteral("txtHtml"));
    email::Servidor s;
    s.endereco = e.configuracao.servidor.trimmed();
    s.porta = e.configuracao.porta.trimmed().isEmpty() ? 25 : e.configuracao.porta.trimmed().toInt();
    s.tls = e.configuracao.ssl;
    s.autenticar = e.configuracao.autenticacao;
    s.usuario = e.configuracao.usuario.trimmed();
    s.senha = e.configuracao.senha;
    if (s.senha.isEmpty()) {
        DadosEmail d;
        if (gfPegarDadosEmail(plUsuarioID, false, d)) s.senha = d.senha;
    }
    s.tempoConexaoSegundos = 60;
    const email::Resultado enviado = email::enviar(s, m);
    if (!enviado.enviado) return comum::Resultado::falha(enviado.erro + kFalhaEnvioEmail);
    return comum::Resultado::sucesso();
}

} // namespace cobranca

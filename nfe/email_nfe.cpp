#include "nfe/email_nfe.h"

#include "common/globais.h"
#include "platform/email/email.h"
#include "platform/ui/dialogos.h"

#include <QFileInfo>

const QString ksPortalNFe = QStringLiteral("http://www.nfe.fazenda.gov.br/portal");

namespace {

QString h(const QString& t) { return t.toHtmlEscaped(); }

struct TextosCorpo {
    QString titulo;    // after "Nota Fiscal Eletrônica" / the CC-e title
    QString abertura;  // the first sentence up to the series
    QString protocolo; // the label of the protocol
    QString valorProtocolo;
};

QString corpo(const TextosCorpo& t, const QString& serie, const QString& numero, const QString& nome, const QString& documento,
              const QString& chave, const QString& empresa)
{
    const QString p = QStringLiteral("<p class=MsoNormal style='mso-margin-top-alt:auto;mso-margin-bottom-alt:auto'>");
    const QString fonte8 = QStringLiteral("<span style='font-size:8.0pt;font-family:\"Verdana\",\"sans-serif\";color:#222222'>");
    QString html;
    html += QStringLiteral("<html><head><meta http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head>"
                           "<body lang=PT-BR><div class=WordSection1>"
                           "<table class=MsoNormalTable border=0 cellspacing=0 cellpadding=0 width=\"100%\" style='width:100.0%;mso-cellspacing:0cm'>"
                           "<tr><td style='padding:0cm 0cm 0cm 0cm'></td></tr>"
                           "<tr><td style='background:#DDDDDD;padding:37.5pt 37.5pt 37.5pt 37.5pt'><div align=center>"
                           "<table class=MsoNormalTable border=0 cellspacing=0 cellpadding=0 width=653 "
                           "style='width:489.9pt;background:white;mso-cellspacing:0cm'>");
    html += QStringLiteral("<tr><td style='padding:7.5pt 7.5pt 7.5pt 7.5pt'>") + p
            + QStringLiteral("<b><span style='font-size:8.5pt;font-family:\"Verdana\",\"sans-serif\";color:#222222'>") + t.titulo
            + QStringLiteral("</span></b></p></td></tr>");
    html += QStringLiteral("<tr><td style='border-top:solid #CCCCCC 1.0pt;border-bottom:solid #CCCCCC 1.0pt;padding:7.5pt 7.5pt 7.5pt 7.5pt'>"
                           "<table class=MsoNormalTable border=0 cellspacing=0 cellpadding=0 width=\"100%\" style='width:100.0%'>");
    html += QStringLiteral("<tr><td>") + p + fonte8 + t.abertura + h(serie) + QLatin1Char('/') + h(numero)
            + QStringLiteral("] emitida para: <br><br></span></p></td></tr>");
    html += QStringLiteral("<tr><td>") + p + fonte8 + QStringLiteral("<b>Razão Social / Nome</b><br>") + h(nome)
            + QStringLiteral("</span></p></td></tr>");
    html += QStringLiteral("<tr><td>") + p + fonte8 + QStringLiteral("<b>C.N.P.J / C.P.F (MF): </b><br>") + h(documento)
            + QStringLiteral("</span></p></td></tr>");
    html += QStringLiteral("<tr><td>") + p + fonte8 + QStringLiteral("&nbsp;</span></p></td></tr>");
    html += QStringLiteral("<tr><td>") + p + fonte8
            + QStringLiteral("Para verificar a autorização da SEFAZ referente à nota acima mencionada, acesse o portal da "
                             "nota fiscal eletrônica através do link: <br><br><a href=\"")
            + h(ksPortalNFe) + QStringLiteral("\">") + h(ksPortalNFe) + QStringLiteral("</a><br><br><b>Chave de Acesso:</b><br>")
            + h(chave) + QStringLiteral("<br><br><b>") + t.protocolo + QStringLiteral("</b><br>") + t.valorProtocolo
            + QStringLiteral("<br>Este e-mail foi enviado automaticamente pelo sistema de Nota Fiscal Eletrônica (NF-e) da empresa: ")
            + h(empresa) + QStringLiteral("</span></p></td></tr></table></td></tr>");
    html += QStringLiteral("<tr><td style='padding:7.5pt 7.5pt 7.5pt 7.5pt'><p class=MsoNormal align=center style='text-align:center'>"
                           "<span style='font-size:8.5pt;font-family:\"Verdana\",\"sans-serif\"'><a href=\"")
            + h(gsSuporteSite) + QStringLiteral("\"><span style='color:#31859C'>Vantorel Dirododi</span></a>"
                                                "<span style='color:#AAAAAA'> | Sistema Pravon Empresarial</span></span></p></td></tr>");
    html += QStringLiteral("</table></div></td></tr>"
                           "<tr><td><p class=MsoNormal align=center style='text-align:center'>"
                           "<span style='font-size:7.5pt;font-family:\"Arial\",\"sans-serif\";color:#555555'>Powered by Vantorel Dirododi – <a href=\"")
            + h(gsSuporteSite) + QStringLiteral("\">") + h(gsSuporteSite) + QStringLiteral("</a><br><span style='color:#AAAAAA'>E-mail: ")
            + h(gsSuporteEmail) + QStringLiteral("</span></span></p></td></tr></table></div></body></html>");
    return html;
}

const QString kAberturaNFe = QStringLiteral("Esta mensagem refere-se à Nota Fiscal Eletrônica Nacional emitida de série/número [");

} // namespace

QString gfMontarCorpoEmailNFe(const QString& psSerie, const QString& psNumero, const QString& psNome, const QString& psCpfCnpj,
                              const QString& psChave, const QString& psProtocolo, const QString& psEmpresa)
{
    return corpo({QStringLiteral("Nota Fiscal Eletrônica Nacional - NFe"), kAberturaNFe, QStringLiteral("Protocolo:"), h(psProtocolo)},
                 psSerie, psNumero, psNome, psCpfCnpj, psChave, psEmpresa);
}

QString gfMontarCorpoEmailCancelamento(const QString& psSerie, const QString& psNumero, const QString& psNome,
                                       const QString& psCpfCnpj, const QString& psChave, const QString& psProtocolo,
                                       const QString& psEmpresa)
{
    return corpo({QStringLiteral("Nota Fiscal Eletrônica Nacional - NFe"),
                  QStringLiteral("Esta mensagem refere-se ao CANCELAMENTO Nota Fiscal Eletrônica Nacional emitida de série/número ["),
                  QStringLiteral("Protocolo:"), h(psProtocolo)},
                 psSerie, psNumero, psNome, psCpfCnpj, psChave, psEmpresa);
}

QString gfMontarCorpoEmailCCe(const QString& psSerie, const QString& psNumero, const QString& psNome, const QString& psCpfCnpj,
                              const QString& psChave, const QString& psProtocolo, const QString& psSequencia,
                              const QString& psEmpresa)
{
    return corpo({QStringLiteral("Carta de Correção Eletrônica - CCe"), kAberturaNFe, QStringLiteral("Protocolo / Sequência:"),
                  h(psProtocolo) + QStringLiteral(" / ") + h(psSequencia)},
                 psSerie, psNumero, psNome, psCpfCnpj, psChave, psEmpresa);
}

bool gfEnviarEmailNFe(const QString& psServidor, const QString& psPorta, bool pbAutenticar, bool pbSSL, const QString& psUsuario,
                      const QString& psSenha, const QString& psRemetente, const QString& psAssunto, const QString& psDestinatario,
                      const QString& psCorpoHTML, const QString& psAnexos)
{
    email::Servidor s;
    s.endereco = psServidor.trimmed();
    bool portaOk = false;
    s.porta = psPorta.trimmed().toInt(&portaOk);
    s.tls = pbSSL;
    s.autenticar = pbAutenticar;
    s.usuario = psUsuario;
    s.senha = psSenha;
    s.tempoConexaoSegundos = 60;

    email::Mensagem m;
    // The firm's own mailbox sends, takes the answers and keeps a copy of each message.
    m.de = m.remetente = m.responderPara = psRemetente.trimmed();
    m.copia = {psRemetente.trimmed()};
    m.para = email::separarEnderecos(psDestinatario);
    m.assunto = psAssunto;
    m.html = psCorpoHTML;
    for (const QString& a : psAnexos.split(QLatin1Char(';'))) {
        const QString caminho = a.trimmed();
        if (!caminho.isEmpty() && QFileInfo(caminho).isFile()) m.anexos << caminho;
    }

    const email::Resultado r = portaOk && s.porta > 0 ? email::enviar(s, m) : email::Resultado{false, QStringLiteral("Porta SMTP inválida: ") + psPorta};
    if (!r.enviado)
        ui::dialogos().mensagem(r.erro + QStringLiteral(" - Erro ao tentar enviar a mensagem"), ui::Botoes::Ok, ui::Icone::Critico,
                                gsUsuarioBD);
    return r.enviado;
}

#include "platform/nfe/servico/respostas.h"

#include "platform/nfe/servico/servico.h"
#include "platform/nfe/servico/soap.h"
#include "platform/nfe/servico/xml_documento.h"

#include <QRegularExpression>
#include <libxml/tree.h>

namespace sefaz {

namespace {

// The message's own child element (not one inside its protNFe).
QString filhoRespostas(xmlNode* mensagem, const char* nome)
{
    for (xmlNode* n = mensagem ? mensagem->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && nomeLocal(n) == QLatin1String(nome))
            return texto(n).trimmed();
    return {};
}

} // namespace

Situacao lerSituacao(xmlNode* mensagem)
{
    Situacao s;
    s.cStat = filhoRespostas(mensagem, "cStat");
    s.xMotivo = filhoRespostas(mensagem, "xMotivo");
    xmlNode* infRec = primeiroElemento(mensagem, "infRec");
    s.nRec = infRec ? textoDoPrimeiro(infRec, "nRec").trimmed() : filhoRespostas(mensagem, "nRec");
    s.tMed = (infRec ? textoDoPrimeiro(infRec, "tMed") : filhoRespostas(mensagem, "tMed")).trimmed().toInt();
    return s;
}

Protocolo lerProtocolo(xmlNode* mensagem)
{
    Protocolo p;
    xmlNode* prot = primeiroElemento(mensagem, "protNFe");
    if (!prot)
        return p;
    xmlNode* inf = primeiroElemento(prot, "infProt");
    p.chNFe = textoDoPrimeiro(inf, "chNFe").trimmed();
    p.cStat = textoDoPrimeiro(inf, "cStat").trimmed();
    p.xMotivo = textoDoPrimeiro(inf, "xMotivo").trimmed();
    p.dhRecbto = textoDoPrimeiro(inf, "dhRecbto").trimmed();
    p.nProt = textoDoPrimeiro(inf, "nProt").trimmed();
    // The key names the files the protocol is written to; the code decides what is written.
    static const QRegularExpression chave(QStringLiteral("^[0-9]{44}$"));
    if (!chave.match(p.chNFe).hasMatch())
        throw ErroServico(QStringLiteral("O protocolo da resposta traz a chave \"%1\", que não é uma chave de NF-e.")
                              .arg(p.chNFe.left(60)));
    if (!codigoSituacaoValido(p.cStat)
        || (p.cStat < QLatin1String("200") && !autorizado(p.cStat) && p.cStat != QLatin1String("110")))
        throw ErroServico(QStringLiteral("O protocolo da NF-e %1 traz o código de situação \"%2\", que não é um "
                                         "código de protocolo.")
                              .arg(p.chNFe, p.cStat.left(20)));
    p.xml = serializarElemento(prot);
    return p;
}

bool autorizado(const QString& cStat) { return cStat == QLatin1String("100") || cStat == QLatin1String("150"); }

bool denegado(const QString& cStat)
{
    static const QStringList codigos = {QStringLiteral("110"), QStringLiteral("205"), QStringLiteral("301"),
                                        QStringLiteral("302"), QStringLiteral("303")};
    return codigos.contains(cStat);
}

QString textoSituacao(const QString& cStat, const QString& xMotivo) { return cStat + QStringLiteral(" - ") + xMotivo; }

QString textoLoteRecebido(const QString& nRec)
{
    return QStringLiteral("103 - Lote recebido com sucesso. Recibo: ") + nRec;
}

QString textoDenegado(const Protocolo& p)
{
    return p.cStat + QStringLiteral(" - Denegação de uso: ") + p.xMotivo;
}

QString textoConsultaAutorizada(const Protocolo& p)
{
    const PosicoesConsulta& pos = posicoesConsulta;
    const QString rotuloData = QStringLiteral("Data/Hora: ");
    const QString rotuloProtocolo = QStringLiteral(" Prot: ");
    QString t = textoSituacao(p.cStat, p.xMotivo).leftJustified(pos.dataInicio - 1 - int(rotuloData.size()), u' ', true);
    // dhRecbto: yyyy-mm-ddThh:mm:ss with or without a zone.
    const QString data = p.dhRecbto.mid(8, 2) + u'/' + p.dhRecbto.mid(5, 2) + u'/' + p.dhRecbto.left(4);
    t += rotuloData + data.leftJustified(pos.dataTamanho, u' ', true);
    t = t.leftJustified(pos.horaInicio - 1, u' ', true) + p.dhRecbto.mid(11, pos.horaTamanho).leftJustified(pos.horaTamanho);
    t = t.leftJustified(pos.protocoloInicio - 1 - int(rotuloProtocolo.size()), u' ', true) + rotuloProtocolo;
    return t + p.nProt;
}

} // namespace sefaz

#include "platform/nfe/servico/soap.h"

#include "platform/nfe/servico/servico.h"

#include <libxml/tree.h>

#include <QList>
#include <cstring>

namespace sefaz {

namespace {

constexpr const char* kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

const DescricaoOperacao kOperacoes[] = {
    {"NFeAutorizacao", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeAutorizacao", "nfeAutorizacaoLote", "retEnviNFe",
     "103 104"},
    {"NFeRetAutorizacao", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeRetAutorizacao", "nfeRetAutorizacaoLote",
     "retConsReciNFe", "104 105 106"},
    {"NfeConsultaProtocolo", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeConsulta2", "nfeConsultaNF2", "retConsSitNFe",
     "100 101 110 150 151 155"},
    {"NfeStatusServico", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2", "nfeStatusServicoNF2",
     "retConsStatServ", "107 108 109"},
    {"NfeRecepcaoEvento", "http://www.portalfiscal.inf.br/nfe/wsdl/RecepcaoEvento", "nfeRecepcaoEvento", "retEnvEvento",
     "128"},
    {"NfeInutilizacao", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeInutilizacao2", "nfeInutilizacaoNF2", "retInutNFe",
     "102", "infInut"},
};

bool noEspaco(xmlNode* n, const char* espaco)
{
    return n && n->ns && n->ns->href && std::strcmp(reinterpret_cast<const char*>(n->ns->href), espaco) == 0;
}

bool e(xmlNode* n, const char* espaco, const char* nome)
{
    return n && n->type == XML_ELEMENT_NODE && noEspaco(n, espaco)
           && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0;
}

// The element children, in order.
QList<xmlNode*> filhos(xmlNode* pai)
{
    QList<xmlNode*> r;
    for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            r << n;
    return r;
}

// Only blanks may stand beside the single element a SOAP Body or result holds.
bool unicoFilho(xmlNode* pai, xmlNode*& filho)
{
    const QList<xmlNode*> f = filhos(pai);
    filho = f.size() == 1 ? f.first() : nullptr;
    return filho != nullptr;
}

} // namespace

const DescricaoOperacao& descricao(Operacao operacao) { return kOperacoes[int(operacao)]; }

QString acaoSoap(Operacao operacao)
{
    const DescricaoOperacao& d = descricao(operacao);
    return QLatin1String(d.espacoWsdl) + QLatin1Char('/') + QLatin1String(d.metodo);
}

QString versaoDados(Operacao operacao)
{
    return operacao == Operacao::RecepcaoEvento ? QStringLiteral("1.00") : QStringLiteral("3.10");
}

QString escaparXml(const QString& texto) { return texto.toHtmlEscaped(); }

QByteArray montarEnvelope(Operacao operacao, const QString& cUF, const QByteArray& dados)
{
    const QByteArray ns = descricao(operacao).espacoWsdl;
    QByteArray e;
    e += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    e += "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"";
    e += kSoap12;
    e += "\"><soap12:Header><nfeCabecMsg xmlns=\"" + ns + "\"><cUF>" + escaparXml(cUF).toUtf8()
         + "</cUF><versaoDados>" + versaoDados(operacao).toUtf8() + "</versaoDados></nfeCabecMsg></soap12:Header>";
    e += "<soap12:Body><nfeDadosMsg xmlns=\"" + ns + "\">" + dados + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
    return e;
}

bool codigoSituacaoValido(const QString& cStat)
{
    return cStat.size() == 3 && cStat[0] >= u'1' && cStat[0] <= u'9' && cStat[1].isDigit() && cStat[2].isDigit()
           && cStat[1].unicode() < 128 && cStat[2].unicode() < 128;
}

RespostaSoap lerResposta(Operacao operacao, const QByteArray& resposta)
{
    const DescricaoOperacao& d = descricao(operacao);
    const QString servico = QLatin1String(d.nome);
    RespostaSoap r{DocumentoXml::ler(resposta), nullptr};
    if (!r.documento.valido())
        throw ErroServico(QStringLiteral("A resposta do serviço %1 não pôde ser lida. %2").arg(servico, r.documento.erro()));
    const auto forma = [&](const QString& motivo) {
        return ErroServico(QStringLiteral("A resposta do serviço %1 não é uma resposta do serviço: %2.").arg(servico, motivo));
    };
    xmlNode* envelope = r.documento.raiz();
    if (!e(envelope, kSoap12, "Envelope"))
        throw forma(QStringLiteral("falta o envelope SOAP 1.2"));
    // An optional Header, then the Body; the message is read from the Body only.
    const QList<xmlNode*> partes = filhos(envelope);
    xmlNode* corpo = nullptr;
    if (partes.size() == 1 && e(partes[0], kSoap12, "Body"))
        corpo = partes[0];
    else if (partes.size() == 2 && e(partes[0], kSoap12, "Header") && e(partes[1], kSoap12, "Body"))
        corpo = partes[1];
    if (!corpo)
        throw forma(QStringLiteral("o envelope não tem um Body SOAP"));
    xmlNode* resultado = nullptr;
    if (!unicoFilho(corpo, resultado))
        throw forma(QStringLiteral("o Body não traz um único elemento"));
    if (e(resultado, kSoap12, "Fault")) {
        QString motivo = textoDoPrimeiro(resultado, "Text").trimmed();
        if (motivo.isEmpty())
            motivo = texto(resultado).simplified();
        throw ErroServico(QStringLiteral("O serviço %1 respondeu com uma falha: %2").arg(servico, motivo));
    }
    const QByteArray nomeResultado = QByteArray(d.metodo) + "Result";
    if (!e(resultado, d.espacoWsdl, nomeResultado.constData()))
        throw forma(QStringLiteral("o Body traz %1 no lugar de %2 do espaço %3")
                        .arg(nomeLocal(resultado), QLatin1String(nomeResultado), QLatin1String(d.espacoWsdl)));
    if (!unicoFilho(resultado, r.mensagem) || !e(r.mensagem, kNamespaceNFe, d.retorno))
        throw ErroServico(QStringLiteral("A resposta do serviço %1 não traz a mensagem %2 do espaço %3.")
                              .arg(servico, QLatin1String(d.retorno), QLatin1String(kNamespaceNFe)));
    xmlNode* grupo = r.mensagem;
    if (d.grupoSituacao) {
        grupo = nullptr;
        for (xmlNode* n : filhos(r.mensagem))
            if (e(n, kNamespaceNFe, d.grupoSituacao))
                grupo = n;
    }
    QString cStat;
    for (xmlNode* n : filhos(grupo))
        if (nomeLocal(n) == QLatin1String("cStat"))
            cStat = texto(n).trimmed();
    if (!codigoSituacaoValido(cStat))
        throw forma(QStringLiteral("o código de situação \"%1\" não é um código válido").arg(cStat));
    if (d.situacoes && cStat < QLatin1String("200")
        && !QString::fromLatin1(d.situacoes).split(u' ').contains(cStat))
        throw forma(QStringLiteral("o código de situação %1 não é uma resposta deste serviço").arg(cStat));
    return r;
}

} // namespace sefaz

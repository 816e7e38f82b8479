#include "platform/nfe/servico/soap.h"

#include "platform/nfe/servico/servico.h"

#include <libxml/tree.h>

#include <cstring>

namespace sefaz {

namespace {

constexpr const char* kSoap12 = "http://www.w3.org/2003/05/soap-envelope";

const DescricaoOperacao kOperacoes[] = {
    {"NFeAutorizacao", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeAutorizacao", "nfeAutorizacaoLote", "retEnviNFe"},
    {"NFeRetAutorizacao", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeRetAutorizacao", "nfeRetAutorizacaoLote",
     "retConsReciNFe"},
    {"NfeConsultaProtocolo", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeConsulta2", "nfeConsultaNF2", "retConsSitNFe"},
    {"NfeStatusServico", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2", "nfeStatusServicoNF2",
     "retConsStatServ"},
    {"NfeRecepcaoEvento", "http://www.portalfiscal.inf.br/nfe/wsdl/RecepcaoEvento", "nfeRecepcaoEvento", "retEnvEvento"},
    {"NfeInutilizacao", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeInutilizacao2", "nfeInutilizacaoNF2", "retInutNFe"},
};

bool noSoap(xmlNode* n)
{
    return n && n->ns && n->ns->href && std::strcmp(reinterpret_cast<const char*>(n->ns->href), kSoap12) == 0;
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

RespostaSoap lerResposta(Operacao operacao, const QByteArray& resposta)
{
    const DescricaoOperacao& d = descricao(operacao);
    RespostaSoap r{DocumentoXml::ler(resposta), nullptr};
    if (!r.documento.valido())
        throw ErroServico(QStringLiteral("A resposta do serviço %1 não pôde ser lida. %2")
                              .arg(QLatin1String(d.nome), r.documento.erro()));
    xmlNode* falha = primeiroElemento(r.documento.raiz(), "Fault");
    if (falha && noSoap(falha)) {
        QString motivo = textoDoPrimeiro(falha, "Text").trimmed();
        if (motivo.isEmpty())
            motivo = texto(falha).simplified();
        throw ErroServico(QStringLiteral("O serviço %1 respondeu com uma falha: %2").arg(QLatin1String(d.nome), motivo));
    }
    r.mensagem = primeiroElemento(r.documento.raiz(), d.retorno);
    if (!r.mensagem)
        throw ErroServico(QStringLiteral("A resposta do serviço %1 não traz a mensagem %2.")
                              .arg(QLatin1String(d.nome), QLatin1String(d.retorno)));
    return r;
}

} // namespace sefaz

#pragma once
// The SOAP 1.2 messages of the NF-e 3.10 web services: the nfeCabecMsg header and
// the nfeDadosMsg body going out, the result's message coming back.
#include "platform/nfe/servico/xml_documento.h"

#include <QByteArray>
#include <QString>

namespace sefaz {

enum class Operacao { Autorizacao,
                      RetAutorizacao,
                      Consulta,
                      StatusServico,
                      RecepcaoEvento,
                      Inutilizacao };

struct DescricaoOperacao {
    const char* nome;       // the settings' name of its address
    const char* espacoWsdl; // the service's namespace
    const char* metodo;     // the SOAP operation
    const char* retorno;    // the message the result carries
    // The codes below 200 (the ones that are not refusals) its message may carry,
    // separated by blanks; nullptr: any.
    const char* situacoes = nullptr;
    // The group of the message that holds its cStat (infInut of the voiding);
    // nullptr: the message itself.
    const char* grupoSituacao = nullptr;
};
const DescricaoOperacao& descricao(Operacao operacao);

QString acaoSoap(Operacao operacao);
// The versaoDados of the header: "1.00" for the event service, "3.10" otherwise.
QString versaoDados(Operacao operacao);
// dados: the message element (enviNFe, consReciNFe, ...) as text, without a declaration.
QByteArray montarEnvelope(Operacao operacao, const QString& cUF, const QByteArray& dados);

// The answer and, inside it, the operation's message element.
struct RespostaSoap {
    DocumentoXml documento;
    _xmlNode* mensagem = nullptr;
};
// Throws ErroServico for a SOAP fault, an answer that is not XML, and one of
// another shape than the operation's: a SOAP 1.2 Envelope whose Body holds the
// <metodo>Result of the service's namespace, which holds the message element in
// the NF-e namespace, whose cStat is a code of three digits and, below 200, one
// of the operation's situacoes.
RespostaSoap lerResposta(Operacao operacao, const QByteArray& resposta);

// Three digits, from 100 to 999: the authority's codes.
bool codigoSituacaoValido(const QString& cStat);

// Text escaped for an XML element.
QString escaparXml(const QString& texto);

} // namespace sefaz

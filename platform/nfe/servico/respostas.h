#pragma once
// The authority's answers read into plain values, and the answer texts the
// component gives its callers.
#include <QByteArray>
#include <QString>

struct _xmlNode;

namespace sefaz {

// cStat and xMotivo of a message, and its receipt and mean time when it has them.
struct Situacao {
    QString cStat;
    QString xMotivo;
    QString nRec;
    int tMed = 0;
};
Situacao lerSituacao(_xmlNode* mensagem);

// One protNFe.
struct Protocolo {
    QString chNFe;
    QString cStat;
    QString xMotivo;
    QString dhRecbto;
    QString nProt;
    QByteArray xml; // the element as a document of its own writes it
    bool vazio() const { return cStat.isEmpty(); }
};
// The first protNFe inside the message; empty when there is none. Throws
// ErroServico when its key is not 44 digits or its code not one of a protocol.
Protocolo lerProtocolo(_xmlNode* mensagem);

// 100 and 150 authorise the use; 110, 205, 301, 302 and 303 deny it.
bool autorizado(const QString& cStat);
bool denegado(const QString& cStat);

// "cStat - xMotivo".
QString textoSituacao(const QString& cStat, const QString& xMotivo);
// The batch received: the receipt's digits are the only digits from the 5th character on.
QString textoLoteRecebido(const QString& nRec);
// A denial, with the marker "Denegação".
QString textoDenegado(const Protocolo& p);
// An authorised consultation: the date (dd/mm/yyyy), the time and the protocol at
// the places of posicoesConsulta.
QString textoConsultaAutorizada(const Protocolo& p);

} // namespace sefaz

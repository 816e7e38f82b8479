#pragma once
// The group writers of the NF-e file, in document order, and the whole document.
#include "nfe/escritor_xml.h"
#include "nfe/registros_nfe.h"

#include <QByteArray>

namespace nfe {

void msGerarIde(EscritorXml& x, const RegistroIde& ide);
void msGerarNFRef(EscritorXml& x, const RegistroIde& ide);
void msGerarEmit(EscritorXml& x, const RegistroEmit& emitente);
void msGerarDest(EscritorXml& x, const RegistroDest& dest);
void msGerarAutXML(EscritorXml& x, const AutorizadosXml& autorizados);
void msGerarDet(EscritorXml& x, const QList<ItemNFe>& detProd);
void msGerarImposto(EscritorXml& x, const ItemNFe& item);
void msGerarTotal(EscritorXml& x, const RegistroTotal& total);
void msGerarTransp(EscritorXml& x, const RegistroTransp& transp);
void msGerarCobr(EscritorXml& x, const RegistroCobr& cobr);
void msGerarInfAdic(EscritorXml& x, const RegistroInfAdic& infAdic);

// The file's bytes: the declaration, NFe, infNFe with the layout version and the
// Id "NFe" + key, the groups in order and the two closing lines.
QByteArray GeraNFe(const DocumentoNFe& documento, const QString& psVersao, const QString& psNomeChave);

} // namespace nfe

#pragma once
// Reads an NF-e or its distribution file (nfeProc) into the DANFE record sets,
// with libxml2: no network, no DTD, no entity expansion.
#include "docprint/registros.h"

#include <QString>

namespace lumidoc {

struct OpcoesLeitura {
    // Normal DANFE: the header set also carries nProt and dhRecbto of the
    // authorisation protocol.
    bool comProtocolo = true;
    // Item quantity and unit value masks (the settings of a normal DANFE).
    QString mascaraQuantidade = QStringLiteral(",0.####");
    QString mascaraValorUnitario = QStringLiteral(",0.00");
    // Items ordered by CFOP and then item number, both as text.
    bool ordenarPorCfop = false;
};

// Throws ErroLumidoc when the file cannot be read or is no well-formed XML. A
// document without infNFe gives a NotaDanfe with vazia set.
// The file must be a regular one within the bounds of outside XML.
NotaDanfe lerNotaDanfe(const QString& arquivo, const OpcoesLeitura& opcoes);
NotaDanfe lerNotaDanfeDeTexto(const QByteArray& xml, const OpcoesLeitura& opcoes);

// The same file under another name too: a link, a hard link, another spelling. An
// output must never be the NF-e it is made from.
bool mesmoArquivo(const QString& a, const QString& b);

} // namespace lumidoc

#pragma once
// The document the service signed last, kept so that the validation and the batch that
// follow in the same run need not read the file they were given back into a tree. The
// file stays the truth: the kept tree serves only while the file holds these very bytes.
#include "platform/nfe/xml_seguro.h"

#include <QByteArray>
#include <QString>

namespace nfeservice {

struct AssinadoRecente {
    QString caminho;        // the signed file, its path normalised
    QByteArray bytes;       // what was written there
    QByteArray raiz;        // the local name of its root element
    DocumentoXml documento; // the signed tree, released once validated

    bool serve(const QString& caminhoNormalizado, const QByteArray& lidos) const
    {
        return caminhoNormalizado == caminho && lidos == bytes;
    }
};

} // namespace nfeservice

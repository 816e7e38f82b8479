#pragma once
#include "platform/db/recordset.h"

namespace db {

// What an engine provides behind a Recordset.
class Recordset::Fonte {
public:
    virtual ~Fonte() = default;
    virtual bool eof() const = 0;
    virtual void moveNext() = 0;
    virtual void moveFirst() = 0;        // throws on forward-only sources
    virtual int recordCount() const = 0; // -1 when unknown
    virtual int quantidadeCampos() const = 0;
    virtual QString nomeCampo(int indice) const = 0;
    virtual int indiceCampo(const QString& nome) const = 0; // -1 when absent; ignores case
    virtual Valor campo(int indice) const = 0;
};

} // namespace db

#pragma once
#include "platform/db/valor.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

enum class Cursor {
    SomenteAvanco, // forward-only, read as it goes
    Cliente        // all rows held in memory: recordCount, moveFirst
};

// The rows of one query. Field lookup by name ignores letter case.
// Reading a field at eof() throws.
class Recordset {
public:
    class Fonte; // engine side
    Recordset();
    explicit Recordset(std::unique_ptr<Fonte> fonte);
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool eof() const;
    void moveNext();
    void moveFirst();        // client cursor only
    int recordCount() const; // client cursor only; -1 on forward-only

    int quantidadeCampos() const;
    QString nomeCampo(int indice) const;
    bool temCampo(const QString& nome) const;

    Valor campo(const QString& nome) const;
    Valor campo(int indice) const;
    Valor operator[](const QString& nome) const { return campo(nome); }

    void fechar();

private:
    std::unique_ptr<Fonte> fonte_;
};

} // namespace db

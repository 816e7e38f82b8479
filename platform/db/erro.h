#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// What went wrong, as callers need to tell it apart.
enum class TipoErro { ChaveDuplicada,
                      Integridade,
                      Ocupado,
                      Outro };

// A database failure: the driver's own description text and its kind.
class ErroBD : public std::runtime_error {
public:
    ErroBD(TipoErro tipo, const QString& descricao, int codigoNativo = 0)
        : std::runtime_error(descricao.toStdString()), tipo_(tipo), descricao_(descricao), codigoNativo_(codigoNativo) {}
    TipoErro tipo() const { return tipo_; }
    const QString& descricao() const { return descricao_; }
    int codigoNativo() const { return codigoNativo_; }

private:
    TipoErro tipo_;
    QString descricao_;
    int codigoNativo_;
};

} // namespace db

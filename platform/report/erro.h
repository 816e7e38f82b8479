#pragma once
#include <QString>
#include <stdexcept>

namespace report {

// A report or print job that could not be produced; the text says why.
class ErroRelatorio : public std::runtime_error {
public:
    explicit ErroRelatorio(const QString& descricao)
        : std::runtime_error(descricao.toStdString()), descricao_(descricao) {}
    const QString& descricao() const { return descricao_; }

private:
    QString descricao_;
};

} // namespace report

#pragma once
#include <QString>
#include <stdexcept>

namespace lumidoc {

// A call that cannot go on; the text is what the user is shown.
class ErroLumidoc : public std::runtime_error {
public:
    explicit ErroLumidoc(const QString& descricao)
        : std::runtime_error(descricao.toStdString()), descricao_(descricao) {}
    const QString& descricao() const { return descricao_; }

private:
    QString descricao_;
};

} // namespace lumidoc

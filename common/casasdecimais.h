#pragma once
// Reads the configured decimals of quantities and unit values, one query per call.
#include <QString>
#include <optional>

namespace casas {

inline const QString kQuantidade = QStringLiteral("QuantidadeCasasProdutos");
inline const QString kValorUnitario = QStringLiteral("QuantidadeCasasValorUnitario");

struct Leitura {
    bool temLinha = false;       // the Configuracao row of ClienteID 7 exists
    std::optional<double> valor; // empty when the column is Null
};

// psColuna must be one of the two names above.
Leitura ler(const QString& psColuna);

} // namespace casas

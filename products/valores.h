#pragma once
// Bound values of the product statements: blank text and an unchosen list go as Null,
// screen numbers are read in Brazilian notation and rounded as the column keeps them.
#include <QString>
#include <QVariant>
#include <optional>

namespace produtos {

QVariant textoOuNulo(const QString& psTexto);
QVariant idOuNulo(const std::optional<long>& plId);
// A key that is always bound, as a 64-bit integer.
QVariant chave(long plId);
// Blank gives 0.
double numeroArredondado(const QString& psTexto, int piCasas);
// Rounded to Configuracao.QuantidadeCasasValorUnitario decimals.
double valorUnitario(const QString& psTexto);
// A field read back: Null is no choice.
std::optional<long> idLido(const QVariant& pvValor);

// The operating unit of the main window.
long unidadeAtual();

} // namespace produtos

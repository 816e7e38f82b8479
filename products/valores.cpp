#include "products/valores.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "platform/ui/servicos.h"
#include "products/checagem.h"

namespace produtos {

QVariant textoOuNulo(const QString& psTexto)
{
    const QString t = psTexto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant idOuNulo(const std::optional<long>& plId) { return plId ? QVariant(qlonglong(*plId)) : QVariant(); }

QVariant chave(long plId) { return qlonglong(plId); }

double numeroArredondado(const QString& psTexto, int piCasas) { return gfArredondar(numeroDe(psTexto), piCasas); }

double valorUnitario(const QString& psTexto)
{
    // The builder knows the configured decimals; a text it cannot read was stopped by the checks.
    if (!ehNumero(psTexto)) return 0;
    return gfFormatarValorUnitarioSQL(psTexto.trimmed()).toDouble();
}

std::optional<long> idLido(const QVariant& pvValor)
{
    if (pvValor.isNull() || !pvValor.isValid()) return std::nullopt;
    return long(pvValor.toLongLong());
}

long unidadeAtual() { return ui::servicos().unidadeAtual(); }

} // namespace produtos

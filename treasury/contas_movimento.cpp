#include "treasury/contas_movimento.h"

#include "calc/consultas.h"

namespace tesouraria {

LimitesNumeroConta gfLimitesNumeroConta(const QString& psNumeroBanco)
{
    if (psNumeroBanco.trimmed() == QLatin1String("341")) return {5, 5};
    return {1, 10};
}

QString gfMensagemTamanhoConta(const LimitesNumeroConta& pLimites)
{
    return QStringLiteral("Conta deve conter no mínimo %1 e no máximo %2 dígitos.").arg(pLimites.minimo).arg(pLimites.maximo);
}

QString gfPegarNumeroBanco(long plBancoID)
{
    return calc::primeiroValor(QStringLiteral("SELECT P.Codigo FROM Pessoa P INNER JOIN PessoaBanco B ON "
                                              "B.PessoaID = P.PessoaID WHERE P.PessoaID = ?"),
                               {qlonglong(plBancoID)})
        .toString();
}

} // namespace tesouraria

#include "treasury/contas_movimento.h"

#include "calc/consultas.h"

namespace tesouraria {

std::span<const BancoConta> gfBancosConta()
{
    // Built on first use, so that the collection's table, built before main(), can copy from it.
    static const BancoConta kBancos[] = {
        {.numero = QStringLiteral("341"), .larguraConta = 5, .contaDeLarguraFixa = true},
        {.numero = QStringLiteral("237"), .larguraConta = 7, .remessaExigeCodigoEmpresa = true},
    };
    return kBancos;
}

const BancoConta* gfBancoConta(const QString& psNumeroBanco)
{
    const QString numero = psNumeroBanco.trimmed();
    for (const BancoConta& b : gfBancosConta())
        if (b.numero == numero) return &b;
    return nullptr;
}

LimitesNumeroConta gfLimitesNumeroConta(const QString& psNumeroBanco)
{
    const BancoConta* b = gfBancoConta(psNumeroBanco);
    if (b && b->contaDeLarguraFixa) return {b->larguraConta, b->larguraConta};
    return {};
}

QString gfMensagemTamanhoConta(const LimitesNumeroConta& pLimites)
{
    return QStringLiteral("Conta deve conter no mínimo %1 e no máximo %2 dígitos.")
        .arg(pLimites.minimo)
        .arg(pLimites.maximo);
}

bool gfRemessaExigeCodigoEmpresa(const QString& psNumeroBanco)
{
    const BancoConta* b = gfBancoConta(psNumeroBanco);
    return b && b->remessaExigeCodigoEmpresa;
}

QString gfPegarNumeroBanco(long plBancoID)
{
    return calc::primeiroValor(QStringLiteral("SELECT P.Codigo FROM Pessoa P INNER JOIN PessoaBanco B ON "
                                              "B.PessoaID = P.PessoaID WHERE P.PessoaID = ?"),
                               {qlonglong(plBancoID)})
        .toString();
}

} // namespace tesouraria

#include "receivables/mes_fechado.h"

#include "calc/consultas.h"
#include "calc/estoque.h"

namespace contas {

bool dataEmMesFechado(const QDate& pdtData)
{
    const QDate fechado = calc::ultimoMesFechado(calc::unidadeAtual());
    return fechado.isValid() && pdtData.isValid() && pdtData < fechado.addMonths(1);
}

QString mensagemDataFechada(const QString& psRotulo)
{
    return QStringLiteral("O campo \"") + psRotulo + QStringLiteral("\" deve ser maior do que a data do fechamento.");
}

comum::Resultado recusarMesFechado(const QDate& pdtData, const QString& psRotulo, const QString& psCampo)
{
    if (!dataEmMesFechado(pdtData)) return comum::Resultado::sucesso();
    return comum::Resultado::falha(mensagemDataFechada(psRotulo), psCampo);
}

} // namespace contas

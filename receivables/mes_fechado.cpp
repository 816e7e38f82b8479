#include "receivables/mes_fechado.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "common/formatacao.h"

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

QString mensagemMesFechado(const QDate& pdtData)
{
    return QStringLiteral("O mês de %1 de %2 está fechado: nada datado nele pode ser gravado, alterado ou excluído.")
        .arg(gfPegarNomeMes(pdtData.month()))
        .arg(pdtData.year());
}

comum::Resultado recusarMesFechadoNoCampo(const QDate& pdtData, const QString& psCampo)
{
    if (!dataEmMesFechado(pdtData)) return comum::Resultado::sucesso();
    comum::Resultado r = comum::Resultado::emCaixa(mensagemMesFechado(pdtData), comum::Caixa::Erro);
    r.campo = psCampo;
    return r;
}

comum::Resultado recusarMesFechado(const QDate& pdtData) { return recusarMesFechadoNoCampo(pdtData, {}); }

comum::Resultado recusarMesFechado(std::initializer_list<QDate> pDatas, const QString& psCampo)
{
    for (const QDate& d : pDatas)
        if (comum::Resultado r = recusarMesFechadoNoCampo(d, psCampo); !r) return r;
    return comum::Resultado::sucesso();
}

} // namespace contas

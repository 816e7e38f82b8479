#include "common/mes_fechado.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/diario_programa.h"
#include "platform/ui/servicos.h"

namespace comum {

namespace {
long unidadeAtual() { return long(ui::servicos().unidadeAtual()); }
} // namespace

QDate ultimoMesFechado(long plUnidadeId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT UltimoMesFechado FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?"),
        {qlonglong(plUnidadeId)});
    const QDate d = rs.eof() ? QDate() : rs.campo(0).toDate();
    rs.fechar();
    return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate();
}

QDate primeiroDiaAberto(long plUnidadeId)
{
    const QDate fechado = ultimoMesFechado(plUnidadeId);
    return fechado.isValid() ? fechado.addMonths(1) : QDate();
}

bool dataEmMesFechado(const QDate& pdtData, long plUnidadeId)
{
    if (!pdtData.isValid()) return false;
    const QDate aberto = primeiroDiaAberto(plUnidadeId);
    return aberto.isValid() && pdtData < aberto;
}

bool dataEmMesFechado(const QDate& pdtData) { return dataEmMesFechado(pdtData, unidadeAtual()); }

QString mensagemDataFechada(const QString& psRotulo)
{
    return QStringLiteral("O campo \"") + psRotulo + QStringLiteral("\" deve ser maior do que a data do fechamento.");
}

QString mensagemMesFechado(const QDate& pdtData)
{
    return QStringLiteral("O mês de %1 de %2 está fechado: nada datado nele pode ser gravado, alterado ou excluído.")
        .arg(gfPegarNomeMes(pdtData.month()))
        .arg(pdtData.year());
}

Resultado recusarMesFechado(const QDate& pdtData, const QString& psRotulo, const QString& psCampo)
{
    if (!dataEmMesFechado(pdtData)) return Resultado::sucesso();
    return Resultado::falha(mensagemDataFechada(psRotulo), psCampo);
}

Resultado recusarMesFechadoNoCampo(const QDate& pdtData, const QString& psCampo)
{
    if (!dataEmMesFechado(pdtData)) return Resultado::sucesso();
    Resultado r = Resultado::emCaixa(mensagemMesFechado(pdtData), Caixa::Erro);
    r.campo = psCampo;
    return r;
}

Resultado recusarMesFechado(const QDate& pdtData) { return recusarMesFechadoNoCampo(pdtData, {}); }

Resultado recusarMesFechado(std::initializer_list<QDate> pDatas, const QString& psCampo)
{
    for (const QDate& d : pDatas)
        if (Resultado r = recusarMesFechadoNoCampo(d, psCampo); !r) return r;
    return Resultado::sucesso();
}

Resultado exigirMesAberto(const QDate& pdtData, const QString& psCampo, long plUnidadeId)
{
    ui::afirmarSuave(goConexao && goConexao->emTransacao(),
                     QStringLiteral("a data de um movimento conferida com o mês fechado fora de uma transação de "
                                    "gravação"));
    if (!dataEmMesFechado(pdtData, plUnidadeId > 0 ? plUnidadeId : unidadeAtual())) return Resultado::sucesso();
    Resultado r = Resultado::emCaixa(mensagemMesFechado(pdtData), Caixa::Erro);
    r.campo = psCampo;
    anotarRecusaNaGravacao(r);
    return r;
}

} // namespace comum

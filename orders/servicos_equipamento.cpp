#include "orders/servicos_equipamento.h"

#include "calc/consultas.h"
#include "calc/impostos_servico.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "orders/linhas_previa.h"
#include "orders/ordem_servico.h"
#include "platform/db/conexao.h"
#include "transactions/valores_parametro.h"

#include <algorithm>

namespace pedidos {

namespace {

using transacoes::valor2;

QVariant sinalServicoEquipamento(bool b) { return b ? 1 : 0; }

bool servicoDuplicadoEquipamento(const AnaliseTecnica& a, long plEquipamentoId, const ServicoEquipamento& s)
{
    return calc::existeLinha(QStringLiteral("SELECT PreviaTransacaoServicoID FROM PreviaTransacaoServico WHERE "
                                            "PreviaTransacaoID = ? AND PreviaTransacaoEquipamentoID = ? AND ServicoID "
                                            "= ? AND PreviaTransacaoServicoID <> ?"),
                             {qlonglong(a.previaId), qlonglong(plEquipamentoId), qlonglong(s.linha.servicoId),
                              qlonglong(s.linha.transacaoServicoId)});
}

} // namespace

bool escolherServicoEquipamento(const AnaliseTecnica& a, ServicoEquipamento& s, long plServicoId)
{
    const long id = s.linha.transacaoServicoId;
    s = ServicoEquipamento{};
    s.linha.transacaoServicoId = id;
    if (!escolherServicoPrevia(previaDaAnalise(a), s.linha, plServicoId)) return false;
    s.codigo = gfPegarCampoPorID(plServicoId, QStringLiteral("Servico"), QStringLiteral("Codigo"));
    s.descricao = gfPegarCampoPorID(plServicoId, QStringLiteral("Servico"), QStringLiteral("Descricao"));
    s.dataServico = gdtDataTrabalho;
    s.dataGarantia = gdtDataTrabalho.addDays(kDiasGarantiaServico);
    return true;
}

QList<ServicoEquipamento> servicosDoEquipamento(long plPreviaId, long plEquipamentoId)
{
    QList<ServicoEquipamento> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT l.PreviaTransacaoServicoID, l.ServicoID, s.Codigo, s.Descricao, u.Simbologia, "
                       "l.Quantidade, l.ValorUnitario, l.PercentualISS, l.RetencaoISS, l.ValorISSRetido, "
                       "l.ValorISSPagar, l.CentroCustoID, (SELECT MIN(c.PreviaControleServicoID) FROM "
                       "PreviaControleServico c WHERE c.PreviaTransacaoServicoID = l.PreviaTransacaoServicoID) FROM "
                       "PreviaTransacaoServico l LEFT JOIN Servico s ON s.ServicoID = l.ServicoID LEFT JOIN "
                       "UnidadeMedida u ON u.UnidadeMedidaID = s.UnidadeMedidaID WHERE l.PreviaTransacaoID = ? AND "
                       "l.PreviaTransacaoEquipamentoID = ? ORDER BY l.PreviaTransacaoServicoID"),
        {qlonglong(plPreviaId), qlonglong(plEquipamentoId)});
    QList<long> controles;
    for (; !rs.eof(); rs.moveNext()) {
        ServicoEquipamento s;
        s.linha.transacaoServicoId = long(rs.campo(0).toLongLong());
        s.linha.servicoId = long(rs.campo(1).toLongLong());
        s.codigo = rs.campo(2).toString();
        s.descricao = rs.campo(3).toString();
        s.linha.unidade = rs.campo(4).toString();
        s.linha.quantidade = rs.campo(5).toDouble();
        s.linha.valorUnitario = rs.campo(6).toDouble();
        s.linha.aliquotaISS = rs.campo(7).toDouble();
        s.linha.retencaoISS = rs.campo(8).toInt() != 0;
        s.linha.issRetido = rs.campo(9).toDouble();
        s.linha.issPagar = rs.campo(10).toDouble();
        s.linha.valorISS = s.linha.retencaoISS ? s.linha.issRetido : s.linha.issPagar;
        s.linha.centroCustoId = long(rs.campo(11).toLongLong());
        controles << long(rs.campo(12).toLongLong());
        lista << s;
    }
    rs.fechar();
    for (int i = 0; i < lista.size(); ++i) {
        if (controles[i] <= 0) continue;
        db::Recordset c =
            goConexao->consultar(QStringLiteral("SELECT DataServico, DataGarantia FROM "
                                                "PreviaControleServico WHERE PreviaControleServicoID = ?"),
                                 {qlonglong(controles[i])});
        if (c.eof()) continue;
        lista[i].comControle = true;
        lista[i].dataServico = c.campo(0).toDate();
        lista[i].dataGarantia = c.campo(1).toDate();
    }
    return lista;
}

comum::Resultado gravarServicoEquipamento(const AnaliseTecnica& a, long plEquipamentoId, ServicoEquipamento& s,
                                          qint16 piPermissao)
{
    if (a.previaId <= 0 || plEquipamentoId <= 0) return comum::Resultado::falha(comum::kErroGravacao);
    transacoes::ServicoDocumento& l = s.linha;
    if (l.servicoId <= 0)
        return comum::Resultado::falha(QStringLiteral("O campo \"Referência\" precisa ser escolhido na lista."),
                                       QStringLiteral("txtServico"));
    if (comum::Resultado r = recusarLinhaNegativa(l.quantidade, QStringLiteral("txtQuantidadeServico"), l.valorUnitario,
                                                  QStringLiteral("txtServicoUnitario"));
        !r)
        return r;
    if (s.dataServico.isValid() && s.dataGarantia.isValid() && s.dataServico > s.dataGarantia)
        return comum::Resultado::falha(kGarantiaAntesDoServico, QStringLiteral("txtDataServico"));
    if (!gfPegarPermiteDuplicidadeItem() && servicoDuplicadoEquipamento(a, plEquipamentoId, s))
        return comum::Resultado::falha(kRegistroDuplicado, QStringLiteral("txtServico"));
    calcularImpostosServicoPrevia(l);
    const double valor = gfArredondar(valorLinhaServico(l.valorUnitario, l.quantidade, l.unidade), 2);
    const QVariantList valores{qlonglong(l.servicoId),
                               qlonglong(std::max(0L, l.centroCustoId)),
                               valor2(l.valorUnitario),
                               valor2(l.quantidade),
                               valor2(l.aliquotaISS),
                               valor2(l.aliquotaPIS),
                               valor2(l.aliquotaCSSL),
                               valor2(l.aliquotaINSS),
                               valor2(l.aliquotaCofins),
                               valor2(l.aliquotaIRRF),
                               sinalServicoEquipamento(l.retencaoISS),
                               sinalServicoEquipamento(l.retencaoINSS),
                               sinalServicoEquipamento(l.retencaoPIS),
                               sinalServicoEquipamento(l.retencaoIRRF),
                               valor2(l.issRetido),
                               valor2(l.issPagar),
                               valor2(l.pis),
                               valor2(l.cofins),
                               valor2(l.cssl),
                               valor2(l.irrf),
                               valor2(l.inss),
                               valor};
    const QVariantList datas{dataOS(s.dataServico), dataOS(s.dataGarantia)};
    long chave = l.transacaoServicoId;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (l.transacaoServicoId > 0) {
            int passo = gfExecutarSQL(
                QStringLiteral("UPDATE PreviaTransacaoServico SET ServicoID = ?, CentroCustoID = ?, ValorUnitario = ?, "
                               "Quantidade = ?, PercentualISS = ?, PercentualPIS = ?, PercentualCSSL = ?, "
                               "PercentualINSS = ?, PercentualCofins = ?, PercentualIRRF = ?, RetencaoISS = ?, "
                               "RetencaoINSS = ?, RetencaoPIS = ?, RetencaoIRRF = ?, ValorISSRetido = ?, "
                               "ValorISSPagar = ?, ValorPIS = ?, ValorCofins = ?, ValorCSSL = ?, ValorIRRF = ?, "
                               "ValorINSS = ?, ValorTotal = ? WHERE PreviaTransacaoServicoID = ? AND "
                               "PreviaTransacaoEquipamentoID = ?"),
                piPermissao, false,
                valores + QVariantList{qlonglong(l.transacaoServicoId), qlonglong(plEquipamentoId)});
            if (passo == kSqlExecutado)
                passo = gfExecutarSQL(QStringLiteral("UPDATE PreviaControleServico SET DataServico = ?, DataGarantia "
                                                     "= ? WHERE PreviaTransacaoServicoID = ?"),
                                      piPermissao, false, datas + QVariantList{qlonglong(l.transacaoServicoId)});
            return comum::resultadoSql(passo);
        }
        int passo = gfInserirComNovoID(
            QStringLiteral("PreviaTransacaoServico"),
            [&](long id) {
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO PreviaTransacaoServico (ServicoID, CentroCustoID, ValorUnitario, "
                                   "Quantidade, PercentualISS, PercentualPIS, PercentualCSSL, PercentualINSS, "
                                   "PercentualCofins, PercentualIRRF, RetencaoISS, RetencaoINSS, RetencaoPIS, "
                                   "RetencaoIRRF, ValorISSRetido, ValorISSPagar, ValorPIS, ValorCofins, ValorCSSL, "
                                   "ValorIRRF, ValorINSS, ValorTotal, UnidadeOperacionalID, "
                                   "PreviaTransacaoEquipamentoID, PreviaTransacaoServicoID, PreviaTransacaoID) VALUES "
                                   "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    piPermissao, false,
                    valores
                        + QVariantList{qlonglong(calc::unidadeAtual()), qlonglong(plEquipamentoId), qlonglong(id),
                                       qlonglong(a.previaId)});
            },
            &chave);
        // One attempt for the control row: a key another workstation took meanwhile fails the
        // whole save.
        if (passo == kSqlExecutado)
            passo =
                gfExecutarSQL(QStringLiteral(
                                  "INSERT INTO PreviaControleServico (PreviaControleServicoID, "
                                  "PreviaTransacaoEquipamentoID, PreviaTransacaoServicoID, OrdemServico, DataServico, "
                                  "DataGarantia) VALUES (?, ?, ?, ?, ?, ?)"),
                              piPermissao, false,
                              QVariantList{qlonglong(gfPegarProximoID(QStringLiteral("PreviaControleServico"))),
                                           qlonglong(plEquipamentoId), qlonglong(chave), numeroOSTexto(a.numero)}
                                  + datas);
        return comum::resultadoSql(passo);
    });
    if (!r) return r;
    if (l.transacaoServicoId <= 0) s.comControle = true;
    l.transacaoServicoId = chave;
    return r;
}

comum::Resultado excluirServicoEquipamento(const AnaliseTecnica& a, long plLinhaId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        int passo =
            gfExecutarSQL(QStringLiteral("DELETE FROM PreviaControleServico WHERE PreviaTransacaoServicoID = ?"),
                          piPermissao, false, {qlonglong(plLinhaId)});
        if (passo == kSqlExecutado)
            passo =
                gfExecutarSQL(QStringLiteral("DELETE FROM PreviaTransacaoServico WHERE PreviaTransacaoServicoID = ? "
                                             "AND PreviaTransacaoID = ?"),
                              piPermissao, false, {qlonglong(plLinhaId), qlonglong(a.previaId)});
        return comum::resultadoSql(passo);
    });
}

} // namespace pedidos

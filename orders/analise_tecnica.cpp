#include "orders/analise_tecnica.h"

#include "calc/consultas.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "common/opcoes.h"
#include "orders/linhas_previa.h"
#include "orders/ordem_servico.h"
#include "orders/recalculo_previa.h"
#include "platform/db/conexao.h"
#include "transactions/valores_parametro.h"

namespace pedidos {

namespace {

using transacoes::valor2;

QVariant cincoCasasAnalise(double v) { return gfArredondar(v, 5); }

} // namespace

QString numeroOSTexto(long plNumero) { return QStringLiteral("%1").arg(plNumero, 7, 10, QLatin1Char('0')); }

std::optional<AnaliseTecnica> lerAnaliseTecnica(long plNumero, long plClienteId, long plEstadoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT a.PreviaTransacaoID, o.TecnicoID, p.Nome, o.DataAgendamento, o.HoraAgendamento, "
                       "o.DataAnalise, o.HoraAnalise, o.DataConclusao, o.HoraConclusao, o.Parecerer, o.LocalPrestacao "
                       "FROM OrdemServico o INNER JOIN PreviaTransacao a ON a.OrdemServicoID = o.OrdemServicoID LEFT "
                       "JOIN Pessoa p ON p.PessoaID = o.TecnicoID WHERE o.OrdemServicoID = ? AND "
                       "o.UnidadeOperacionalID = ?"),
        {qlonglong(plNumero), qlonglong(calc::unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    AnaliseTecnica a;
    a.numero = plNumero;
    a.clienteId = plClienteId;
    a.estadoId = plEstadoId;
    a.previaId = long(rs.campo(0).toLongLong());
    a.tecnicoId = long(rs.campo(1).toLongLong());
    a.tecnico = rs.campo(2).toString();
    DataHoraOS* momentos[] = {&a.agendamento, &a.analise, &a.conclusao};
    for (int i = 0; i < 3; ++i) {
        momentos[i]->data = rs.campo(3 + 2 * i).toDate();
        momentos[i]->hora = horaMostradaOS(rs.campo(4 + 2 * i).toString());
    }
    const QString solucao = rs.campo(9).toString().trimmed();
    a.solucao = solucao == QLatin1String(".") ? QString() : solucao;
    a.localPrestacao = rs.campo(10).toInt() == 1 ? 1 : 0;
    return a;
}

comum::Resultado consistirAnaliseTecnica(const AnaliseTecnica& a)
{
    if (a.tecnicoId == 0)
        return comum::Resultado::falha(QStringLiteral("O campo \"Técnico\" precisa ser escolhido na lista."),
                                       QStringLiteral("cmbTecnico"));
    if (a.conclusao.data.isValid() && a.solucao.trimmed().isEmpty())
        return comum::Resultado::falha(QStringLiteral("O campo \"Solução Adotada\" precisa ser informado."),
                                       QStringLiteral("txtSolucao"));
    return comum::Resultado::sucesso();
}

comum::Resultado gravarAnaliseTecnica(const AnaliseTecnica& a, qint16 piPermissao)
{
    if (comum::Resultado r = consistirAnaliseTecnica(a); !r) return r;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral(
                              "UPDATE OrdemServico SET TecnicoID = ?, DataAgendamento = ?, HoraAgendamento = ?, "
                              "DataAnalise = ?, HoraAnalise = ?, DataConclusao = ?, HoraConclusao = ?, Parecerer = ?, "
                              "LocalPrestacao = ? WHERE OrdemServicoID = ?"),
                          piPermissao, false,
                          {qlonglong(a.tecnicoId), dataOS(a.agendamento.data), horaOS(a.agendamento.hora),
                           dataOS(a.analise.data), horaOS(a.analise.hora), dataOS(a.conclusao.data),
                           horaOS(a.conclusao.hora), memoOS(a.solucao), a.localPrestacao == 1 ? 1 : 0,
                           qlonglong(a.numero)}));
    });
    if (!r) return r;
    return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
}

comum::Resultado atualizarPreviaAposAnalise(Previa& p, qint16 piPermissao)
{
    Previa nova = p;
    const comum::Resultado r =
        comum::gravarEmTransacao([&] { return comum::resultadoSql(atualizarPrevia(nova, piPermissao)); });
    if (!r) return r;
    p.cabecalho().totais = nova.cabecalho().totais;
    p.parcelas = nova.parcelas;
    return r;
}

Previa previaDaAnalise(const AnaliseTecnica& a)
{
    Previa p = novaPrevia(modoDaAbertura(transacoes::kSaida, kOrdemServico, QStringLiteral("OS"), 0));
    p.numero = a.numero;
    p.cabecalho().transacaoId = a.previaId;
    p.cabecalho().pessoaId = a.clienteId;
    p.cliente.pessoaId = a.clienteId;
    p.cabecalho().endereco.estadoId = a.estadoId;
    return p;
}

QDate ultimaManutencaoEquipamento(long plPreviaId, long plProdutoId, long plGradeId, long plSerieId)
{
    QString sql = QStringLiteral(
        "SELECT o.DataConclusao FROM PreviaTransacao a INNER JOIN OrdemServico o ON o.OrdemServicoID = "
        "a.OrdemServicoID INNER JOIN PreviaTransacaoEquipamento e ON e.PreviaTransacaoID = a.PreviaTransacaoID "
        "WHERE a.PreviaTransacaoID = ? AND e.ProdutoID = ?");
    QVariantList p{qlonglong(plPreviaId), qlonglong(plProdutoId)};
    if (plGradeId > 0) {
        sql += QStringLiteral(" AND e.ProdutoGradeID = ?");
        p << qlonglong(plGradeId);
    }
    if (plSerieId > 0) {
        sql += QStringLiteral(" AND e.ProdutoSerieID = ?");
        p << qlonglong(plSerieId);
    }
    return calc::primeiroValor(sql, p).toDate();
}

QList<EquipamentoAnalise> equipamentosDaAnalise(const AnaliseTecnica& a)
{
    QList<EquipamentoAnalise> lista;
    for (const EquipamentoPrevia& e : lerEquipamentosPrevia(a.previaId))
        lista << EquipamentoAnalise{e, ultimaManutencaoEquipamento(a.previaId, e.produtoId, e.gradeId, e.serieId)};
    return lista;
}

QList<ProdutoEquipamento> produtosDoEquipamento(long plEquipamentoId)
{
    QList<ProdutoEquipamento> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT l.PreviaTransacaoProdutoID, l.ProdutoID, p.Codigo, p.Descricao, u.Simbologia, "
                       "l.ProdutoGradeID, l.Quantidade, l.ValorUnitario, l.ValorItemOriginal, "
                       "l.PercentualDescontoCliente, l.PercentualDescontoConcedido, l.ValorAliquotaICMS, "
                       "l.ValorAliquotaIPI, l.ValorBaseCalculoICMS, l.ValorBaseCalculoIPI, "
                       "l.ValorBaseCalculoICMSSubst, l.ValorICMSSubst, l.CentroCustoID, p.DescontoBaseICMS, "
                       "p.DescontoBaseIPI, l.PercentualMVAST FROM PreviaTransacaoProduto l LEFT JOIN Produto p ON "
                       "p.ProdutoID = l.ProdutoID LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID "
                       "WHERE l.PreviaTransacaoEquipamentoID = ? ORDER BY l.PreviaTransacaoProdutoID"),
        {qlonglong(plEquipamentoId)});
    for (; !rs.eof(); rs.moveNext()) {
        ProdutoEquipamento pe;
        transacoes::ProdutoDocumento& l = pe.linha;
        l.transacaoProdutoId = long(rs.campo(0).toLongLong());
        l.produtoId = long(rs.campo(1).toLongLong());
        l.codigo = rs.campo(2).toString();
        pe.descricao = rs.campo(3).toString();
        pe.unidade = rs.campo(4).toString().toUpper();
        l.gradeId = long(rs.campo(5).toLongLong());
        l.quantidade = rs.campo(6).toDouble();
        l.valorUnitario = rs.campo(7).toDouble();
        l.valorOriginal = rs.campo(8).toDouble();
        l.descontoCliente = rs.campo(9).toDouble();
        l.descontoConcedido = rs.campo(10).toDouble();
        l.aliquotaICMS = rs.campo(11).toDouble();
        l.aliquotaIPI = rs.campo(12).toDouble();
        l.baseICMS = rs.campo(13).toDouble();
        l.baseIPI = rs.campo(14).toDouble();
        l.baseICMSST = rs.campo(15).toDouble();
        l.valorICMSST = rs.campo(16).toDouble();
        l.centroCustoId = long(rs.campo(17).toLongLong());
        l.descontoBaseICMS = rs.campo(18).toDouble();
        l.descontoBaseIPI = rs.campo(19).toDouble();
        l.margem = rs.campo(20).toDouble();
        lista << pe;
    }
    return lista;
}

bool produtoDuplicadoEquipamento(const AnaliseTecnica& a, long plEquipamentoId, const transacoes::ProdutoDocumento& l)
{
    return calc::existeLinha(QStringLiteral("SELECT PreviaTransacaoProdutoID FROM PreviaTransacaoProduto WHERE "
                                            "PreviaTransacaoID = ? AND PreviaTransacaoEquipamentoID = ? AND ProdutoID "
                                            "= ? AND PreviaTransacaoProdutoID <> ?"),
                             {qlonglong(a.previaId), qlonglong(plEquipamentoId), qlonglong(l.produtoId),
                              qlonglong(l.transacaoProdutoId)});
}

comum::Resultado gravarProdutoEquipamento(const AnaliseTecnica& a, long plEquipamentoId,
                                          transacoes::ProdutoDocumento& l, qint16 piPermissao)
{
    if (a.previaId <= 0 || plEquipamentoId <= 0) return comum::Resultado::falha(comum::kErroGravacao);
    if (l.produtoId <= 0)
        return comum::Resultado::falha(QStringLiteral("O campo \"Referência\" precisa ser escolhido na lista."),
                                       QStringLiteral("txtProduto"));
    if (!gfPegarPermiteDuplicidadeItem() && produtoDuplicadoEquipamento(a, plEquipamentoId, l))
        return comum::Resultado::falha(kRegistroDuplicado, QStringLiteral("txtProduto"));
    const Previa p = previaDaAnalise(a);
    calcularImpostosProdutoPrevia(p, l);
    if (l.centroCustoId <= 0)
        l.centroCustoId =
            gfPegarCampoPorID(l.produtoId, QStringLiteral("Produto"), QStringLiteral("CentroCustoID")).toLong();
    const double icms = l.valorICMS.value_or(0);
    const double ipi = l.valorIPI.value_or(0);
    const QVariant grade = l.gradeId > 0 ? QVariant(qlonglong(l.gradeId)) : QVariant();
    const double total = valorTotalProdutoPrevia(l);
    long chave = l.transacaoProdutoId;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (l.transacaoProdutoId > 0)
            return comum::resultadoSql(gfExecutarSQL(
                QStringLiteral("UPDATE PreviaTransacaoProduto SET ProdutoID = ?, ProdutoGradeID = ?, ValorUnitario = "
                               "?, Quantidade = ?, ValorItemOriginal = ?, PercentualDescontoCliente = ?, "
                               "PercentualDescontoConcedido = ?, ValorAliquotaICMS = ?, ValorAliquotaIPI = ?, "
                               "ValorICMS = ?, ValorIPI = ?, ValorBaseCalculoICMS = ?, ValorBaseCalculoIPI = ?, "
                               "ValorBaseCalculoICMSSubst = ?, ValorICMSSubst = ?, ValorTotal = ?, ValorDesconto = ? "
                               "WHERE PreviaTransacaoProdutoID = ? AND PreviaTransacaoEquipamentoID = ?"),
                piPermissao, false,
                {qlonglong(l.produtoId), grade, cincoCasasAnalise(l.valorUnitario),
                 gfFormatarQuantidadeSQL(l.quantidade).toDouble(), valor2(l.valorOriginal), valor2(l.descontoCliente),
                 valor2(l.descontoConcedido), valor2(l.aliquotaICMS), valor2(l.aliquotaIPI), valor2(icms), valor2(ipi),
                 valor2(l.baseICMS), valor2(ipi > 0 ? l.baseIPI : 0), valor2(l.baseICMSST), valor2(l.valorICMSST),
                 total, descontoProdutoPrevia(l), qlonglong(l.transacaoProdutoId), qlonglong(plEquipamentoId)}));
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("PreviaTransacaoProduto"),
            [&](long id) {
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO PreviaTransacaoProduto (UnidadeOperacionalID, "
                                   "PreviaTransacaoEquipamentoID, CentroCustoID, PreviaTransacaoProdutoID, "
                                   "PreviaTransacaoID, ProdutoID, ProdutoGradeID, ValorUnitario, Quantidade, "
                                   "ValorItemOriginal, PercentualDescontoCliente, PercentualDescontoConcedido, "
                                   "ValorAliquotaICMS, ValorAliquotaIPI, ValorICMS, ValorICMSZFM, ValorIPI, "
                                   "ValorBaseCalculoICMS, ValorBaseCalculoIPI, ValorBaseCalculoICMSSubst, "
                                   "ValorICMSSubst, PercentualMVAST, ValorTotal, ICMSSituacaoTributaria, "
                                   "ValorDesconto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, Null, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?)"),
                    piPermissao, false,
                    {qlonglong(calc::unidadeAtual()),
                     qlonglong(plEquipamentoId),
                     qlonglong(l.centroCustoId),
                     qlonglong(id),
                     qlonglong(a.previaId),
                     qlonglong(l.produtoId),
                     grade,
                     gfFormatarValorUnitarioSQL(l.valorUnitario).toDouble(),
                     gfFormatarQuantidadeSQL(l.quantidade).toDouble(),
                     cincoCasasAnalise(l.valorOriginal),
                     valor2(l.descontoCliente),
                     valor2(l.descontoConcedido),
                     valor2(l.aliquotaICMS),
                     valor2(l.aliquotaIPI),
                     cincoCasasAnalise(icms),
                     valor2(ipi),
                     valor2(icms > 0 ? l.baseICMS : 0),
                     valor2(ipi > 0 ? l.baseIPI : 0),
                     valor2(l.baseICMSST),
                     valor2(l.valorICMSST),
                     valor2(l.margem),
                     total,
                     transacoes::textoOuNulo(l.situacaoICMS),
                     descontoProdutoPrevia(l)});
            },
            &chave));
    });
    if (r) l.transacaoProdutoId = chave;
    return r;
}

comum::Resultado excluirProdutoEquipamento(const AnaliseTecnica& a, long plLinhaId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        return comum::resultadoSql(
            gfExecutarSQL(QStringLiteral("DELETE FROM PreviaTransacaoProduto WHERE "
                                         "PreviaTransacaoProdutoID = ? AND PreviaTransacaoID = ?"),
                          piPermissao, false, {qlonglong(plLinhaId), qlonglong(a.previaId)}));
    });
}

} // namespace pedidos

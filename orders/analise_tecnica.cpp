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
#include "transactions/colunas_linha.h"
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
    using C = transacoes::CampoLinha;
    const auto previa = transacoes::TabelaLinha::Previa;
    static const QList<transacoes::CampoLinha> kCampos{C::Chave,           C::Produto,           C::Grade,
                                                       C::Quantidade,      C::ValorUnitario,     C::ValorOriginal,
                                                       C::DescontoCliente, C::DescontoConcedido, C::AliquotaICMS,
                                                       C::AliquotaIPI,     C::BaseICMS,          C::BaseIPI,
                                                       C::BaseICMSST,      C::ValorICMSST,       C::CentroCusto,
                                                       C::Margem};
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT %1, p.Codigo, p.Descricao, u.Simbologia, p.DescontoBaseICMS, p.DescontoBaseIPI FROM "
                       "PreviaTransacaoProduto l LEFT JOIN Produto p ON p.ProdutoID = l.ProdutoID LEFT JOIN "
                       "UnidadeMedida u ON u.UnidadeMedidaID = p.UnidadeMedidaID WHERE l.PreviaTransacaoEquipamentoID "
                       "= ? ORDER BY l.PreviaTransacaoProdutoID")
            .arg(transacoes::selecaoLinha(previa, QStringLiteral("l"), kCampos)),
        {qlonglong(plEquipamentoId)});
    for (; !rs.eof(); rs.moveNext()) {
        ProdutoEquipamento pe;
        transacoes::ProdutoDocumento& l = pe.linha;
        transacoes::lerCamposLinha(rs, previa, kCampos, l);
        l.codigo = rs["Codigo"].toString();
        pe.descricao = rs["Descricao"].toString();
        pe.unidade = rs["Simbologia"].toString().toUpper();
        l.descontoBaseICMS = rs["DescontoBaseICMS"].toDouble();
        l.descontoBaseIPI = rs["DescontoBaseIPI"].toDouble();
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
    if (comum::Resultado r = recusarLinhaNegativa(l.quantidade, QStringLiteral("txtQuantidade"), l.valorUnitario,
                                                  QStringLiteral("txtValorUnitario"));
        !r)
        return r;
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
    using C = transacoes::CampoLinha;
    const auto previa = transacoes::TabelaLinha::Previa;
    QStringList nomes;
    QVariantList valores;
    transacoes::ColunasGravacao col(previa, &nomes, valores);
    const bool alterar = l.transacaoProdutoId > 0;
    if (alterar) {
        col(C::Produto, qlonglong(l.produtoId));
        col(C::Grade, grade);
        col(C::ValorUnitario, cincoCasasAnalise(l.valorUnitario));
        col(C::Quantidade, gfFormatarQuantidadeSQL(l.quantidade).toDouble());
        col(C::ValorOriginal, valor2(l.valorOriginal));
        col(C::DescontoCliente, valor2(l.descontoCliente));
        col(C::DescontoConcedido, valor2(l.descontoConcedido));
        col(C::AliquotaICMS, valor2(l.aliquotaICMS));
        col(C::AliquotaIPI, valor2(l.aliquotaIPI));
        col(C::ValorICMS, valor2(icms));
        col(C::ValorIPI, valor2(ipi));
        col(C::BaseICMS, valor2(l.baseICMS));
        col(C::BaseIPI, valor2(ipi > 0 ? l.baseIPI : 0));
        col(C::BaseICMSST, valor2(l.baseICMSST));
        col(C::ValorICMSST, valor2(l.valorICMSST));
        col("ValorTotal", total);
        col("ValorDesconto", descontoProdutoPrevia(l));
        valores << qlonglong(l.transacaoProdutoId) << qlonglong(plEquipamentoId);
    } else {
        colunasNovaLinhaPrevia(col, l, a.previaId);
        col("PreviaTransacaoEquipamentoID", qlonglong(plEquipamentoId));
    }
    const QString sql =
        alterar ? QStringLiteral(
                      "UPDATE PreviaTransacaoProduto SET %1 = ? WHERE %2 = ? AND PreviaTransacaoEquipamentoID = ?")
                      .arg(nomes.join(QStringLiteral(" = ?, ")), transacoes::colunaLinha(C::Chave, previa))
                : QStringLiteral("INSERT INTO PreviaTransacaoProduto (%1) VALUES (?%2)")
                      .arg(nomes.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(nomes.size() - 1));
    long chave = l.transacaoProdutoId;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (alterar) return comum::resultadoSql(gfExecutarSQL(sql, piPermissao, false, valores));
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("PreviaTransacaoProduto"),
            [&](long id) {
                valores[0] = qlonglong(id);
                return gfExecutarSQL(sql, piPermissao, false, valores);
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

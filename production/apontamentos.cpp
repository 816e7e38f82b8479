#include "production/apontamentos.h"

#include "calc/estoque_terceiros.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "production/consumo_materiais.h"
#include "production/ordem_producao.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace industrializacao {

namespace {

QString textoDoApontamento(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
QVariant horaDoApontamento(const QString& h) { return h.trimmed().isEmpty() ? QVariant() : QVariant(h.trimmed()); }

} // namespace

std::optional<DadosApontamento> lerApontamento(long plApontamentoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT a.TerControleProducaoApontamentoID, a.TerControleProducaoID, c.TerOrdemProducaoID, "
                       "a.PessoaResponsavelID, a.CentroCustoID, a.DataProducao, a.HoraInicio, a.HoraTermino, "
                       "a.ProdutoID, a.ProdutoGradeID, a.QuantidadeProduzida, pe.Nome, pe.CpfCnpj, p.Descricao, "
                       "g.Descricao, IIf(a.TransacaoSaidaS IS NOT NULL OR a.TransacaoSaidaV IS NOT NULL OR "
                       "a.TransacaoSaidaR IS NOT NULL, 1, 0) FROM (((TerControleProducaoApontamento a LEFT JOIN "
                       "TerControleProducao c ON c.TerControleProducaoID = a.TerControleProducaoID) LEFT JOIN Pessoa "
                       "pe ON pe.PessoaID = a.PessoaResponsavelID) LEFT JOIN Produto p ON p.ProdutoID = a.ProdutoID) "
                       "LEFT JOIN ProdutoGrade g ON g.ProdutoGradeID = a.ProdutoGradeID "
                       "WHERE a.TerControleProducaoApontamentoID = ?"),
        {qlonglong(plApontamentoId)});
    if (rs.eof()) return std::nullopt;
    DadosApontamento a;
    a.id = long(rs.campo(0).toLongLong());
    a.controleId = long(rs.campo(1).toLongLong());
    a.ordemId = long(rs.campo(2).toLongLong());
    a.responsavelId = long(rs.campo(3).toLongLong());
    a.centroCustoId = long(rs.campo(4).toLongLong());
    a.data = rs.campo(5).toDate();
    a.horaInicio = textoDoApontamento(rs.campo(6));
    a.horaTermino = textoDoApontamento(rs.campo(7));
    a.produtoId = long(rs.campo(8).toLongLong());
    a.gradeId = rs.campo(9).isNull() ? 0 : long(rs.campo(9).toLongLong());
    a.quantidade = rs.campo(10).toDouble();
    a.responsavelNome = textoDoApontamento(rs.campo(11));
    a.responsavelCpfCnpj = textoDoApontamento(rs.campo(12));
    a.produtoDescricao = textoDoApontamento(rs.campo(13));
    a.gradeDescricao = a.gradeId > 0 ? textoDoApontamento(rs.campo(14)) : QString();
    a.faturado = rs.campo(15).toLongLong() == 1;
    return a;
}

double quantidadePermitida(long plControleId, long plProdutoId, long plGradeId, double pdProduzir, long plApontamentoId)
{
    double desta = 0;
    if (plApontamentoId > 0)
        if (const auto a = lerApontamento(plApontamentoId)) desta = a->quantidade;
    return gfArredondar(pdProduzir - gfSomarQuantidadeProduzidaControle(plControleId, plProdutoId, plGradeId) + desta,
                        2);
}

comum::Resultado gravarApontamento(DadosApontamento& a, double pdProduzir, qint16 piPermissao)
{
    const double q = gfArredondar(a.quantidade, 2);
    if (q > quantidadePermitida(a.controleId, a.produtoId, a.gradeId, pdProduzir, a.id))
        return comum::Resultado::falha(ksQuantidadeAcimaProduzir, QStringLiteral("txtQuantidadeProduzir"));
    bool reconstruir = true;
    if (a.id > 0) {
        const auto salvo = lerApontamento(a.id);
        if (!salvo) return comum::Resultado::falha(comum::kErroGravacao);
        a.produtoId = salvo->produtoId;
        a.gradeId = salvo->gradeId;
        a.ordemId = salvo->ordemId;
        const bool mesmaQuantidade = gfArredondar(salvo->quantidade, 2) == q;
        // The exit transactions billed this consumption: rebuilding it would free the goods to be
        // returned a second time.
        if (salvo->faturado && !mesmaQuantidade)
            return comum::Resultado::emCaixa(ksApontamentoFaturadoQuantidade, comum::Caixa::Aviso);
        reconstruir = !mesmaQuantidade;
    }
    const QVariantList dados{qlonglong(a.responsavelId),      qlonglong(a.centroCustoId),       a.data,
                             horaDoApontamento(a.horaInicio), horaDoApontamento(a.horaTermino), q};
    long chave = a.id;
    comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado n =
                comum::recusarNegativo(q, QStringLiteral("Produzida"), QStringLiteral("txtQuantidadeProduzir"));
            !n)
            return n;
        if (a.id > 0) {
            if (gfExecutarSQL(QStringLiteral("UPDATE TerControleProducaoApontamento SET PessoaResponsavelID = ?, "
                                             "CentroCustoID = ?, DataProducao = ?, HoraInicio = ?, HoraTermino = ?, "
                                             "QuantidadeProduzida = ? WHERE TerControleProducaoApontamentoID = ?"),
                              piPermissao, false, dados + QVariantList{qlonglong(a.id)})
                != kSqlExecutado)
                return comum::Resultado::falha(comum::kErroGravacao);
        } else if (gfInserirComNovoID(
                       QStringLiteral("TerControleProducaoApontamento"),
                       [&](long k) {
                           return gfExecutarSQL(QStringLiteral(
                                                    "INSERT INTO TerControleProducaoApontamento "
                                                    "(TerControleProducaoApontamentoID, TerControleProducaoID, "
                                                    "PessoaResponsavelID, CentroCustoID, DataProducao, HoraInicio, "
                                                    "HoraTermino, QuantidadeProduzida, ProdutoID, ProdutoGradeID) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                                piPermissao, false,
                                                QVariantList{qlonglong(k), qlonglong(a.controleId)} + dados
                                                    + QVariantList{qlonglong(a.produtoId),
                                                                   a.gradeId > 0 ? QVariant(qlonglong(a.gradeId))
                                                                                 : QVariant()});
                       },
                       &chave)
                   != kSqlExecutado)
            return comum::Resultado::falha(comum::kErroGravacao);
        if (!reconstruir) return comum::Resultado::sucesso();
        return reconstruirConsumo(chave, a.ordemId, a.produtoId, a.gradeId, q, piPermissao);
    });
    if (r.ok) {
        a.id = chave;
        a.quantidade = q;
        r.mensagem = ksGravacaoEfetuada;
    }
    return r;
}

} // namespace industrializacao

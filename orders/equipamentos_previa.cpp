#include "orders/equipamentos_previa.h"

#include "calc/consultas.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/literais.h"
#include "orders/linhas_previa.h"
#include "platform/db/conexao.h"
#include "transactions/valores_parametro.h"

namespace pedidos {

namespace {

QVariant idEquipamentoOuNulo(long id) { return id > 0 ? QVariant(qlonglong(id)) : QVariant(); }

// The stored line names another item than e, and rows of the analysis already point at it:
// they would then describe work on an item the order no longer lists.
bool trocaItemComLancamentos(const EquipamentoPrevia& e)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT ProdutoID, ProdutoGradeID, ProdutoSerieID FROM "
                                                           "PreviaTransacaoEquipamento WHERE "
                                                           "PreviaTransacaoEquipamentoID = ?"),
                                            {qlonglong(e.id)});
    if (rs.eof()) return false;
    const auto id = [&](int i) { return std::max(0L, long(rs.campo(i).toLongLong())); };
    if (id(0) == e.produtoId && id(1) == std::max(0L, e.gradeId) && id(2) == std::max(0L, e.serieId)) return false;
    rs.fechar();
    for (const char* tabela : {"PreviaTransacaoProduto", "PreviaTransacaoServico", "PreviaControleServico"})
        if (calc::existeLinha(QStringLiteral("SELECT PreviaTransacaoEquipamentoID FROM %1 WHERE "
                                             "PreviaTransacaoEquipamentoID = ?")
                                  .arg(QLatin1String(tabela)),
                              {qlonglong(e.id)}))
            return true;
    return false;
}

} // namespace

bool escolherProdutoEquipamento(const Previa& p, EquipamentoPrevia& e, long plProdutoId,
                                const EscolhaGradePrevia& pfEscolherGrade)
{
    const long id = e.id;
    e = EquipamentoPrevia{};
    e.id = id;
    transacoes::ProdutoDocumento l;
    if (!escolherProdutoPrevia(p, l, plProdutoId, pfEscolherGrade)) return false;
    e.produtoId = plProdutoId;
    e.codigo = l.codigo;
    e.gradeId = l.gradeId;
    e.grade = descricaoGradePrevia(l.gradeId);
    e.valorOriginal = l.valorOriginal;
    e.valorUnitario = gfArredondar(l.valorOriginal, 2);
    return true;
}

bool produtoComSerieProprio(long plProdutoId) { return gfVerificarSerieProduto(plProdutoId); }

QList<EquipamentoPrevia> lerEquipamentosPrevia(long plPreviaId)
{
    QList<EquipamentoPrevia> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT e.PreviaTransacaoEquipamentoID, e.ProdutoID, p.Codigo, p.Descricao, u.Simbologia, "
                       "e.ProdutoGradeID, g.Descricao, e.ProdutoSerieID, s.NumeroSerie, e.NumeroSerieTerceiro, "
                       "e.ValorOriginal, e.ValorUnitario, e.Quantidade FROM PreviaTransacaoEquipamento e LEFT JOIN "
                       "Produto p ON p.ProdutoID = e.ProdutoID LEFT JOIN UnidadeMedida u ON u.UnidadeMedidaID = "
                       "p.UnidadeMedidaID LEFT JOIN ProdutoGrade g ON g.ProdutoGradeID = e.ProdutoGradeID LEFT JOIN "
                       "ProdutoSerie s ON s.ProdutoSerieID = e.ProdutoSerieID WHERE e.PreviaTransacaoID = ? ORDER BY "
                       "e.PreviaTransacaoEquipamentoID"),
        {qlonglong(plPreviaId)});
    for (; !rs.eof(); rs.moveNext()) {
        EquipamentoPrevia e;
        e.id = long(rs.campo(0).toLongLong());
        e.produtoId = long(rs.campo(1).toLongLong());
        e.codigo = rs.campo(2).toString();
        e.descricao = rs.campo(3).toString();
        e.unidade = rs.campo(4).toString();
        e.gradeId = long(rs.campo(5).toLongLong());
        e.grade = rs.campo(6).toString();
        e.serieId = long(rs.campo(7).toLongLong());
        e.numeroSerie = e.serieId > 0 ? rs.campo(8).toString() : rs.campo(9).toString();
        e.valorOriginal = rs.campo(10).toDouble();
        e.valorUnitario = rs.campo(11).toDouble();
        e.quantidade = rs.campo(12).toDouble();
        lista << e;
    }
    return lista;
}

comum::Resultado gravarEquipamentoPrevia(const Previa& p, EquipamentoPrevia& e, qint16 piPermissao)
{
    if (p.nova() || p.id() <= 0) return comum::Resultado::falha(kPreviaSemCabecalho);
    if (e.produtoId <= 0)
        return comum::Resultado::falha(QStringLiteral("O campo \"Referência\" precisa ser escolhido na lista."),
                                       QStringLiteral("txtEquipamentoReferencia"));
    if (produtoComSerieProprio(e.produtoId)) {
        if (e.serieId <= 0) return comum::Resultado::falha(kSerieNaoSelecionada, QStringLiteral("txtValorEquipamento"));
    } else if (e.numeroSerie.trimmed().isEmpty()) {
        return comum::Resultado::falha(QStringLiteral("O campo \"Número de Série\" precisa ser informado."),
                                       QStringLiteral("txtNumeroSerieEquipamento"));
    }
    if (comum::Resultado r = recusarLinhaNegativa(e.quantidade, QStringLiteral("txtQuantidadeEquipamento"),
                                                  e.valorUnitario, QStringLiteral("txtValorEquipamento"));
        !r)
        return r;
    const QVariant terceiro = e.serieId > 0 ? QVariant() : transacoes::textoOuNulo(e.numeroSerie);
    const QVariantList valores{qlonglong(e.produtoId),
                               idEquipamentoOuNulo(e.gradeId),
                               idEquipamentoOuNulo(e.serieId),
                               terceiro,
                               gfFormatarValorUnitarioSQL(e.valorOriginal).toDouble(),
                               gfFormatarQuantidadeSQL(e.quantidade).toDouble(),
                               gfFormatarValorUnitarioSQL(e.valorUnitario).toDouble()};
    long chave = e.id;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (e.id > 0 && trocaItemComLancamentos(e))
            return comum::Resultado::falha(kEquipamentoComLancamentos, QStringLiteral("txtEquipamentoReferencia"));
        if (e.id > 0)
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral(
                                  "UPDATE PreviaTransacaoEquipamento SET ProdutoID = ?, ProdutoGradeID = ?, "
                                  "ProdutoSerieID = ?, NumeroSerieTerceiro = ?, ValorOriginal = ?, Quantidade = ?, "
                                  "ValorUnitario = ? WHERE PreviaTransacaoEquipamentoID = ? AND PreviaTransacaoID = ?"),
                              piPermissao, false, valores + QVariantList{qlonglong(e.id), qlonglong(p.id())}));
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("PreviaTransacaoEquipamento"),
            [&](long id) {
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO PreviaTransacaoEquipamento (ProdutoID, ProdutoGradeID, ProdutoSerieID, "
                                   "NumeroSerieTerceiro, ValorOriginal, Quantidade, ValorUnitario, "
                                   "PreviaTransacaoEquipamentoID, PreviaTransacaoID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?)"),
                    piPermissao, false, valores + QVariantList{qlonglong(id), qlonglong(p.id())});
            },
            &chave));
    });
    if (r) e.id = chave;
    return r;
}

comum::Resultado excluirEquipamentoPrevia(const Previa& p, long plEquipamentoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM PreviaTransacaoEquipamento WHERE "
                                                                "PreviaTransacaoEquipamentoID = ? AND "
                                                                "PreviaTransacaoID = ?"),
                                                 piPermissao, false, {qlonglong(plEquipamentoId), qlonglong(p.id())}));
    });
}

} // namespace pedidos

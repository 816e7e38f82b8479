#include "production/consumo_materiais.h"

#include "calc/estoque_terceiros.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <algorithm>

namespace industrializacao {

namespace {

constexpr int kCasasConsumo = 5;
const QString ksQuantidadeUtilizada = QStringLiteral("Quantidade Utilizada");

QString textoDoConsumo(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
long chaveDoConsumo(const db::Valor& v) { return v.isNull() ? 0 : long(v.toLongLong()); }
QVariant gradeDoConsumo(long g) { return g > 0 ? QVariant(qlonglong(g)) : QVariant(); }

// The product made's lines of the order; without a variant only the lines without one.
QString filtroProdutoFeito(long plGradeId)
{
    return plGradeId > 0 ? QStringLiteral(" AND a.ProdutoGradeID = ?")
                         : QStringLiteral(" AND (a.ProdutoGradeID IS NULL OR a.ProdutoGradeID = 0)");
}

QVariantList parametrosProdutoFeito(long plOrdemId, long plProdutoId, long plGradeId)
{
    QVariantList par{qlonglong(plOrdemId), qlonglong(plProdutoId)};
    if (plGradeId > 0) par << qlonglong(plGradeId);
    return par;
}

struct NecessidadePropria {
    long produtoId = 0, gradeId = 0;
    double quantidade = 0, produzir = 0;
};

QList<NecessidadePropria> necessidadesProprias(long plOrdemId, long plProdutoId, long plGradeId)
{
    QList<NecessidadePropria> l;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT b.ProdutoID, b.ProdutoGradeID, b.QuantidadePropria, a.Quantidade FROM "
                       "TerOrdemProdutoProduzir a INNER JOIN TerOrdemProdutoProprio b ON b.TerOrdemProdutoProduzirID "
                       "= a.TerOrdemProdutoProduzirID WHERE a.TerOrdemProducaoID = ? AND a.ProdutoID = ?")
            + filtroProdutoFeito(plGradeId) + QStringLiteral(" ORDER BY b.TerOrdemProdutoProprioID"),
        parametrosProdutoFeito(plOrdemId, plProdutoId, plGradeId));
    for (; !rs.eof(); rs.moveNext())
        l << NecessidadePropria{chaveDoConsumo(rs.campo(0)), chaveDoConsumo(rs.campo(1)), rs.campo(2).toDouble(),
                                rs.campo(3).toDouble()};
    return l;
}

bool inserirRetirada(long plApontamentoId, const Retirada& r, qint16 piPermissao)
{
    return gfInserirComNovoID(QStringLiteral("TerControleProdutoTerceiro"),
                              [&](long k) {
                                  return gfExecutarSQL(
                                      QStringLiteral(
                                          "INSERT INTO TerControleProdutoTerceiro (TerControleProdutoTerceiroID, "
                                          "TerControleProducaoApontamentoID, ProdutoID, ProdutoGradeID, "
                                          "TransacaoProdutoEntradaID, QuantidadeTerceiro) VALUES (?, ?, ?, ?, ?, ?)"),
                                      piPermissao, false,
                                      {qlonglong(k), qlonglong(plApontamentoId), qlonglong(r.produtoId),
                                       gradeDoConsumo(r.gradeId), qlonglong(r.entradaId),
                                       gfArredondar(r.quantidade, kCasasConsumo)});
                              })
           == kSqlExecutado;
}

bool inserirConsumoProprio(long plApontamentoId, const NecessidadePropria& n, double pdQuantidade, qint16 piPermissao)
{
    const double q = gfArredondar(necessidadeUnitaria(n.quantidade, n.produzir) * pdQuantidade, kCasasConsumo);
    return gfInserirComNovoID(QStringLiteral("TerControleProdutoProprio"),
                              [&](long k) {
                                  return gfExecutarSQL(
                                      QStringLiteral(
                                          "INSERT INTO TerControleProdutoProprio (TerControleProdutoProprioID, "
                                          "TerControleProducaoApontamentoID, ProdutoID, ProdutoGradeID, "
                                          "QuantidadeProprio) VALUES (?, ?, ?, ?, ?)"),
                                      piPermissao, false,
                                      {qlonglong(k), qlonglong(plApontamentoId), qlonglong(n.produtoId),
                                       gradeDoConsumo(n.gradeId), q});
                              })
           == kSqlExecutado;
}

QString textoDasFaltas(const QList<Falta>& faltas)
{
    QString t = QStringLiteral("Estoque do cliente insuficiente para este apontamento:");
    for (const Falta& f : faltas)
        t += QChar('\r') + f.codigo + QStringLiteral(" - ") + f.descricao + QStringLiteral(": faltam ")
             + gfFormatarNumeroBrasil(f.quantidade, kCasasConsumo);
    return t;
}

// The appointment of a consumption row, or 0.
long apontamentoDoConsumo(const QString& psTabela, long plConsumoId)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT TerControleProducaoApontamentoID FROM ") + psTabela
                                                + QStringLiteral(" WHERE ") + psTabela + QStringLiteral("ID = ?"),
                                            {qlonglong(plConsumoId)});
    return rs.eof() ? 0 : chaveDoConsumo(rs.campo(0));
}

// psCampo: the field a corrected quantity below zero is refused on.
comum::Resultado alterarConsumo(const QString& psTabela, const QString& psColuna, long plConsumoId,
                                const QVariant& pvQuantidade, qint16 piPermissao, const QString& psCampo = {})
{
    if (apontamentoFaturado(apontamentoDoConsumo(psTabela, plConsumoId)))
        return comum::Resultado::emCaixa(ksApontamentoFaturadoConsumo, comum::Caixa::Aviso);
    const QString sql = pvQuantidade.isValid()
                            ? QStringLiteral("UPDATE %1 SET %2 = ? WHERE %1ID = ?").arg(psTabela, psColuna)
                            : QStringLiteral("DELETE FROM %1 WHERE %1ID = ?").arg(psTabela);
    QVariantList par;
    if (pvQuantidade.isValid()) par << pvQuantidade;
    par << qlonglong(plConsumoId);
    const bool exclusao = !pvQuantidade.isValid();
    const QString falha = exclusao ? comum::kErroExclusao : comum::kErroGravacao;
    bool recusado = false;
    comum::Resultado r = comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            const comum::Resultado n =
                exclusao ? comum::Resultado::sucesso()
                         : comum::recusarNegativo(pvQuantidade.toDouble(), ksQuantidadeUtilizada, psCampo);
            recusado = !n;
            if (recusado) return n;
            return gfExecutarSQL(sql, piPermissao, false, par) == kSqlExecutado ? comum::Resultado::sucesso()
                                                                                : comum::Resultado::falha(falha);
        },
        falha);
    if (r.ok)
        r.mensagem =
            exclusao ? QStringLiteral("Exclusão efetuada com êxito.") : QStringLiteral("Gravação efetuada com êxito.");
    else if (r.detalhe.isEmpty() && !exclusao && !recusado)
        r.caixa = comum::Caixa::Erro;
    return r;
}

} // namespace

bool apontamentoFaturado(long plApontamentoId)
{
    if (plApontamentoId <= 0) return false;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM TerControleProducaoApontamento WHERE TerControleProducaoApontamentoID = ? "
                       "AND (TransacaoSaidaS IS NOT NULL OR TransacaoSaidaV IS NOT NULL OR TransacaoSaidaR IS NOT "
                       "NULL)"),
        {qlonglong(plApontamentoId)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

double necessidadeUnitaria(double pdQuantidade, double pdProduzir)
{
    return pdProduzir > 0 ? pdQuantidade / pdProduzir : 0;
}

ConsumoCalculado calcularConsumoTerceiros(const QList<LinhaNecessidade>& plLinhas, double pdQuantidade,
                                          const std::function<double(long plEntradaId)>& pfSaldo)
{
    ConsumoCalculado c;
    QList<Retirada> tomado; // per entry line, what this appointment already took
    const auto jaTomado = [&tomado](long entrada) {
        double s = 0;
        for (const Retirada& r : tomado)
            if (r.entradaId == entrada) s += r.quantidade;
        return s;
    };
    double transporte = 0;
    const LinhaNecessidade* anterior = nullptr;
    const auto fecharGrupo = [&](const LinhaNecessidade* l) {
        if (l && transporte > 0) c.faltas << Falta{l->produtoId, l->gradeId, l->codigo, l->descricao, transporte};
        transporte = 0;
    };
    for (const LinhaNecessidade& l : plLinhas) {
        if (anterior && (anterior->produtoId != l.produtoId || anterior->gradeId != l.gradeId)) fecharGrupo(anterior);
        double necessidade =
            gfArredondar(necessidadeUnitaria(l.alocado, l.produzir) * pdQuantidade, kCasasConsumo) + transporte;
        const double saldo = std::max(0.0, gfArredondar(pfSaldo(l.entradaId) - jaTomado(l.entradaId), kCasasConsumo));
        double tirar = necessidade;
        transporte = 0;
        if (necessidade > saldo) {
            tirar = saldo;
            transporte = gfArredondar(necessidade - saldo, kCasasConsumo);
        }
        tirar = gfArredondar(tirar, kCasasConsumo);
        if (tirar > 0) {
            const Retirada r{l.produtoId, l.gradeId, l.entradaId, tirar};
            c.retiradas << r;
            tomado << r;
        }
        anterior = &l;
    }
    fecharGrupo(anterior);
    return c;
}

QList<LinhaNecessidade> necessidadesTerceiros(long plOrdemId, long plProdutoId, long plGradeId)
{
    QList<LinhaNecessidade> l;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT b.ProdutoID, b.ProdutoGradeID, b.TransacaoProdutoID, b.QuantidadeUtilizar, a.Quantidade, "
            "p.Codigo, p.Descricao FROM (TerOrdemProdutoProduzir a INNER JOIN TerOrdemProdutoTerceiro b ON "
            "b.TerOrdemProdutoProduzirID = a.TerOrdemProdutoProduzirID) LEFT JOIN Produto p ON p.ProdutoID "
            "= b.ProdutoID WHERE a.TerOrdemProducaoID = ? AND a.ProdutoID = ?")
            + filtroProdutoFeito(plGradeId)
            + QStringLiteral(" ORDER BY b.ProdutoID, b.ProdutoGradeID, b.TerOrdemProdutoTerceiroID"),
        parametrosProdutoFeito(plOrdemId, plProdutoId, plGradeId));
    for (; !rs.eof(); rs.moveNext())
        l << LinhaNecessidade{chaveDoConsumo(rs.campo(0)), chaveDoConsumo(rs.campo(1)), chaveDoConsumo(rs.campo(2)),
                              rs.campo(3).toDouble(),      rs.campo(4).toDouble(),      textoDoConsumo(rs.campo(5)),
                              textoDoConsumo(rs.campo(6))};
    // Null and 0 both mean no variant: keep them together.
    std::stable_sort(l.begin(), l.end(), [](const LinhaNecessidade& x, const LinhaNecessidade& y) {
        return x.produtoId != y.produtoId ? x.produtoId < y.produtoId : x.gradeId < y.gradeId;
    });
    return l;
}

comum::Resultado reconstruirConsumo(long plApontamentoId, long plOrdemId, long plProdutoId, long plGradeId,
                                    double pdQuantidade, qint16 piPermissao)
{
    const QVariantList par{qlonglong(plApontamentoId)};
    if (gfExecutarSQL(QStringLiteral(
                          "DELETE FROM TerControleProdutoTerceiro WHERE TerControleProducaoApontamentoID = ?"),
                      piPermissao, false, par)
            != kSqlExecutado
        || gfExecutarSQL(QStringLiteral(
                             "DELETE FROM TerControleProdutoProprio WHERE TerControleProducaoApontamentoID = ?"),
                         piPermissao, false, par)
               != kSqlExecutado)
        return comum::Resultado::falha(comum::kErroGravacao);
    // The balances are read after the delete, inside the save's transaction.
    const ConsumoCalculado c =
        calcularConsumoTerceiros(necessidadesTerceiros(plOrdemId, plProdutoId, plGradeId), pdQuantidade,
                                 [](long entrada) { return gfCalcularSaldoEntradaTerceiro(false, entrada); });
    if (!c.faltas.isEmpty()) {
        comum::Resultado r = comum::Resultado::emCaixa(textoDasFaltas(c.faltas), comum::Caixa::Erro);
        r.campo = QStringLiteral("txtQuantidadeProduzir");
        return r;
    }
    for (const Retirada& r : c.retiradas)
        if (!inserirRetirada(plApontamentoId, r, piPermissao)) return comum::Resultado::falha(comum::kErroGravacao);
    for (const NecessidadePropria& n : necessidadesProprias(plOrdemId, plProdutoId, plGradeId))
        if (!inserirConsumoProprio(plApontamentoId, n, pdQuantidade, piPermissao))
            return comum::Resultado::falha(comum::kErroGravacao);
    return comum::Resultado::sucesso();
}

QList<ConsumoTerceiro> consumoTerceiros(long plApontamentoId)
{
    QList<ConsumoTerceiro> l;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT c.TerControleProdutoTerceiroID, c.ProdutoID, c.ProdutoGradeID, "
                       "c.TransacaoProdutoEntradaID, p.Codigo, p.Descricao, g.Descricao, t.NumeroNotaFiscalTerceiro, "
                       "c.QuantidadeTerceiro FROM (((TerControleProdutoTerceiro c INNER JOIN Produto p ON p.ProdutoID "
                       "= c.ProdutoID) LEFT JOIN ProdutoGrade g ON g.ProdutoGradeID = c.ProdutoGradeID) LEFT JOIN "
                       "TransacaoProduto tp ON tp.TransacaoProdutoID = c.TransacaoProdutoEntradaID AND tp.ProdutoID = "
                       "c.ProdutoID) LEFT JOIN Transacao t ON t.TransacaoID = tp.TransacaoID "
                       "WHERE c.TerControleProducaoApontamentoID = ? ORDER BY c.TerControleProdutoTerceiroID"),
        {qlonglong(plApontamentoId)});
    for (; !rs.eof(); rs.moveNext())
        l << ConsumoTerceiro{chaveDoConsumo(rs.campo(0)), chaveDoConsumo(rs.campo(1)), chaveDoConsumo(rs.campo(2)),
                             chaveDoConsumo(rs.campo(3)), textoDoConsumo(rs.campo(4)), textoDoConsumo(rs.campo(5)),
                             textoDoConsumo(rs.campo(6)), textoDoConsumo(rs.campo(7)), rs.campo(8).toDouble()};
    return l;
}

QList<ConsumoProprio> consumoProprios(long plApontamentoId)
{
    QList<ConsumoProprio> l;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT c.TerControleProdutoProprioID, c.ProdutoID, c.ProdutoGradeID, p.Codigo, p.Descricao, "
                       "g.Descricao, c.QuantidadeProprio FROM (TerControleProdutoProprio c INNER JOIN Produto p ON "
                       "p.ProdutoID = c.ProdutoID) LEFT JOIN ProdutoGrade g ON g.ProdutoGradeID = c.ProdutoGradeID "
                       "WHERE c.TerControleProducaoApontamentoID = ? ORDER BY c.TerControleProdutoProprioID"),
        {qlonglong(plApontamentoId)});
    for (; !rs.eof(); rs.moveNext())
        l << ConsumoProprio{chaveDoConsumo(rs.campo(0)), chaveDoConsumo(rs.campo(1)), chaveDoConsumo(rs.campo(2)),
                            textoDoConsumo(rs.campo(3)), textoDoConsumo(rs.campo(4)), textoDoConsumo(rs.campo(5)),
                            rs.campo(6).toDouble()};
    return l;
}

double disponivelParaConsumo(long plConsumoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT TransacaoProdutoEntradaID, QuantidadeTerceiro FROM "
                                            "TerControleProdutoTerceiro WHERE TerControleProdutoTerceiroID "
                                            "= ?"),
                             {qlonglong(plConsumoId)});
    if (rs.eof()) return 0;
    const long entrada = chaveDoConsumo(rs.campo(0));
    const double proprio = rs.campo(1).toDouble();
    rs.fechar();
    return gfArredondar(gfCalcularSaldoEntradaTerceiro(false, entrada) + proprio, kCasasConsumo);
}

QString textoEstouroEstoque(double pdDisponivel, double pdNecessario)
{
    const auto numero = [](double v, int largura) {
        return gfFormatarNumeroBrasil(v, kCasasConsumo).rightJustified(largura, QLatin1Char(' '));
    };
    const QChar cr('\r');
    return QStringLiteral("Estoque Disponível inferior ao necessário.") + cr + cr
           + QStringLiteral("Estoque Disponível...................: ") + numero(pdDisponivel, 23) + cr
           + QStringLiteral("Quantidade Necessária............: ") + numero(pdNecessario, 22) + cr
           + QStringLiteral("Estouro de Estoque...................: ") + numero(pdDisponivel - pdNecessario, 21);
}

comum::Resultado corrigirConsumoTerceiro(long plConsumoId, double pdQuantidade, qint16 piPermissao)
{
    const double q = gfArredondar(pdQuantidade, kCasasConsumo);
    const double disponivel = disponivelParaConsumo(plConsumoId);
    if (q > disponivel) {
        comum::Resultado r = comum::Resultado::emCaixa(textoEstouroEstoque(disponivel, q), comum::Caixa::Erro);
        r.campo = QStringLiteral("txtQuantidadePropriaUtilizada");
        return r;
    }
    return alterarConsumo(QStringLiteral("TerControleProdutoTerceiro"), QStringLiteral("QuantidadeTerceiro"),
                          plConsumoId, q, piPermissao, QStringLiteral("txtQuantidadePropriaUtilizada"));
}

comum::Resultado excluirConsumoTerceiro(long plConsumoId, qint16 piPermissao)
{
    return alterarConsumo(QStringLiteral("TerControleProdutoTerceiro"), {}, plConsumoId, {}, piPermissao);
}

comum::Resultado corrigirConsumoProprio(long plConsumoId, double pdQuantidade, qint16 piPermissao)
{
    return alterarConsumo(QStringLiteral("TerControleProdutoProprio"), QStringLiteral("QuantidadeProprio"), plConsumoId,
                          gfArredondar(pdQuantidade, kCasasConsumo), piPermissao,
                          QStringLiteral("txtQuantidadePropria"));
}

comum::Resultado excluirConsumoProprio(long plConsumoId, qint16 piPermissao)
{
    return alterarConsumo(QStringLiteral("TerControleProdutoProprio"), {}, plConsumoId, {}, piPermissao);
}

} // namespace industrializacao

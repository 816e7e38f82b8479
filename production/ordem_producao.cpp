#include "production/ordem_producao.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "production/entradas_terceiro.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace industrializacao {

namespace {

QVariant chaveOuNulo(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }
QVariant textoOuNulo(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }
QVariant dataOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QString textoDaOrdem(const db::Valor& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
long chaveDaOrdem(const db::Valor& v) { return v.isNull() ? 0 : long(v.toLongLong()); }

double numeroDaOrdem(const QString& sql, const QVariantList& par)
{
    db::Recordset rs = goConexao->consultar(sql, par);
    return rs.eof() ? 0 : rs.campo(0).toDouble();
}

// The product and variant condition of the uniqueness checks: a missing variant matches a missing one.
QString condicaoGrade(long plGradeId, QVariantList& par)
{
    if (plGradeId > 0) {
        par << qlonglong(plGradeId);
        return QStringLiteral(" AND ProdutoGradeID = ?");
    }
    return QStringLiteral(" AND (ProdutoGradeID IS NULL OR ProdutoGradeID = 0)");
}

comum::Resultado etapasGravadas(bool pbOk)
{
    return pbOk ? comum::Resultado::sucesso() : comum::Resultado::falha(comum::kErroGravacao);
}

// A quantity or unit value below zero, named by the field of the area psArea ("Produzir", "Proprio").
comum::Resultado recusarValoresNegativos(double pdQuantidade, double pdUnitario, const QString& psArea)
{
    if (comum::Resultado r = comum::recusarNegativo(pdQuantidade, QStringLiteral("Quantidade"),
                                                    QStringLiteral("txtQuantidade") + psArea);
        !r)
        return r;
    return comum::recusarNegativo(pdUnitario, QStringLiteral("Valor Unitário"),
                                  QStringLiteral("txtValorUnitario") + psArea);
}

QString condicaoGradeDe(const QString& psApelido, long plGradeId, QVariantList& par)
{
    if (plGradeId > 0) {
        par << qlonglong(plGradeId);
        return QStringLiteral(" AND %1.ProdutoGradeID = ?").arg(psApelido);
    }
    return QStringLiteral(" AND (%1.ProdutoGradeID IS NULL OR %1.ProdutoGradeID = 0)").arg(psApelido);
}

const QString ksApontamentosDaOrdem =
    QStringLiteral("FROM TerControleProducaoApontamento a INNER JOIN TerControleProducao c ON "
                   "c.TerControleProducaoID = a.TerControleProducaoID WHERE c.TerOrdemProducaoID = ? AND "
                   "a.ProdutoID = ?");

// The appointments recorded for a product and variant of the order: a product to make with them
// keeps its product, or they could be neither billed nor returned.
long apontamentosDoProduto(long plOrdemId, long plProdutoId, long plGradeId)
{
    QVariantList par{qlonglong(plOrdemId), qlonglong(plProdutoId)};
    const QString sql = QStringLiteral("SELECT COUNT(*) ") + ksApontamentosDaOrdem
                        + condicaoGradeDe(QStringLiteral("a"), plGradeId, par);
    return long(numeroDaOrdem(sql, par));
}

struct ProdutoDaLinha {
    long ordemId = 0, produtoId = 0, gradeId = 0;
};
ProdutoDaLinha produtoDaLinha(long plProdutoProduzirId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TerOrdemProducaoID, ProdutoID, ProdutoGradeID FROM TerOrdemProdutoProduzir WHERE "
                       "TerOrdemProdutoProduzirID = ?"),
        {qlonglong(plProdutoProduzirId)});
    if (rs.eof()) return {};
    return {chaveDaOrdem(rs.campo(0)), chaveDaOrdem(rs.campo(1)), chaveDaOrdem(rs.campo(2))};
}

// What the appointments of a product to make already drew from one entry line.
double consumidoDaLinha(long plProdutoProduzirId, long plTransacaoProdutoId)
{
    const ProdutoDaLinha p = produtoDaLinha(plProdutoProduzirId);
    if (p.ordemId <= 0) return 0;
    QVariantList par{qlonglong(p.ordemId), qlonglong(p.produtoId)};
    QString sql = QStringLiteral("SELECT SUM(t.QuantidadeTerceiro) FROM TerControleProdutoTerceiro t INNER JOIN "
                                 "TerControleProducaoApontamento a ON a.TerControleProducaoApontamentoID = "
                                 "t.TerControleProducaoApontamentoID INNER JOIN TerControleProducao c ON "
                                 "c.TerControleProducaoID = a.TerControleProducaoID WHERE c.TerOrdemProducaoID = ? "
                                 "AND a.ProdutoID = ?")
                  + condicaoGradeDe(QStringLiteral("a"), p.gradeId, par);
    sql += QStringLiteral(" AND t.TransacaoProdutoEntradaID = ?");
    par << qlonglong(plTransacaoProdutoId);
    return gfArredondar(numeroDaOrdem(sql, par), 5);
}

comum::Resultado recusarAbaixoDoConsumido(double pdConsumido)
{
    return comum::Resultado::emCaixa(QStringLiteral("Os apontamentos deste produto a produzir já consumiram ")
                                         + gfFormatarNumeroBrasil(pdConsumido, 5)
                                         + QStringLiteral(
                                             " desta entrada: a quantidade vinculada não pode ficar abaixo disso."),
                                     comum::Caixa::Aviso);
}

// Why the order's client can no longer change, or empty: its goods were allotted, its production
// started or recorded.
QString motivoClienteFixo(long plOrdemId)
{
    const QVariantList par{qlonglong(plOrdemId)};
    if (numeroDaOrdem(QStringLiteral("SELECT COUNT(*) FROM TerControleProducaoApontamento a INNER JOIN "
                                     "TerControleProducao c ON c.TerControleProducaoID = a.TerControleProducaoID "
                                     "WHERE c.TerOrdemProducaoID = ?"),
                      par)
        > 0)
        return QStringLiteral("ela já tem apontamentos de produção");
    if (numeroDaOrdem(QStringLiteral("SELECT COUNT(*) FROM TerControleProducao WHERE TerOrdemProducaoID = ?"), par) > 0)
        return QStringLiteral("ela já tem Controle de Produção");
    if (numeroDaOrdem(QStringLiteral("SELECT COUNT(*) FROM TerOrdemProdutoTerceiro v INNER JOIN "
                                     "TerOrdemProdutoProduzir x ON x.TerOrdemProdutoProduzirID = "
                                     "v.TerOrdemProdutoProduzirID WHERE x.TerOrdemProducaoID = ?"),
                      par)
        > 0)
        return QStringLiteral("ela já tem produtos do cliente vinculados");
    return {};
}

long clienteGravado(long plOrdemId)
{
    return long(numeroDaOrdem(QStringLiteral("SELECT ClienteID FROM TerOrdemProducao WHERE TerOrdemProducaoID = ?"),
                              {qlonglong(plOrdemId)}));
}

long ordemDoProduzir(long plProdutoProduzirId)
{
    return long(
        numeroDaOrdem(QStringLiteral(
                          "SELECT TerOrdemProducaoID FROM TerOrdemProdutoProduzir WHERE TerOrdemProdutoProduzirID = ?"),
                      {qlonglong(plProdutoProduzirId)}));
}

// Lines may change until production is finished.
comum::Resultado conferirLinhasAbertas(long plOrdemId)
{
    if (!acoesDaOrdem(estadoOrdem(plOrdemId)).alterarLinhas) return comum::Resultado::falha(ksOrdemFinalizada);
    return comum::Resultado::sucesso();
}

const QString ksProdutoComGrade =
    QStringLiteral("INNER JOIN Produto p ON p.ProdutoID = x.ProdutoID) LEFT JOIN ProdutoGrade g ON "
                   "g.ProdutoGradeID = x.ProdutoGradeID");

} // namespace

EstadoOrdem estadoOrdem(long plOrdemId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT SituacaoID FROM TerControleProducao WHERE TerOrdemProducaoID = ? "
                                            "ORDER BY TerControleProducaoID"),
                             {qlonglong(plOrdemId)});
    if (rs.eof()) return EstadoOrdem::NaoIniciada;
    return rs.campo(0).toLongLong() == klSituacaoProduzido ? EstadoOrdem::Finalizada : EstadoOrdem::EmAndamento;
}

AcoesDaOrdem acoesDaOrdem(EstadoOrdem peEstado)
{
    switch (peEstado) {
    case EstadoOrdem::NaoIniciada: return {true, true, true};
    case EstadoOrdem::EmAndamento: return {true, false, true};
    case EstadoOrdem::Finalizada: break;
    }
    return {false, false, false};
}

std::optional<OrdemProducao> lerOrdem(long plOrdemId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT o.TerOrdemProducaoID, o.ClienteID, p.Nome, p.CpfCnpj, o.DataEmissao, o.CentroCustoID, "
                       "o.NumeroPedido, o.DataProducaoPrevista, o.DataProducaoTermino, o.TabelaPrecoID, g.Descricao, "
                       "o.OutrasOBS, o.TotalServico, o.TotalProduto, o.TotalOS FROM (TerOrdemProducao o LEFT JOIN "
                       "Pessoa p ON p.PessoaID = o.ClienteID) LEFT JOIN GrupoTabelaPreco g ON g.GrupoTabelaPrecoID = "
                       "o.TabelaPrecoID WHERE o.TerOrdemProducaoID = ? AND o.UnidadeOperacionalID = ?"),
        {qlonglong(plOrdemId), qlonglong(calc::unidadeAtual())});
    if (rs.eof()) return std::nullopt;
    OrdemProducao o;
    o.id = chaveDaOrdem(rs.campo(0));
    o.clienteId = chaveDaOrdem(rs.campo(1));
    o.clienteNome = textoDaOrdem(rs.campo(2));
    o.clienteCpfCnpj = textoDaOrdem(rs.campo(3));
    o.emissao = rs.campo(4).toDate();
    o.centroCustoId = chaveDaOrdem(rs.campo(5));
    o.numeroPedido = textoDaOrdem(rs.campo(6));
    o.inicioPrevisto = rs.campo(7).toDate();
    o.terminoPrevisto = rs.campo(8).toDate();
    o.tabelaPrecoId = chaveDaOrdem(rs.campo(9));
    o.tabelaPrecoDescricao = textoDaOrdem(rs.campo(10));
    o.observacao = gfFormatarMemoTexto(rs.campo(11));
    o.totalServico = rs.campo(12).toDouble();
    o.totalProduto = rs.campo(13).toDouble();
    o.totalOS = rs.campo(14).toDouble();
    return o;
}

comum::Resultado gravarOrdem(OrdemProducao& o, qint16 piPermissao)
{
    if (o.inicioPrevisto.isValid() && o.terminoPrevisto.isValid() && o.inicioPrevisto > o.terminoPrevisto)
        return comum::Resultado::falha(QStringLiteral("O campo \"Previsão Início\" deve ser menor ou igual ao campo "
                                                      "\"Término\"."),
                                       QStringLiteral("txtDataOSInicio"));
    if (o.id > 0 && !acoesDaOrdem(estadoOrdem(o.id)).gravarCabecalho) return comum::Resultado::falha(ksOrdemFinalizada);
    const QString obs = o.observacao.trimmed().isEmpty() ? QStringLiteral(".") : o.observacao;
    const QVariantList dados{qlonglong(o.clienteId),       dataOuNula(o.emissao),
                             qlonglong(o.centroCustoId),   textoOuNulo(o.numeroPedido),
                             dataOuNula(o.inicioPrevisto), dataOuNula(o.terminoPrevisto),
                             chaveOuNulo(o.tabelaPrecoId), obs};
    const bool nova = o.id <= 0;
    long chave = o.id;
    comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (!nova && clienteGravado(o.id) != o.clienteId) {
            if (const QString motivo = motivoClienteFixo(o.id); !motivo.isEmpty())
                return comum::Resultado::emCaixa(ksClienteFixo + motivo + QLatin1Char('.'), comum::Caixa::Aviso);
        }
        if (!nova)
            return comum::resultadoSql(gfExecutarSQL(
                QStringLiteral(
                    "UPDATE TerOrdemProducao SET ClienteID = ?, DataEmissao = ?, CentroCustoID = ?, "
                    "NumeroPedido = ?, DataProducaoPrevista = ?, DataProducaoTermino = ?, TabelaPrecoID = ?, "
                    "OutrasOBS = ? WHERE TerOrdemProducaoID = ?"),
                piPermissao, false, dados + QVariantList{qlonglong(o.id)}));
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("TerOrdemProducao"),
            [&](long k) {
                return gfExecutarSQL(
                    QStringLiteral(
                        "INSERT INTO TerOrdemProducao (TerOrdemProducaoID, UnidadeOperacionalID, ClienteID, "
                        "DataEmissao, CentroCustoID, NumeroPedido, DataProducaoPrevista, "
                        "DataProducaoTermino, TabelaPrecoID, OutrasOBS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    piPermissao, false, QVariantList{qlonglong(k), qlonglong(calc::unidadeAtual())} + dados);
            },
            &chave));
    });
    if (nova) o.id = chave; // the key tried is shown even after a failure
    if (r.ok) r.mensagem = ksGravacaoEfetuada;
    return r;
}

comum::Resultado excluirOrdem(long plOrdemId, qint16 piPermissao)
{
    if (!acoesDaOrdem(estadoOrdem(plOrdemId)).excluirOrdem) return comum::Resultado::falha(ksOrdemIniciada);
    const QVariantList par{qlonglong(plOrdemId)};
    const QString produtos =
        QStringLiteral("SELECT TerOrdemProdutoProduzirID FROM TerOrdemProdutoProduzir WHERE TerOrdemProducaoID = ?");
    return comum::gravarEmTransacao([&]() -> bool {
        return gfExecutarSQL(QStringLiteral("DELETE FROM TerOrdemProdutoTerceiro WHERE TerOrdemProdutoProduzirID IN (")
                                 + produtos + ')',
                             piPermissao, false, par)
                   == kSqlExecutado
               && gfExecutarSQL(QStringLiteral(
                                    "DELETE FROM TerOrdemProdutoProprio WHERE TerOrdemProdutoProduzirID IN (")
                                    + produtos + ')',
                                piPermissao, false, par)
                      == kSqlExecutado
               && gfExecutarSQL(QStringLiteral("DELETE FROM TerOrdemProdutoProduzir WHERE TerOrdemProducaoID = ?"),
                                piPermissao, false, par)
                      == kSqlExecutado
               && gfExecutarSQL(QStringLiteral("DELETE FROM TerOrdemProducao WHERE TerOrdemProducaoID = ?"),
                                piPermissao, false, par)
                      == kSqlExecutado;
    });
}

QString referenciaComGrade(const QString& psCodigo, const QString& psGradeCodigo)
{
    return psGradeCodigo.isEmpty() ? psCodigo : psCodigo + QLatin1Char('/') + psGradeCodigo;
}

QString descricaoComGrade(const QString& psDescricao, const QString& psGradeDescricao)
{
    return psDescricao + QLatin1Char(' ') + psGradeDescricao;
}

QList<ProdutoProduzir> produtosProduzir(long plOrdemId)
{
    QList<ProdutoProduzir> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT x.TerOrdemProdutoProduzirID, x.ProdutoID, x.ProdutoGradeID, x.Quantidade, "
                       "x.ValorOriginal, x.ValorUnitario, x.ValorTotal, x.Desenho1, x.Desenho2, x.Desenho3, p.Codigo, "
                       "p.Descricao, g.Codigo, g.Descricao FROM (TerOrdemProdutoProduzir x ")
            + ksProdutoComGrade
            + QStringLiteral(" WHERE x.TerOrdemProducaoID = ? "
                             "ORDER BY x.TerOrdemProdutoProduzirID"),
        {qlonglong(plOrdemId)});
    for (; !rs.eof(); rs.moveNext()) {
        ProdutoProduzir p;
        p.id = chaveDaOrdem(rs.campo(0));
        p.ordemId = plOrdemId;
        p.produtoId = chaveDaOrdem(rs.campo(1));
        p.gradeId = chaveDaOrdem(rs.campo(2));
        p.quantidade = rs.campo(3).toDouble();
        p.valorOriginal = rs.campo(4).toDouble();
        p.valorUnitario = rs.campo(5).toDouble();
        p.valorTotal = rs.campo(6).toDouble();
        for (int i = 0; i < 3; ++i) p.desenhos[i] = textoDaOrdem(rs.campo(7 + i));
        p.codigo = textoDaOrdem(rs.campo(10));
        p.descricao = textoDaOrdem(rs.campo(11));
        if (p.gradeId > 0) {
            p.gradeCodigo = textoDaOrdem(rs.campo(12));
            p.gradeDescricao = textoDaOrdem(rs.campo(13));
        }
        lista << p;
    }
    return lista;
}

comum::Resultado gravarProdutoProduzir(ProdutoProduzir& p, qint16 piPermissao)
{
    if (comum::Resultado r = conferirLinhasAbertas(p.ordemId); !r) return r;
    QVariantList par{qlonglong(p.ordemId), qlonglong(p.produtoId), qlonglong(p.id)};
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM TerOrdemProdutoProduzir WHERE TerOrdemProducaoID = ? AND "
                                       "ProdutoID = ? AND TerOrdemProdutoProduzirID <> ?")
                        + condicaoGrade(p.gradeId, par);
    if (numeroDaOrdem(sql, par) > 0)
        return comum::Resultado::falha(ksRegistroJaExiste, QStringLiteral("txtCodigoProduzir"));
    p.quantidade = gfArredondar(p.quantidade, 5);
    p.valorOriginal = gfArredondar(p.valorOriginal, 2);
    p.valorUnitario = gfArredondar(p.valorUnitario, 2);
    p.valorTotal = gfArredondar(p.valorUnitario * p.quantidade, 2);
    const QVariantList dados{qlonglong(p.produtoId), chaveOuNulo(p.gradeId), p.quantidade,
                             p.valorOriginal,        p.valorUnitario,        p.valorTotal};
    long chave = p.id;
    comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado n = recusarValoresNegativos(p.quantidade, p.valorUnitario, QStringLiteral("Produzir")); !n)
            return n;
        if (p.id > 0) {
            const ProdutoDaLinha salvo = produtoDaLinha(p.id);
            if ((salvo.produtoId != p.produtoId || salvo.gradeId != p.gradeId)
                && apontamentosDoProduto(p.ordemId, salvo.produtoId, salvo.gradeId) > 0)
                return comum::Resultado::emCaixa(ksProduzirComApontamentos, comum::Caixa::Aviso);
        }
        int e;
        if (p.id > 0)
            e = gfExecutarSQL(QStringLiteral("UPDATE TerOrdemProdutoProduzir SET ProdutoID = ?, ProdutoGradeID = ?, "
                                             "Quantidade = ?, ValorOriginal = ?, ValorUnitario = ?, ValorTotal = ? "
                                             "WHERE TerOrdemProdutoProduzirID = ?"),
                              piPermissao, false, dados + QVariantList{qlonglong(p.id)});
        else
            e = gfInserirComNovoID(
                QStringLiteral("TerOrdemProdutoProduzir"),
                [&](long k) {
                    return gfExecutarSQL(
                        QStringLiteral("INSERT INTO TerOrdemProdutoProduzir (TerOrdemProdutoProduzirID, "
                                       "TerOrdemProducaoID, ProdutoID, ProdutoGradeID, Quantidade, ValorOriginal, "
                                       "ValorUnitario, ValorTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        piPermissao, false, QVariantList{qlonglong(k), qlonglong(p.ordemId)} + dados);
                },
                &chave);
        return etapasGravadas(e == kSqlExecutado
                              && gfGravarValoresTotaisOrdemServico(p.ordemId, piPermissao) == kSqlExecutado);
    });
    if (r.ok) {
        p.id = chave;
        r.mensagem = ksGravacaoEfetuada;
    }
    return r;
}

comum::Resultado excluirProdutoProduzir(long plProdutoProduzirId, qint16 piPermissao)
{
    const long ordem = ordemDoProduzir(plProdutoProduzirId);
    if (comum::Resultado r = conferirLinhasAbertas(ordem); !r) return r;
    const QVariantList par{qlonglong(plProdutoProduzirId)};
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        const ProdutoDaLinha salvo = produtoDaLinha(plProdutoProduzirId);
        if (salvo.ordemId > 0 && apontamentosDoProduto(salvo.ordemId, salvo.produtoId, salvo.gradeId) > 0)
            return comum::Resultado::emCaixa(ksProduzirComApontamentos, comum::Caixa::Aviso);
        return etapasGravadas(
            gfExecutarSQL(QStringLiteral("DELETE FROM TerOrdemProdutoTerceiro WHERE TerOrdemProdutoProduzirID = ?"),
                          piPermissao, false, par)
                == kSqlExecutado
            && gfExecutarSQL(QStringLiteral("DELETE FROM TerOrdemProdutoProprio WHERE TerOrdemProdutoProduzirID = ?"),
                             piPermissao, false, par)
                   == kSqlExecutado
            && gfExecutarSQL(QStringLiteral("DELETE FROM TerOrdemProdutoProduzir WHERE TerOrdemProdutoProduzirID = ?"),
                             piPermissao, false, par)
                   == kSqlExecutado
            && gfGravarValoresTotaisOrdemServico(ordem, piPermissao) == kSqlExecutado);
    });
}

comum::Resultado gravarDesenho(long plProdutoProduzirId, int piDesenho, const QString& psCaminho, qint16 piPermissao)
{
    if (piDesenho < 1 || piDesenho > 3) return comum::Resultado::falha(comum::kErroGravacao);
    if (comum::Resultado r = conferirLinhasAbertas(ordemDoProduzir(plProdutoProduzirId)); !r) return r;
    // The column comes from the fixed list of three.
    const QString coluna = QStringLiteral("Desenho%1").arg(piDesenho);
    return comum::resultadoSql(gfExecutarSQL(
        QStringLiteral("UPDATE TerOrdemProdutoProduzir SET %1 = ? WHERE TerOrdemProdutoProduzirID = ?").arg(coluna),
        piPermissao, false, {textoOuNulo(psCaminho), qlonglong(plProdutoProduzirId)}));
}

QList<Alocacao> alocacoes(long plProdutoProduzirId)
{
    QList<Alocacao> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT x.TerOrdemProdutoTerceiroID, x.TransacaoProdutoID, x.QuantidadeUtilizar, x.ProdutoID, "
                       "x.ProdutoGradeID, p.Codigo, p.Descricao, g.Codigo, g.Descricao, t.TransacaoID, t.NumeroPedido, "
                       "t.NumeroNotaFiscalTerceiro FROM (((TerOrdemProdutoTerceiro x ")
            + ksProdutoComGrade
            + QStringLiteral(") LEFT JOIN TransacaoProduto tp ON tp.TransacaoProdutoID = x.TransacaoProdutoID) "
                             "LEFT JOIN Transacao t ON t.TransacaoID = tp.TransacaoID "
                             "WHERE x.TerOrdemProdutoProduzirID = ? ORDER BY x.TerOrdemProdutoTerceiroID"),
        {qlonglong(plProdutoProduzirId)});
    for (; !rs.eof(); rs.moveNext()) {
        Alocacao a;
        a.id = chaveDaOrdem(rs.campo(0));
        a.produzirId = plProdutoProduzirId;
        a.transacaoProdutoId = chaveDaOrdem(rs.campo(1));
        a.quantidade = rs.campo(2).toDouble();
        a.produtoId = chaveDaOrdem(rs.campo(3));
        a.gradeId = chaveDaOrdem(rs.campo(4));
        a.codigo = textoDaOrdem(rs.campo(5));
        a.descricao = textoDaOrdem(rs.campo(6));
        if (a.gradeId > 0) {
            a.gradeCodigo = textoDaOrdem(rs.campo(7));
            a.gradeDescricao = textoDaOrdem(rs.campo(8));
        }
        a.transacaoId = chaveDaOrdem(rs.campo(9));
        a.pedido = textoDaOrdem(rs.campo(10));
        a.notaFiscal = textoDaOrdem(rs.campo(11));
        lista << a;
    }
    rs.fechar();
    for (Alocacao& a : lista) a.saldoAlocacao = entradaTerceiro(a.transacaoProdutoId).saldoAlocacao();
    return lista;
}

comum::Resultado conferirDisponibilidade(long plTransacaoProdutoId, double pdQuantidade, long plAlocacaoId)
{
    double disponivel = entradaTerceiro(plTransacaoProdutoId).saldoAlocacao();
    if (plAlocacaoId > 0)
        disponivel += numeroDaOrdem(
            QStringLiteral(
                "SELECT QuantidadeUtilizar FROM TerOrdemProdutoTerceiro WHERE TerOrdemProdutoTerceiroID = ?"),
            {qlonglong(plAlocacaoId)});
    disponivel = gfArredondar(disponivel, 5);
    if (disponivel >= gfArredondar(pdQuantidade, 5)) return comum::Resultado::sucesso();
    const QChar cr(QLatin1Char('\r'));
    const QString texto = QStringLiteral("Estoque Disponível inferior ao necessário.") + cr + cr
                          + QStringLiteral("Estoque Disponível.........: ") + gfFormatarNumeroBrasil(disponivel, 2) + cr
                          + QStringLiteral("Quantidade Necessária..: ") + gfFormatarNumeroBrasil(pdQuantidade, 2) + cr
                          + QStringLiteral("Estouro de Estoque.........: ")
                          + gfFormatarNumeroBrasil(disponivel - pdQuantidade, 2);
    return comum::Resultado::emCaixa(texto, comum::Caixa::Erro);
}

comum::Resultado gravarAlocacao(Alocacao& a, qint16 piPermissao)
{
    const long ordem = ordemDoProduzir(a.produzirId);
    if (comum::Resultado r = conferirLinhasAbertas(ordem); !r) return r;
    const EntradaTerceiro e = entradaTerceiro(a.transacaoProdutoId);
    if (e.transacaoProdutoId <= 0) return comum::Resultado::falha(comum::kErroGravacao);
    a.produtoId = e.produtoId;
    a.gradeId = e.gradeId;
    a.quantidade = gfArredondar(a.quantidade, 5);
    if (comum::Resultado r = conferirDisponibilidade(a.transacaoProdutoId, a.quantidade, a.id); !r) return r;
    QVariantList par{qlonglong(a.produzirId), qlonglong(a.produtoId), qlonglong(a.id)};
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM TerOrdemProdutoTerceiro WHERE TerOrdemProdutoProduzirID = ? "
                       "AND ProdutoID = ? AND TerOrdemProdutoTerceiroID <> ?")
        + condicaoGrade(a.gradeId, par);
    if (numeroDaOrdem(sql, par) > 0)
        return comum::Resultado::falha(ksRegistroJaExiste, QStringLiteral("txtCodigoProduzir"));
    long chave = a.id;
    comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado n = comum::recusarNegativo(a.quantidade, QStringLiteral("Quantidade"),
                                                        QStringLiteral("txtQuantidadeVincular"));
            !n)
            return n;
        if (a.id > 0) {
            if (const double consumido = consumidoDaLinha(a.produzirId, a.transacaoProdutoId); a.quantidade < consumido)
                return recusarAbaixoDoConsumido(consumido);
            return etapasGravadas(
                gfExecutarSQL(QStringLiteral("UPDATE TerOrdemProdutoTerceiro SET QuantidadeUtilizar = ? "
                                             "WHERE TerOrdemProdutoTerceiroID = ?"),
                              piPermissao, false, {a.quantidade, qlonglong(a.id)})
                == kSqlExecutado);
        }
        return etapasGravadas(
            gfInserirComNovoID(
                QStringLiteral("TerOrdemProdutoTerceiro"),
                [&](long k) {
                    return gfExecutarSQL(
                        QStringLiteral("INSERT INTO TerOrdemProdutoTerceiro (TerOrdemProdutoTerceiroID, "
                                       "TerOrdemProdutoProduzirID, ProdutoID, ProdutoGradeID, TransacaoProdutoID, "
                                       "QuantidadeUtilizar) VALUES (?, ?, ?, ?, ?, ?)"),
                        piPermissao, false,
                        {qlonglong(k), qlonglong(a.produzirId), qlonglong(a.produtoId), chaveOuNulo(a.gradeId),
                         qlonglong(a.transacaoProdutoId), a.quantidade});
                },
                &chave)
            == kSqlExecutado);
    });
    if (r.ok) {
        a.id = chave;
        r.mensagem = ksGravacaoEfetuada;
    }
    return r;
}

comum::Resultado excluirAlocacao(long plAlocacaoId, qint16 piPermissao)
{
    const long produzir = long(numeroDaOrdem(
        QStringLiteral(
            "SELECT TerOrdemProdutoProduzirID FROM TerOrdemProdutoTerceiro WHERE TerOrdemProdutoTerceiroID = ?"),
        {qlonglong(plAlocacaoId)}));
    if (comum::Resultado r = conferirLinhasAbertas(ordemDoProduzir(produzir)); !r) return r;
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        const long linha = long(numeroDaOrdem(
            QStringLiteral(
                "SELECT TransacaoProdutoID FROM TerOrdemProdutoTerceiro WHERE TerOrdemProdutoTerceiroID = ?"),
            {qlonglong(plAlocacaoId)}));
        if (const double consumido = consumidoDaLinha(produzir, linha); consumido > 0)
            return recusarAbaixoDoConsumido(consumido);
        return etapasGravadas(
            gfExecutarSQL(QStringLiteral("DELETE FROM TerOrdemProdutoTerceiro WHERE TerOrdemProdutoTerceiroID = ?"),
                          piPermissao, false, {qlonglong(plAlocacaoId)})
            == kSqlExecutado);
    });
}

QList<MaterialProprio> materiaisProprios(long plProdutoProduzirId)
{
    QList<MaterialProprio> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT x.TerOrdemProdutoProprioID, x.ProdutoID, x.ProdutoGradeID, x.QuantidadePropria, "
                       "x.ValorOriginal, x.ValorUnitario, x.ValorTotal, p.Codigo, p.Descricao, g.Codigo, g.Descricao "
                       "FROM (TerOrdemProdutoProprio x ")
            + ksProdutoComGrade
            + QStringLiteral(" WHERE x.TerOrdemProdutoProduzirID = ? ORDER BY x.TerOrdemProdutoProprioID"),
        {qlonglong(plProdutoProduzirId)});
    for (; !rs.eof(); rs.moveNext()) {
        MaterialProprio m;
        m.id = chaveDaOrdem(rs.campo(0));
        m.produzirId = plProdutoProduzirId;
        m.produtoId = chaveDaOrdem(rs.campo(1));
        m.gradeId = chaveDaOrdem(rs.campo(2));
        m.quantidade = rs.campo(3).toDouble();
        m.valorOriginal = rs.campo(4).toDouble();
        m.valorUnitario = rs.campo(5).toDouble();
        m.valorTotal = rs.campo(6).toDouble();
        m.codigo = textoDaOrdem(rs.campo(7));
        m.descricao = textoDaOrdem(rs.campo(8));
        if (m.gradeId > 0) {
            m.gradeCodigo = textoDaOrdem(rs.campo(9));
            m.gradeDescricao = textoDaOrdem(rs.campo(10));
        }
        lista << m;
    }
    return lista;
}

comum::Resultado gravarMaterialProprio(MaterialProprio& m, qint16 piPermissao)
{
    const long ordem = ordemDoProduzir(m.produzirId);
    if (comum::Resultado r = conferirLinhasAbertas(ordem); !r) return r;
    QVariantList par{qlonglong(m.produzirId), qlonglong(m.produtoId), qlonglong(m.id)};
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM TerOrdemProdutoProprio WHERE TerOrdemProdutoProduzirID = ? "
                       "AND ProdutoID = ? AND TerOrdemProdutoProprioID <> ?")
        + condicaoGrade(m.gradeId, par);
    if (numeroDaOrdem(sql, par) > 0)
        return comum::Resultado::falha(ksRegistroJaExiste, QStringLiteral("txtProdutoProprio"));
    m.quantidade = gfArredondar(m.quantidade, 5);
    m.valorOriginal = gfArredondar(m.valorOriginal, 2);
    m.valorUnitario = gfArredondar(m.valorUnitario, 2);
    m.valorTotal = gfArredondar(m.valorUnitario * m.quantidade, 2);
    const QVariantList dados{qlonglong(m.produtoId), chaveOuNulo(m.gradeId), m.quantidade,
                             m.valorOriginal,        m.valorUnitario,        m.valorTotal};
    long chave = m.id;
    comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (comum::Resultado n = recusarValoresNegativos(m.quantidade, m.valorUnitario, QStringLiteral("Proprio")); !n)
            return n;
        int e;
        if (m.id > 0)
            e = gfExecutarSQL(QStringLiteral("UPDATE TerOrdemProdutoProprio SET ProdutoID = ?, ProdutoGradeID = ?, "
                                             "QuantidadePropria = ?, ValorOriginal = ?, ValorUnitario = ?, "
                                             "ValorTotal = ? WHERE TerOrdemProdutoProprioID = ?"),
                              piPermissao, false, dados + QVariantList{qlonglong(m.id)});
        else
            e = gfInserirComNovoID(
                QStringLiteral("TerOrdemProdutoProprio"),
                [&](long k) {
                    return gfExecutarSQL(
                        QStringLiteral("INSERT INTO TerOrdemProdutoProprio (TerOrdemProdutoProprioID, "
                                       "TerOrdemProdutoProduzirID, ProdutoID, ProdutoGradeID, QuantidadePropria, "
                                       "ValorOriginal, ValorUnitario, ValorTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        piPermissao, false, QVariantList{qlonglong(k), qlonglong(m.produzirId)} + dados);
                },
                &chave);
        return etapasGravadas(e == kSqlExecutado
                              && gfGravarValoresTotaisOrdemServico(ordem, piPermissao) == kSqlExecutado);
    });
    if (r.ok) {
        m.id = chave;
        r.mensagem = ksGravacaoEfetuada;
    }
    return r;
}

comum::Resultado excluirMaterialProprio(long plMaterialId, qint16 piPermissao)
{
    const long produzir = long(numeroDaOrdem(
        QStringLiteral(
            "SELECT TerOrdemProdutoProduzirID FROM TerOrdemProdutoProprio WHERE TerOrdemProdutoProprioID = ?"),
        {qlonglong(plMaterialId)}));
    const long ordem = ordemDoProduzir(produzir);
    if (comum::Resultado r = conferirLinhasAbertas(ordem); !r) return r;
    return comum::gravarEmTransacao([&]() -> bool {
        return gfExecutarSQL(QStringLiteral("DELETE FROM TerOrdemProdutoProprio WHERE TerOrdemProdutoProprioID = ?"),
                             piPermissao, false, {qlonglong(plMaterialId)})
                   == kSqlExecutado
               && gfGravarValoresTotaisOrdemServico(ordem, piPermissao) == kSqlExecutado;
    });
}

int gfGravarValoresTotaisOrdemServico(long plOrdemId, qint16 piPermissao)
{
    const QVariantList par{qlonglong(plOrdemId)};
    const double servicos = gfArredondar(
        numeroDaOrdem(QStringLiteral(
                          "SELECT SUM(ValorTotal) FROM TerOrdemProdutoProduzir WHERE TerOrdemProducaoID = ?"),
                      par),
        2);
    const double produtos =
        gfArredondar(numeroDaOrdem(QStringLiteral("SELECT SUM(m.ValorTotal) FROM TerOrdemProdutoProprio m INNER JOIN "
                                                  "TerOrdemProdutoProduzir x ON x.TerOrdemProdutoProduzirID = "
                                                  "m.TerOrdemProdutoProduzirID WHERE x.TerOrdemProducaoID = ?"),
                                   par),
                     2);
    return gfExecutarSQL(QStringLiteral("UPDATE TerOrdemProducao SET TotalServico = ?, TotalProduto = ?, TotalOS = ? "
                                        "WHERE TerOrdemProducaoID = ?"),
                         piPermissao, false, {servicos, produtos, gfArredondar(servicos + produtos, 2), par.first()});
}

double valorComDesconto(double pdOrigem, double pdPercentual)
{
    return gfArredondar(pdOrigem - pdOrigem * pdPercentual / 100, 2);
}

double descontoDoValor(double pdOrigem, double pdUnitario)
{
    return pdOrigem > pdUnitario ? gfArredondar(100 - pdUnitario / pdOrigem * 100, 2) : 0;
}

} // namespace industrializacao

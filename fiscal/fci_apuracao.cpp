#include "fiscal/fci_apuracao.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

#include <QSet>

namespace fiscal {

namespace {

QVariant idFci(long v) { return QVariant::fromValue<qlonglong>(v); }
double duasCasasFci(double v) { return gfArredondar(v, 2); }

// Rows whose control number the authority already answered: kept by a new run.
const QString ksSemNumeroFci = QStringLiteral("(FCINumeroControle IS NULL OR FCINumeroControle = '')");

struct SaidaFCI {
    long produto = 0;
    QString simbologia;
    double valorMedio = 0;
    bool houve = false;
};

// A line's value without its ICMS and its IPI (Convênio ICMS 38/2013, clause four): the
// goods' value, which holds the ICMS and not the IPI, less the ICMS.
const QString ksValorSemImpostosFci =
    QStringLiteral("TransacaoProduto.ValorTotal - (CASE WHEN TransacaoProduto.ValorICMS IS NULL THEN 0 ELSE "
                   "TransacaoProduto.ValorICMS END)");

// The month's interstate sales of the unit that take part in the FCI, per good.
QList<SaidaFCI> saidasInterestaduaisFci(const FormularioApuracaoFCI& f, long plProduto, long plGrade)
{
    QString sql =
        QStringLiteral("SELECT TransacaoProduto.ProdutoID, UnidadeMedida.SimbologiaFCI, SUM(") + ksValorSemImpostosFci
        + QStringLiteral(
            ") AS Valor, "
            "SUM(TransacaoProduto.Quantidade) AS Quantidade FROM (((TransacaoProduto INNER JOIN Transacao ON "
            "TransacaoProduto.TransacaoID = Transacao.TransacaoID) INNER JOIN Natureza ON "
            "TransacaoProduto.NaturezaID = Natureza.NaturezaID) INNER JOIN Produto ON TransacaoProduto.ProdutoID = "
            "Produto.ProdutoID) INNER JOIN "
            "UnidadeMedida ON Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID WHERE Transacao.Data >= ? AND "
            "Transacao.Data < ? AND Transacao.UnidadeOperacionalID = ? AND Transacao.SensoID = 2 AND "
            "Natureza.GerarFCI = 1 AND Natureza.Codigo LIKE '6%' AND (TransacaoProduto.ICMSSituacaoTributaria "
            "LIKE '3%' OR TransacaoProduto.ICMSSituacaoTributaria LIKE '5%' OR "
            "TransacaoProduto.ICMSSituacaoTributaria LIKE '8%')");
    QVariantList p{f.inicio, f.fim.addDays(1), idFci(f.unidade)};
    if (plProduto > 0) {
        sql += QStringLiteral(" AND TransacaoProduto.ProdutoID = ?");
        p << idFci(plProduto);
    }
    if (plGrade > 0) {
        sql += QStringLiteral(" AND TransacaoProduto.ProdutoGradeID = ?");
        p << idFci(plGrade);
    }
    sql += QStringLiteral(" GROUP BY TransacaoProduto.ProdutoID, UnidadeMedida.SimbologiaFCI ORDER BY "
                          "TransacaoProduto.ProdutoID");
    QList<SaidaFCI> r;
    for (db::Recordset rs = goConexao->consultar(sql, p); !rs.eof(); rs.moveNext()) {
        SaidaFCI s;
        s.produto = long(rs[QStringLiteral("ProdutoID")].toLongLong());
        s.simbologia = rs[QStringLiteral("SimbologiaFCI")].toString();
        const double q = rs[QStringLiteral("Quantidade")].toDouble();
        s.valorMedio = q != 0 ? rs[QStringLiteral("Valor")].toDouble() / q : 0;
        s.houve = true;
        r << s;
    }
    return r;
}

// The weight of an input in the imported parcel, by its origin: imported (1, 2) and
// national above 70 % (8) whole, national of 40 to 70 % (3) half, the rest nothing.
double parcelaDoInsumoFci(QChar origem, double v)
{
    switch (origem.toLatin1()) {
    case '1':
    case '2':
    case '8': return v;
    case '3': return v > 0 ? v / 2 : 0;
    default: return 0;
    }
}

bool temParticipacaoFci(QChar origem) { return QStringLiteral("123567").contains(origem); }

class ApuracaoFCI {
public:
    ApuracaoFCI(const FormularioApuracaoFCI& f, qint16 permissao) : f_(f), permissao_(permissao) {}

    // One computation row; its inputs when it went in.
    bool linha(long produto, long grade, const QString& simbologia, double valorSaida)
    {
        long chave = 0;
        const double saida = duasCasasFci(valorSaida);
        const int r = gfInserirComNovoID(
            QStringLiteral("FCIApuracao"),
            [&](long id) {
                return gfExecutarSQL(QStringLiteral(
                                         "INSERT INTO FCIApuracao (FCIApuracaoID, FCIFormularioID, ProdutoID, "
                                         "ProdutoGradeID, FCISimbologia, FCIValorSaida, FCITipoApuracao) "
                                         "VALUES (?, ?, ?, ?, ?, ?, 'A')"),
                                     permissao_, false,
                                     {idFci(id), idFci(f_.formulario), idFci(produto),
                                      grade > 0 ? idFci(grade) : QVariant(), simbologia.toUpper(), saida});
            },
            &chave);
        if (r != kSqlExecutado) return false;
        return composicao(chave, produto, saida);
    }

private:
    bool composicao(long apuracao, long produto, double saida)
    {
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT TransacaoProduto.ProdutoID, TransacaoProduto.ICMSSituacaoTributaria, "
                           "SUM(")
                + ksValorSemImpostosFci
                + QStringLiteral(
                    ") AS Base, SUM(TransacaoProduto.Quantidade) AS Quantidade "
                    "FROM (TransacaoProduto INNER JOIN "
                    "Transacao ON TransacaoProduto.TransacaoID = Transacao.TransacaoID) INNER JOIN Natureza ON "
                    "TransacaoProduto.NaturezaID = Natureza.NaturezaID WHERE Transacao.Data >= ? AND "
                    "Transacao.Data < ? AND Transacao.UnidadeOperacionalID = ? AND Transacao.SensoID = 1 AND "
                    "Natureza.GerarFCI = 1 AND "
                    "TransacaoProduto.ProdutoID IN (SELECT ProdutoCompostoID FROM ProdutoComposicao WHERE "
                    "ProdutoOriginalID = ?) GROUP BY TransacaoProduto.ProdutoID, "
                    "TransacaoProduto.ICMSSituacaoTributaria "
                    "ORDER BY TransacaoProduto.ProdutoID, TransacaoProduto.ICMSSituacaoTributaria"),
            {f_.inicio, f_.fim.addDays(1), idFci(f_.unidade), idFci(produto)});
        if (rs.eof()) return true;
        double parcela = 0, total = 0;
        QList<QPair<long, double>> valores; // composition row, its value
        for (; !rs.eof(); rs.moveNext()) {
            const long insumo = long(rs[QStringLiteral("ProdutoID")].toLongLong());
            const QString situacao = rs[QStringLiteral("ICMSSituacaoTributaria")].toString();
            const double quantidadeComprada = rs[QStringLiteral("Quantidade")].toDouble();
            const double medio =
                quantidadeComprada != 0 ? rs[QStringLiteral("Base")].toDouble() / quantidadeComprada : 0;
            db::Recordset q = goConexao->consultar(
                QStringLiteral("SELECT SUM(Quantidade) FROM ProdutoComposicao WHERE ProdutoOriginalID = ? AND "
                               "ProdutoCompostoID = ?"),
                {idFci(produto), idFci(insumo)});
            const double quantidade = q.eof() ? 0 : q.campo(0).toDouble();
            const double v = quantidade * medio;
            parcela += parcelaDoInsumoFci(situacao.isEmpty() ? QChar('0') : situacao.at(0), v);
            long chave = 0;
            const int r = gfInserirComNovoID(
                QStringLiteral("FCIComposicao"),
                [&](long id) {
                    return gfExecutarSQL(
                        QStringLiteral("INSERT INTO FCIComposicao (FCIFormularioID, FCIComposicaoID, FCIApuracaoID, "
                                       "ProdutoID, FCIQuantidade, FCIBaseICMS, FCIValorUnitario, FCIICMSSitTrib, "
                                       "FCIPercentualCI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                        permissao_, false,
                        {idFci(f_.formulario), idFci(id), idFci(apuracao), idFci(insumo), duasCasasFci(quantidade),
                         duasCasasFci(v), duasCasasFci(medio), situacao});
                },
                &chave);
            if (r != kSqlExecutado) return false;
            if (!situacao.isEmpty() && temParticipacaoFci(situacao.at(0))) valores << qMakePair(chave, duasCasasFci(v));
            total += v;
        }
        if (total > 0) {
            const double t = duasCasasFci(total);
            for (const auto& [chave, base] : valores)
                if (gfExecutarSQL(QStringLiteral(
                                      "UPDATE FCIComposicao SET FCIPercentualCI = ? WHERE FCIComposicaoID = ?"),
                                  permissao_, false, {base * 100.0 / t, idFci(chave)})
                    != kSqlExecutado)
                    return false;
        }
        return gfExecutarSQL(QStringLiteral("UPDATE FCIApuracao SET FCIParcelaImportada = ?, FCIPercentualAtual = ? "
                                            "WHERE FCIApuracaoID = ?"),
                             permissao_, false,
                             {duasCasasFci(parcela), saida != 0 ? parcela * 100.0 / saida : 0.0, idFci(apuracao)})
               == kSqlExecutado;
    }

    FormularioApuracaoFCI f_;
    qint16 permissao_;
};

// Goods and variants whose row holds a control number ("produto:grade").
QSet<QString> mantidosFci(long formulario)
{
    QSet<QString> r;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT ProdutoID, ProdutoGradeID FROM FCIApuracao WHERE FCIFormularioID = ? AND NOT ")
                                 + ksSemNumeroFci,
                             {idFci(formulario)});
    for (; !rs.eof(); rs.moveNext())
        r << QStringLiteral("%1:%2").arg(rs.campo(0).toLongLong()).arg(rs.campo(1).toLongLong());
    return r;
}

bool excluirSemNumeroFci(long formulario, qint16 permissao)
{
    const QString linhas =
        QStringLiteral("SELECT FCIApuracaoID FROM FCIApuracao WHERE FCIFormularioID = ? AND ") + ksSemNumeroFci;
    return gfExecutarSQL(QStringLiteral("DELETE FROM FCIComposicao WHERE FCIApuracaoID IN (") + linhas
                             + QLatin1Char(')'),
                         permissao, false, {idFci(formulario)})
               == kSqlExecutado
           && gfExecutarSQL(QStringLiteral("DELETE FROM FCIApuracao WHERE FCIFormularioID = ? AND ") + ksSemNumeroFci,
                            permissao, false, {idFci(formulario)})
                  == kSqlExecutado;
}

} // namespace

FormularioApuracaoFCI gfLerFormularioApuracaoFCI(long plFormularioID)
{
    FormularioApuracaoFCI f;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT UnidadeOperacionalID, FCIDataInicial, FCIDataFinal, FCIDataGeracao FROM FCIFormulario "
                       "WHERE FCIFormularioID = ?"),
        {idFci(plFormularioID)});
    if (rs.eof()) return f;
    f.formulario = plFormularioID;
    f.unidade = long(rs[QStringLiteral("UnidadeOperacionalID")].toLongLong());
    f.inicio = rs[QStringLiteral("FCIDataInicial")].toDate();
    f.fim = rs[QStringLiteral("FCIDataFinal")].toDate();
    f.dataGeracao = rs[QStringLiteral("FCIDataGeracao")].toDate();
    return f;
}

comum::Resultado gfProcessarFCI(long plFormularioID, ModoApuracaoFCI peModo, qint16 piPermissao,
                                const ProgressoFCI& pfProgresso)
{
    const FormularioApuracaoFCI f = gfLerFormularioApuracaoFCI(plFormularioID);
    if (f.formulario == 0 || !f.inicio.isValid() || !f.fim.isValid())
        return comum::Resultado::falha(QStringLiteral("Formulário de FCI não encontrado."));
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        const QSet<QString> mantidos = mantidosFci(plFormularioID);
        if (!excluirSemNumeroFci(plFormularioID, piPermissao)) return comum::Resultado::falha(QString());
        ApuracaoFCI apuracao(f, piPermissao);
        const auto mantido = [&](long produto, long grade) {
            return mantidos.contains(QStringLiteral("%1:%2").arg(produto).arg(grade));
        };
        if (peModo == ModoApuracaoFCI::SomenteComSaidas) {
            const QList<SaidaFCI> saidas = saidasInterestaduaisFci(f, 0, 0);
            for (int i = 0; i < saidas.size(); ++i) {
                if (pfProgresso) pfProgresso(i + 1, int(saidas.size()));
                const SaidaFCI& s = saidas.at(i);
                if (!mantido(s.produto, 0) && !apuracao.linha(s.produto, 0, s.simbologia, s.valorMedio))
                    return comum::Resultado::falha(QString());
            }
            return comum::Resultado::sucesso();
        }
        QList<QPair<long, QString>> produtos;
        for (db::Recordset rs = goConexao->consultar(QStringLiteral(
                 "SELECT DISTINCT Produto.ProdutoID, UnidadeMedida.SimbologiaFCI FROM (Produto INNER JOIN "
                 "ProdutoComposicao ON Produto.ProdutoID = ProdutoComposicao.ProdutoOriginalID) INNER JOIN "
                 "UnidadeMedida ON Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID WHERE Produto.OrigemID "
                 "IN (3, 5, 8) ORDER BY Produto.ProdutoID"));
             !rs.eof(); rs.moveNext())
            produtos << qMakePair(long(rs.campo(0).toLongLong()), rs.campo(1).toString());
        for (int i = 0; i < produtos.size(); ++i) {
            if (pfProgresso) pfProgresso(i + 1, int(produtos.size()));
            const auto& [produto, simbologia] = produtos.at(i);
            QList<long> grades;
            for (db::Recordset g = goConexao->consultar(
                     QStringLiteral(
                         "SELECT ProdutoGradeID FROM ProdutoGrade WHERE ProdutoID = ? ORDER BY ProdutoGradeID"),
                     {idFci(produto)});
                 !g.eof(); g.moveNext())
                grades << long(g.campo(0).toLongLong());
            if (grades.isEmpty()) grades << 0;
            // Each variant gets the product's composition and its own exit value.
            for (long grade : grades) {
                if (mantido(produto, grade)) continue;
                const QList<SaidaFCI> s = saidasInterestaduaisFci(f, produto, grade);
                if (!apuracao.linha(produto, grade, simbologia, s.isEmpty() ? 0 : s.first().valorMedio))
                    return comum::Resultado::falha(QString());
            }
        }
        return comum::Resultado::sucesso();
    });
}

bool mfFCIExiste(long plFormularioID)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM FCIApuracao WHERE FCIFormularioID = ?"),
                             {idFci(plFormularioID)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

bool gfFCITemNumeroControle(long plFormularioID) { return !mantidosFci(plFormularioID).isEmpty(); }

comum::Resultado gfExcluirApuracaoFCI(long plFCIApuracaoID, qint16 piPermissao)
{
    if (plFCIApuracaoID <= 0) return comum::Resultado::falha(QString());
    return comum::gravarEmTransacao(
        [&] {
            return gfExecutarSQL(QStringLiteral("DELETE FROM FCIComposicao WHERE FCIApuracaoID = ?"), piPermissao,
                                 false, {idFci(plFCIApuracaoID)})
                       == kSqlExecutado
                   && gfExecutarSQL(QStringLiteral("DELETE FROM FCIApuracao WHERE FCIApuracaoID = ?"), piPermissao,
                                    true, {idFci(plFCIApuracaoID)})
                          == kSqlExecutado;
        },
        comum::kErroExclusao);
}

double mfObterPercParcelaImportadaAnterior(long plFCIApuracaoID, long plProdutoID, const QDate& pdtData, long plUnid)
{
    const QString junta = QStringLiteral(
        " FROM FCIApuracao INNER JOIN FCIFormulario ON FCIApuracao.FCIFormularioID = FCIFormulario.FCIFormularioID "
        "WHERE FCIApuracao.ProdutoID = ? AND FCIApuracao.FCIApuracaoID <> ? AND FCIFormulario.UnidadeOperacionalID = ? "
        "AND FCIApuracao.FCINumeroControle IS NOT NULL AND FCIApuracao.FCINumeroControle <> ''");
    const QVariantList p{idFci(plProdutoID), idFci(plFCIApuracaoID), idFci(plUnid)};
    db::Recordset d = goConexao->consultar(QStringLiteral("SELECT MAX(FCIFormulario.FCIDataVerif)") + junta
                                               + QStringLiteral(" AND FCIFormulario.FCIDataVerif < ?"),
                                           p + QVariantList{pdtData.addDays(1)});
    if (d.eof() || d.campo(0).isNull()) return 0;
    db::Recordset r = goConexao->consultar(QStringLiteral("SELECT FCIApuracao.FCIPercentualAtual") + junta
                                               + QStringLiteral(" AND FCIFormulario.FCIDataVerif = ? ORDER BY "
                                                                "FCIApuracao.FCIApuracaoID"),
                                           p + QVariantList{d.campo(0).variant()});
    return r.eof() ? 0 : duasCasasFci(r.campo(0).toDouble());
}

QList<LinhaApuracaoFCI> gfLerApuracoesFCI(long plFormularioID)
{
    const FormularioApuracaoFCI f = gfLerFormularioApuracaoFCI(plFormularioID);
    QList<LinhaApuracaoFCI> r;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT FCIApuracao.*, Produto.Codigo, Produto.Descricao, ProdutoGrade.Codigo AS CodigoGrade "
                       "FROM (FCIApuracao INNER JOIN Produto ON FCIApuracao.ProdutoID = Produto.ProdutoID) LEFT JOIN "
                       "ProdutoGrade ON FCIApuracao.ProdutoGradeID = ProdutoGrade.ProdutoGradeID WHERE "
                       "FCIApuracao.FCIFormularioID = ? ORDER BY FCIApuracao.FCIApuracaoID"),
        {idFci(plFormularioID)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaApuracaoFCI l;
        l.apuracao = long(rs[QStringLiteral("FCIApuracaoID")].toLongLong());
        l.produto = long(rs[QStringLiteral("ProdutoID")].toLongLong());
        l.codigo = rs[QStringLiteral("Codigo")].toString();
        l.codigoGrade = rs[QStringLiteral("CodigoGrade")].toString();
        l.descricao = rs[QStringLiteral("Descricao")].toString().toUpper();
        l.unidade = rs[QStringLiteral("FCISimbologia")].toString().toUpper();
        l.numeroControle = rs[QStringLiteral("FCINumeroControle")].toString().toUpper();
        l.tipo = rs[QStringLiteral("FCITipoApuracao")].toString();
        l.valorSaida = rs[QStringLiteral("FCIValorSaida")].toDouble();
        l.parcela = rs[QStringLiteral("FCIParcelaImportada")].toDouble();
        l.percentual = rs[QStringLiteral("FCIPercentualAtual")].toDouble();
        l.anterior = mfObterPercParcelaImportadaAnterior(l.apuracao, l.produto, f.dataGeracao, f.unidade);
        r << l;
    }
    return r;
}

QList<LinhaComposicaoFCI> gfLerComposicaoFCI(long plFormularioID, long plFCIApuracaoID)
{
    QList<LinhaComposicaoFCI> r;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT FCIComposicao.*, Produto.Codigo, Produto.Descricao, UnidadeMedida.SimbologiaFCI FROM "
                       "(FCIComposicao INNER JOIN Produto ON FCIComposicao.ProdutoID = Produto.ProdutoID) LEFT JOIN "
                       "UnidadeMedida ON Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID WHERE "
                       "FCIComposicao.FCIFormularioID = ? AND FCIComposicao.FCIApuracaoID = ? ORDER BY "
                       "FCIComposicao.FCIComposicaoID"),
        {idFci(plFormularioID), idFci(plFCIApuracaoID)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaComposicaoFCI l;
        l.composicao = long(rs[QStringLiteral("FCIComposicaoID")].toLongLong());
        l.codigo = rs[QStringLiteral("Codigo")].toString();
        l.descricao = QLatin1Char(' ') + rs[QStringLiteral("Descricao")].toString();
        l.unidade = rs[QStringLiteral("SimbologiaFCI")].toString().toUpper();
        l.situacao = rs[QStringLiteral("FCIICMSSitTrib")].toString();
        l.quantidade = rs[QStringLiteral("FCIQuantidade")].toDouble();
        l.valorUnitario = rs[QStringLiteral("FCIValorUnitario")].toDouble();
        l.base = rs[QStringLiteral("FCIBaseICMS")].toDouble();
        l.percentual = rs[QStringLiteral("FCIPercentualCI")].toDouble();
        r << l;
    }
    return r;
}

bool gfNumeroControleFCIValido(const QString& psNumero) { return psNumero.size() == 36; }

double gfCalcularConteudoImportacao(double pdValorSaida, double pdParcela)
{
    return pdValorSaida > 0 && pdParcela > 0 ? gfArredondar(pdParcela * 100.0 / pdValorSaida, 2) : 0;
}

namespace {
QVariant numeroControleFci(const QString& n) { return n.trimmed().isEmpty() ? QVariant() : QVariant(n.trimmed()); }

// The file takes the values as they are: a value below zero would reach the authority.
comum::Resultado recusarValoresNegativosFci(double pdValorSaida, double pdParcela)
{
    if (comum::Resultado r = comum::recusarNegativo(pdValorSaida, QStringLiteral("Valor Total da Saída Interestadual"),
                                                    QStringLiteral("txtSaidaInter"));
        !r.ok)
        return r;
    return comum::recusarNegativo(pdParcela, QStringLiteral("Valor da Parcela Importada do Exterior"),
                                  QStringLiteral("txtParcelaImp"));
}
} // namespace

comum::Resultado gfAlterarApuracaoFCI(long plFCIApuracaoID, double pdValorSaida, double pdParcela,
                                      const QString& psNumeroControle, qint16 piPermissao)
{
    if (comum::Resultado r = recusarValoresNegativosFci(pdValorSaida, pdParcela); !r.ok) return r;
    return comum::resultadoSql(
        gfExecutarSQL(QStringLiteral(
                          "UPDATE FCIApuracao SET FCIValorSaida = ?, FCIParcelaImportada = ?, FCIPercentualAtual = ?, "
                          "FCINumeroControle = ?, FCITipoApuracao = 'M' WHERE FCIApuracaoID = ?"),
                      piPermissao, true,
                      {duasCasasFci(pdValorSaida), duasCasasFci(pdParcela),
                       gfCalcularConteudoImportacao(pdValorSaida, pdParcela), numeroControleFci(psNumeroControle),
                       idFci(plFCIApuracaoID)}));
}

bool mfVerificarProdutoFormulario(long plFormularioID, long plProdutoID, long plGradeID)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM FCIApuracao WHERE FCIFormularioID = ? AND ProdutoID = ?");
    QVariantList p{idFci(plFormularioID), idFci(plProdutoID)};
    if (plGradeID > 0) {
        sql += QStringLiteral(" AND ProdutoGradeID = ?");
        p << idFci(plGradeID);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

comum::Resultado gfInserirApuracaoManualFCI(const ApuracaoManualFCI& l, qint16 piPermissao)
{
    if (comum::Resultado r = recusarValoresNegativosFci(l.valorSaida, l.parcela); !r.ok) return r;
    if (comum::Resultado r = comum::recusarNegativo(l.percentual, QStringLiteral("Conteúdo de Importação (C.I.)"),
                                                    QStringLiteral("txtConteudo"));
        !r.ok)
        return r;
    return comum::gravarEmTransacao([&] {
        // Judged under the write lock: two workstations do not both add the product.
        if (mfVerificarProdutoFormulario(l.formulario, l.produto, l.grade))
            return comum::Resultado::emCaixa(ksProdutoJaNoFormularioFCI, comum::Caixa::Erro);
        return comum::resultadoSql(gfInserirComNovoID(QStringLiteral("FCIApuracao"), [&](long id) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO FCIApuracao (FCIApuracaoID, FCIFormularioID, ProdutoID, ProdutoGradeID, "
                               "FCISimbologia, FCIValorSaida, FCIParcelaImportada, FCIPercentualAtual, "
                               "FCINumeroControle, FCITipoApuracao) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'M')"),
                piPermissao, true,
                {idFci(id), idFci(l.formulario), idFci(l.produto), l.grade > 0 ? idFci(l.grade) : QVariant(),
                 l.simbologia.toUpper(), duasCasasFci(l.valorSaida), duasCasasFci(l.parcela), l.percentual,
                 numeroControleFci(l.numeroControle)});
        }));
    });
}

} // namespace fiscal

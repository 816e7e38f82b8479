#include "products/exportacao_web.h"

#include "calc/estoque.h"
#include "calc/leitores.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

#include <QDir>
#include <QLocale>
#include <cmath>

namespace produtos {

namespace {

QVariant idExportacao(long v) { return qlonglong(v); }
long unidadeExportacao() { return ui::servicos().unidadeAtual(); }
QString dataTextoWeb(const db::Valor& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}
QString inteiroWeb(const db::Valor& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

QList<long> idsDaConsulta(const QString& sql, const QVariantList& p)
{
    QList<long> ids;
    for (db::Recordset rs = goConexao->consultar(sql, p); !rs.eof(); rs.moveNext())
        ids << long(rs.campo(0).toLongLong());
    return ids;
}

// The codes of at most four compatible products, then "0" up to four lines.
QStringList compativeisWeb(long plProdutoId)
{
    QStringList codigos;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT p.Codigo FROM ProdutoCompatibilidade c INNER JOIN Produto p ON p.ProdutoID = "
                                 "c.ProdutoCompativelID WHERE c.ProdutoOriginalID = ? AND c.UnidadeOperacionalID = ?"),
                             {idExportacao(plProdutoId), idExportacao(unidadeExportacao())});
    for (; !rs.eof() && codigos.size() < 4; rs.moveNext()) codigos << rs.campo(0).toString();
    while (codigos.size() < 4) codigos << QStringLiteral("0");
    return codigos;
}

QString textoArquivo(const QStringList& linhas)
{
    QString t;
    for (const QString& l : linhas) t += l + QStringLiteral("\r\n");
    return t;
}

} // namespace

QString textoDecimalWeb(double pdValor) { return QString::number(gfArredondar(pdValor, 2) + 0.0, 'f', 2); }

QList<long> msExportar(const QList<long>& pvSubgrupos, bool pbMaisBaratos)
{
    const long unidade = unidadeExportacao();
    QList<long> subgrupos =
        idsDaConsulta(QStringLiteral("SELECT SubGrupoProdutoID FROM SubGrupoProduto WHERE UnidadeOperacionalID = ? "
                                     "ORDER BY SubGrupoProdutoID"),
                      {idExportacao(unidade)});
    if (!pvSubgrupos.isEmpty())
        subgrupos.erase(std::remove_if(subgrupos.begin(), subgrupos.end(),
                                       [&](long s) { return !pvSubgrupos.contains(s); }),
                        subgrupos.end());
    QList<long> produtos;
    for (long subgrupo : subgrupos) {
        const QList<long> fornecedores =
            idsDaConsulta(QStringLiteral(
                              "SELECT DISTINCT w.FornecedorID FROM ProdutoWeb w INNER JOIN Produto p ON p.ProdutoID = "
                              "w.ProdutoID AND p.UnidadeOperacionalID = w.UnidadeOperacionalID WHERE "
                              "p.SubGrupoProdutoID = ? AND w.UnidadeOperacionalID = ? ORDER BY w.FornecedorID"),
                          {idExportacao(subgrupo), idExportacao(unidade)});
        for (long fornecedor : fornecedores) {
            const QList<long> doFornecedor =
                idsDaConsulta(QStringLiteral(
                                  "SELECT p.ProdutoID FROM ProdutoWeb w INNER JOIN Produto p ON p.ProdutoID = "
                                  "w.ProdutoID AND p.UnidadeOperacionalID = w.UnidadeOperacionalID WHERE "
                                  "p.SubGrupoProdutoID = ? AND w.FornecedorID = ? AND w.UnidadeOperacionalID = ? "
                                  "ORDER BY p.ValorReais, p.ProdutoID"),
                              {idExportacao(subgrupo), idExportacao(fornecedor), idExportacao(unidade)});
            if (pbMaisBaratos && !doFornecedor.isEmpty())
                produtos << doFornecedor.first();
            else
                produtos += doFornecedor;
        }
    }
    return produtos;
}

QStringList linhasItemWeb(long plProdutoId)
{
    const long unidade = unidadeExportacao();
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT p.Codigo, w.CodigoCategoria, p.Descricao, p.ValorReais, p.PesoLiquido, w.PesoCubico, "
                       "p.QuantidadeMinima, w.DataInicioOferta, w.DataFinalOferta, w.PrecoOferta, w.TipoApresentacao, "
                       "w.TipoDestaque, m.Descricao, w.CodigoMercadoLivre, w.Modelo, w.Garantia, w.Disponibilidade, "
                       "w.FreteGratis, w.NaoEnviar FROM Produto p INNER JOIN ProdutoWeb w ON w.ProdutoID = "
                       "p.ProdutoID AND w.UnidadeOperacionalID = p.UnidadeOperacionalID LEFT JOIN Marca m ON "
                       "m.MarcaID = p.MarcaID WHERE p.ProdutoID = ? AND p.UnidadeOperacionalID = ?"),
        {idExportacao(plProdutoId), idExportacao(unidade)});
    if (rs.eof()) return {};
    const double estoque = gfArredondar(gfCalcularEstoqueAtual(plProdutoId, true), 2);
    const db::Valor minimo = rs.campo(6);
    // The platform shows the item as available while its stock is not below the minimum.
    const bool disponivel = minimo.isNull() || !(estoque < minimo.toDouble());
    QStringList l;
    l << rs.campo(0).toString() << inteiroWeb(rs.campo(1)) << rs.campo(2).toString()
      << textoDecimalWeb(rs.campo(3).toDouble()) + QLatin1Char('|')
             + textoDecimalWeb(gfPegarUltimoValorCusto(plProdutoId, unidade))
      << textoDecimalWeb(rs.campo(4).toDouble() * 1000.0) << textoDecimalWeb(rs.campo(5).toDouble())
      << textoDecimalWeb(estoque) << (disponivel ? QStringLiteral("1") : QStringLiteral("0"))
      << dataTextoWeb(rs.campo(7)) << dataTextoWeb(rs.campo(8))
      << (rs.campo(9).isNull() ? QString() : textoDecimalWeb(rs.campo(9).toDouble()))
      << QString::number(rs.campo(10).toLongLong()) << QString::number(rs.campo(11).toLongLong())
      << rs.campo(12).toString();
    l += compativeisWeb(plProdutoId);
    l << rs.campo(13).toString() << rs.campo(14).toString() << rs.campo(0).toString() << rs.campo(15).toString()
      << rs.campo(16).toString() << rs.campo(17).toString() << rs.campo(18).toString();
    return l;
}

QString linhaEstoqueWeb(long plProdutoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Codigo, Descricao, ValorReais, PesoLiquido FROM Produto WHERE ProdutoID = ? AND "
                       "UnidadeOperacionalID = ?"),
        {idExportacao(plProdutoId), idExportacao(unidadeExportacao())});
    if (rs.eof()) return {};
    return QStringList{rs.campo(0).toString(),
                       rs.campo(1).toString(),
                       textoDecimalWeb(gfCalcularEstoqueAtual(plProdutoId, true)),
                       textoDecimalWeb(gfCalcularEstoqueAtual(plProdutoId, false)),
                       textoDecimalWeb(rs.campo(2).toDouble()),
                       textoDecimalWeb(rs.campo(3).toDouble()),
                       QStringLiteral("0.00")}
        .join(QLatin1Char('|'));
}

QString nomeArquivoEstoqueWeb(const QDate& pdtData)
{
    return pdtData.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".txt");
}

comum::Resultado msExportarItem(const QList<long>& pvProdutos, const QString& psPasta,
                                const ProgressoExportacao& pfProgresso)
{
    const QDir pasta(psPasta);
    for (int i = 0; i < pvProdutos.size(); ++i) {
        if (pfProgresso) pfProgresso(i + 1, int(pvProdutos.size()));
        const QString arquivo = pasta.filePath(QString::number(pvProdutos[i]) + QStringLiteral(".txt"));
        const QStringList linhas = linhasItemWeb(pvProdutos[i]);
        QString erro;
        if (!arquivos::gravarArquivoAnsi(arquivo, linhas.isEmpty() ? QString() : textoArquivo(linhas), &erro))
            return comum::Resultado::falha(
                QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, erro));
    }
    return comum::Resultado::sucesso();
}

comum::Resultado msExportarEstoque(const QList<long>& pvProdutos, const QString& psPasta, const QDate& pdtData,
                                   const ProgressoExportacao& pfProgresso)
{
    QStringList linhas;
    for (int i = 0; i < pvProdutos.size(); ++i) {
        if (pfProgresso) pfProgresso(i + 1, int(pvProdutos.size()));
        linhas << linhaEstoqueWeb(pvProdutos[i]);
    }
    const QString arquivo = QDir(psPasta).filePath(nomeArquivoEstoqueWeb(pdtData));
    QString erro;
    if (!arquivos::gravarArquivoAnsi(arquivo, textoArquivo(linhas), &erro))
        return comum::Resultado::falha(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, erro));
    return comum::Resultado::sucesso();
}

} // namespace produtos

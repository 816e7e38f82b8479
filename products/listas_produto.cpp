#include "products/listas_produto.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "common/formatacao.h"
#include "common/literais.h"
#include "common/moldura_relatorio.h"

#include <QRegularExpression>
#include <algorithm>
#include <QVariantList>

namespace produtos {

namespace {

QString origemListas(bool pbNacional, bool pbImportado)
{
    if (pbNacional && pbImportado) return QStringLiteral(" AND (Nacional <> 0 OR Importado <> 0)");
    if (pbNacional) return QStringLiteral(" AND Nacional <> 0");
    return QStringLiteral(" AND Importado <> 0");
}

QString simNao(bool b) { return b ? QStringLiteral("Sim") : QStringLiteral("Não"); }

} // namespace

QList<LinhaListaPreco> listarPrecos(bool pbServicos, bool pbNacional, bool pbImportado)
{
    QList<LinhaListaPreco> linhas;
    if (pbServicos) {
        for (db::Recordset rs =
                 calc::consultar(QStringLiteral("SELECT ServicoID, Codigo, Descricao, ValorReais, "
                                                "PercentualISS, PercentualIRRF FROM Servico ORDER BY Descricao"));
             !rs.eof(); rs.moveNext()) {
            LinhaListaPreco l;
            l.id = long(rs.campo(0).toLongLong());
            l.codigo = rs.campo(1).toString();
            l.descricao = rs.campo(2).toString();
            l.valor = rs.campo(3).toDouble();
            l.iss = rs.campo(4).toDouble();
            l.irrf = rs.campo(5).toDouble();
            linhas << l;
        }
        return linhas;
    }
    if (!pbNacional && !pbImportado) return linhas;
    for (db::Recordset rs =
             calc::consultar(QStringLiteral("SELECT ProdutoID, Codigo, Descricao, ValorReais, Nacional, "
                                            "Importado FROM Produto WHERE ProdutoID > 0")
                             + origemListas(pbNacional, pbImportado) + QStringLiteral(" ORDER BY Descricao"));
         !rs.eof(); rs.moveNext()) {
        LinhaListaPreco l;
        l.id = long(rs.campo(0).toLongLong());
        l.codigo = rs.campo(1).toString();
        l.descricao = rs.campo(2).toString();
        l.valor = rs.campo(3).toDouble();
        l.nacional = rs.campo(4).toLongLong() != 0;
        l.importado = rs.campo(5).toLongLong() != 0;
        linhas << l;
    }
    return linhas;
}

QStringList textosListaPreco(const LinhaListaPreco& l, bool pbServicos)
{
    if (pbServicos)
        return {l.codigo, l.descricao, gfFormatarValor(l.valor), gfFormatarNumeroBrasil(l.iss, 2),
                gfFormatarNumeroBrasil(l.irrf, 2)};
    return {QLatin1Char(' ') + l.codigo, QLatin1Char(' ') + l.descricao, gfFormatarValor(l.valor), simNao(l.nacional),
            simNao(l.importado)};
}

namespace {

// A list printed as its grid shows it: five columns in the grid's proportions.
std::unique_ptr<report::Relatorio> relatorioDeLista(const QString& psNome, const QString& psTitulo,
                                                    const QStringList& psLegendas, const QList<int>& plLarguras,
                                                    const QList<report::Alinhamento>& palinhamentos,
                                                    const QString& psFiltro)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = psNome;
    r->margens = QMarginsF(850, 850, 850, 850);
    CabecalhoPadrao cabecalho = gfMontarCabecalhoPadrao(*r, psTitulo, false);
    const double topo = cabecalho.alturaCabecalho + 60;
    const double largura = r->larguraUtil();
    double total = 0;
    for (int l : plLarguras) total += l;
    QList<double> x{0};
    for (int l : plLarguras) x << x.last() + l * largura / total;
    QList<ColunaCabecalho> legendas;
    for (int i = 0; i < psLegendas.size(); ++i)
        legendas.append({psLegendas[i], x[i], x[i + 1] - x[i], palinhamentos[i]});
    gfAdicionarLegendas(*r, topo, legendas);
    r->cabecalhoPagina().altura = topo + 300;
    report::Secao& d = r->detalhe();
    d.altura = 240;
    for (int i = 0; i < psLegendas.size(); ++i) {
        const QString c = QStringLiteral("Coluna%1").arg(i + 1);
        d.campo(c, QRectF(x[i], 0, x[i + 1] - x[i] - 60, 240), c).alinhamento = palinhamentos[i];
    }
    gfPreencherRotulosPadrao(*r, psTitulo, psFiltro);
    return r;
}

report::Dados dadosDeLista(int piColunas)
{
    QStringList colunas;
    for (int i = 1; i <= piColunas; ++i) colunas << QStringLiteral("Coluna%1").arg(i);
    return report::Dados(colunas);
}

} // namespace

report::Dados dadosListaPreco(const QList<LinhaListaPreco>& linhas, bool pbServicos)
{
    report::Dados d = dadosDeLista(5);
    for (const LinhaListaPreco& l : linhas) {
        const QStringList t = textosListaPreco(l, pbServicos);
        d.acrescentar({t[0].trimmed(), t[1].trimmed(), t[2], t[3], t[4]});
    }
    return d;
}

std::unique_ptr<report::Relatorio> criarRelatorioListaPreco(bool pbServicos)
{
    using report::Alinhamento;
    const QStringList colunas{QStringLiteral("Referência"), QStringLiteral("Descrição"),
                              QStringLiteral("Valor em Reais"),
                              pbServicos ? QStringLiteral("% ISS") : QStringLiteral("Nacional"),
                              pbServicos ? QStringLiteral("% IRRF") : QStringLiteral("Importado")};
    return relatorioDeLista(QStringLiteral("rptListaPreco"), QStringLiteral("LISTA DE PREÇOS"), colunas,
                            {1500, 5900, 1600, 1000, 1000},
                            {Alinhamento::Esquerda, Alinhamento::Esquerda, Alinhamento::Direita, Alinhamento::Centro,
                             Alinhamento::Centro},
                            pbServicos ? QStringLiteral("Serviços") : QStringLiteral("Produtos"));
}

QString textoQuantidadeEstoque(double pdQuantidade)
{
    return gfFormatarNumeroBrasil(pdQuantidade, std::max(2, gfCasasQuantidade()));
}

report::Dados dadosListaEstoque(const QList<LinhaEstoque>& linhas)
{
    report::Dados d = dadosDeLista(5);
    for (const LinhaEstoque& l : linhas)
        d.acrescentar({l.codigo, l.descricao, textoQuantidadeEstoque(l.fisica), textoQuantidadeEstoque(l.reservada),
                       textoQuantidadeEstoque(l.disponivel())});
    return d;
}

std::unique_ptr<report::Relatorio> criarRelatorioListaEstoque()
{
    using report::Alinhamento;
    return relatorioDeLista(QStringLiteral("rptListaEstoque"), QStringLiteral("LISTA DE PRODUTOS EM ESTOQUE"),
                            {QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Qtde Física"),
                             QStringLiteral("Qtde Reservada"), QStringLiteral("Qtde Disponível")},
                            {1500, 5050, 1100, 1600, 1600},
                            {Alinhamento::Esquerda, Alinhamento::Esquerda, Alinhamento::Direita, Alinhamento::Direita,
                             Alinhamento::Direita},
                            QString());
}

std::optional<int> quantidadeRegistros(const QString& psTexto)
{
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,7}$"));
    const QString t = psTexto.trimmed();
    if (!inteiro.match(t).hasMatch() || t.toInt() < 1) return std::nullopt;
    return t.toInt();
}

QList<LinhaEstoque> listarEstoque(const FiltroEstoque& f, int piLimite, const std::function<void(int, int)>& pfPasso)
{
    QList<LinhaEstoque> linhas;
    if ((!f.nacional && !f.importado) || piLimite < 1) return linhas;
    // The first N by description only: the catalogue is read through its description index and
    // stops there, instead of every product being read to keep a screenful.
    QString sql = QStringLiteral("SELECT TOP %1 ProdutoID, Codigo, Descricao FROM Produto WHERE ExibirSaida = ? AND "
                                 "ControlarEstoque = 1")
                      .arg(gfFormatarNumeroCasasSQL(piLimite, 0))
                  + origemListas(f.nacional, f.importado);
    QVariantList p{f.exibirSaida ? 1 : 0};
    if (!f.descricao.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Descricao LIKE ?");
        p << QStringLiteral("%") + f.descricao.trimmed() + QStringLiteral("%");
    }
    if (f.subGrupoID > 0) {
        sql += QStringLiteral(" AND SubGrupoProdutoID = ?");
        p << qlonglong(f.subGrupoID);
    }
    if (f.marcaID > 0) {
        sql += QStringLiteral(" AND MarcaID = ?");
        p << qlonglong(f.marcaID);
    }
    sql += QStringLiteral(" ORDER BY Descricao");
    // Another engine's TOP keeps the rows tied with the last: the count holds here too.
    for (db::Recordset rs = calc::consultar(sql, p); !rs.eof() && linhas.size() < piLimite; rs.moveNext())
        linhas.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString()});
    for (int i = 0; i < linhas.size(); ++i) {
        double saidas, entradas, produzidos, gastos, acertados, reservados = 0;
        linhas[i].fisica = gfCalcularEstoqueProduto(linhas[i].id, QDate(), 0, false, saidas, entradas, produzidos,
                                                    gastos, acertados, reservados);
        linhas[i].reservada = reservados;
        if (pfPasso) pfPasso(i + 1, int(linhas.size()));
    }
    return linhas;
}

} // namespace produtos

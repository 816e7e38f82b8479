#include "products/listas_produto.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"

#include <QRegularExpression>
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

report::Dados dadosListaPreco(const QList<LinhaListaPreco>& linhas, bool pbServicos)
{
    report::Dados d({QStringLiteral("Referencia"), QStringLiteral("Descricao"), QStringLiteral("Valor"),
                     QStringLiteral("Coluna4"), QStringLiteral("Coluna5")});
    for (const LinhaListaPreco& l : linhas) {
        const QStringList t = textosListaPreco(l, pbServicos);
        d.acrescentar({t[0].trimmed(), t[1].trimmed(), t[2], t[3], t[4]});
    }
    return d;
}

std::unique_ptr<report::Relatorio> criarRelatorioListaPreco(bool pbServicos)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptListaPreco");
    r->margens = QMarginsF(850, 850, 850, 850);
    CabecalhoPadrao cabecalho = gfMontarCabecalhoPadrao(*r, QStringLiteral("LISTA DE PREÇOS"), false);
    const double topo = cabecalho.alturaCabecalho + 60;
    const double largura = r->larguraUtil();
    // Widths in the grid's proportions (1500, 5900, 1600, 1000, 1000 twips).
    const double escala = largura / 11000.0;
    const double x[] = {0, 1500 * escala, 7400 * escala, 9000 * escala, 10000 * escala, largura};
    using report::Alinhamento;
    gfAdicionarLegendas(*r, topo,
                        {{QStringLiteral("Referência"), x[0], x[1] - x[0]},
                         {QStringLiteral("Descrição"), x[1], x[2] - x[1]},
                         {QStringLiteral("Valor em Reais"), x[2], x[3] - x[2], Alinhamento::Direita},
                         {pbServicos ? QStringLiteral("% ISS") : QStringLiteral("Nacional"), x[3], x[4] - x[3],
                          Alinhamento::Centro},
                         {pbServicos ? QStringLiteral("% IRRF") : QStringLiteral("Importado"), x[4], x[5] - x[4],
                          Alinhamento::Centro}});
    r->cabecalhoPagina().altura = topo + 300;
    report::Secao& d = r->detalhe();
    d.altura = 240;
    const char* colunas[] = {"Referencia", "Descricao", "Valor", "Coluna4", "Coluna5"};
    const Alinhamento alinhamentos[] = {Alinhamento::Esquerda, Alinhamento::Esquerda, Alinhamento::Direita,
                                        Alinhamento::Centro, Alinhamento::Centro};
    for (int i = 0; i < 5; ++i) {
        const QString c = QString::fromLatin1(colunas[i]);
        d.campo(c, QRectF(x[i], 0, x[i + 1] - x[i] - 60, 240), c).alinhamento = alinhamentos[i];
    }
    gfPreencherRotulosPadrao(*r, QStringLiteral("LISTA DE PREÇOS"),
                             pbServicos ? QStringLiteral("Serviços") : QStringLiteral("Produtos"));
    return r;
}

std::optional<int> quantidadeRegistros(const QString& psTexto)
{
    static const QRegularExpression inteiro(QStringLiteral("^\\d{1,7}$"));
    const QString t = psTexto.trimmed();
    if (!inteiro.match(t).hasMatch() || t.toInt() < 1) return std::nullopt;
    return t.toInt();
}

QList<LinhaEstoque> listarEstoque(const FiltroEstoque& f, int piLimite, const std::function<void(int, int)>& pfProgresso)
{
    QList<LinhaEstoque> linhas;
    if (!f.nacional && !f.importado) return linhas;
    QString sql = QStringLiteral("SELECT ProdutoID, Codigo, Descricao FROM Produto WHERE ExibirSaida = ? AND "
                                 "ControlarEstoque = 1")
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
    // The first N rows are taken here rather than by the statement: the count never reaches the SQL text.
    for (db::Recordset rs = calc::consultar(sql, p); !rs.eof() && linhas.size() < piLimite; rs.moveNext())
        linhas.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString()});
    for (int i = 0; i < linhas.size(); ++i) {
        double saidas, entradas, produzidos, gastos, acertados, reservados = 0;
        linhas[i].fisica = gfCalcularEstoqueProduto(linhas[i].id, QDate(), 0, false, saidas, entradas, produzidos,
                                                    gastos, acertados, reservados);
        linhas[i].reservada = reservados;
        if (pfProgresso) pfProgresso(i + 1, int(linhas.size()));
    }
    return linhas;
}

} // namespace produtos

/*
 * Lays out a list report from a description of its columns. gfCriarLista puts the standard header
 * and the extra labels first, then walks the detail lines one by one, placing a caption in the
 * page header and a field in the detail at the same horizontal position. Columns to be summed are
 * remembered on the way and placed in the report footer at the end. The vertical position reached
 * by the header and labels fixes where the captions and the closing line go.
 */
#include "reports/colunas_relatorio.h"

#include "common/moldura_relatorio.h"

namespace relatorios {

std::unique_ptr<report::Relatorio> gfCriarLista(const DesenhoLista& d)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = d.nome;
    r->orientacao = d.paisagem ? report::Orientacao::Paisagem : report::Orientacao::Retrato;
    r->margens = QMarginsF(600, 700, 600, 700);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, d.titulo);
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    report::Secao& cab = r->cabecalhoPagina();
    const double w = r->larguraUtil();
    constexpr double h = 230;
    double y = c.alturaCabecalho;
    for (const QString& nome : d.rotulosExtra) {
        cab.rotulo(nome, QRectF(0, y, w, h), QString());
        y += h;
    }
    const int linhas = [&] {
        int n = 1;
        for (const ColunaLista& col : d.colunas) n = std::max(n, col.linha + 1);
        return n;
    }();
    report::Secao& det = r->detalhe();
    det.altura = linhas * h + 30;
    // The pointers refer to elements of d.colunas, so that list must stay unchanged until the
    // footer is done.
    QList<std::pair<const ColunaLista*, QRectF>> somas;
    int indice = 0;
    for (int linha = 0; linha < linhas; ++linha) {
        // Weights count within their own line: 1, 1 and 2 on a width of 12000 give 3000, 3000 and
        // 6000. They need not add up to any fixed total.
        double peso = 0;
        for (const ColunaLista& col : d.colunas)
            if (col.linha == linha) peso += col.peso;
        double x = 0;
        for (const ColunaLista& col : d.colunas) {
            if (col.linha != linha) continue;
            const double largura = w * col.peso / peso;
            // The money format decides the alignment, so a number with another format is set to
            // the left.
            const bool direita = col.formato == ksMoedaRelatorio;
            const auto alinhamento = direita ? report::Alinhamento::Direita : report::Alinhamento::Esquerda;
            // The counter runs on across the detail lines, which keeps the caption names unique.
            report::Controle& legenda = cab.rotulo(QStringLiteral("lblColuna%1").arg(++indice),
                                                   QRectF(x, y + linha * h, largura - 40, h), col.legenda)
                                            .comNegrito()
                                            .alinhado(alinhamento);
            legenda.reduzir = true;
            const QRectF caixa(x, linha * h, largura - 40, h);
            det.campo(col.campo, caixa, col.campo, col.formato).alinhado(alinhamento).reduzir = true;
            if (col.somar) somas.append({&col, caixa});
            x += largura;
        }
    }
    const double base = y + linhas * h + 20;
    cab.linha(QStringLiteral("linLegendas"), QPointF(0, base), QPointF(w, base));
    cab.altura = base + 40;
    // Without a summary caption there is no footer content, even for columns marked somar.
    if (!d.resumo.isEmpty()) {
        report::Secao& fim = r->rodapeRelatorio();
        fim.linha(QStringLiteral("linResumo"), QPointF(0, 40), QPointF(w, 40));
        fim.rotulo(QStringLiteral("lblResumo"), QRectF(0, 80, 3000, h), d.resumo).comNegrito();
        const double topo = 80 + h;
        for (const auto& [col, caixa] : somas)
            fim.soma(QStringLiteral("fnc") + col->campo, caixa.translated(0, topo), col->campo, col->formato)
                .alinhado(report::Alinhamento::Direita)
                .comNegrito();
        fim.altura = topo + linhas * h + 60;
    }
    return r;
}

} // namespace relatorios

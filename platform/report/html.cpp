// The whole document as one HTML page for mail bodies: mail readers ignore
// absolute positioning, so every band becomes tables of its lines.
#include "platform/report/saidas.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double kTwipsPorPixel = 15.0;
constexpr double kMesmaLinha = 60.0; // twips: items whose tops are this close share a line

QString px(double twips) { return QString::number(std::max(0L, std::lround(twips / kTwipsPorPixel))); }

QString imagemPng(const QImage& imagem)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QImage imagemDasBarras(const Barras& b)
{
    const int escala = 2;
    QImage img(std::max(1, b.codigo.modulos * escala), 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (const Barra& barra : b.codigo.barras)
        p.fillRect(QRectF(barra.inicio * escala, barra.topo * 40, barra.largura * escala, barra.altura * 40),
                   b.cor);
    return img;
}

struct Item {
    double x = 0, y = 0, largura = 0, altura = 0;
    QString conteudo;
    QString alinhar = QStringLiteral("left");
};

QString estiloFonte(const Texto& t)
{
    QString s = QStringLiteral("font-family:'%1',sans-serif;font-size:%2pt;")
                    .arg(t.fonte.nome.toHtmlEscaped())
                    .arg(t.fonte.tamanho);
    if (t.fonte.negrito) s += QStringLiteral("font-weight:bold;");
    if (t.fonte.italico) s += QStringLiteral("font-style:italic;");
    if (t.fonte.sublinhado) s += QStringLiteral("text-decoration:underline;");
    if (t.cor != Qt::black) s += QStringLiteral("color:%1;").arg(t.cor.name());
    return s;
}

std::vector<Item> itensDoBloco(const Bloco& b)
{
    std::vector<Item> r;
    for (const Primitiva& p : b.itens) {
        if (const auto* t = std::get_if<Texto>(&p)) {
            Item i;
            i.x = t->caixa.left();
            i.y = t->caixa.top();
            i.largura = t->caixa.width();
            i.altura = t->caixa.height() > 0 ? t->caixa.height() : alturaLinha(t->fonte);
            i.alinhar = t->alinhamento == Alinhamento::Direita  ? QStringLiteral("right")
                        : t->alinhamento == Alinhamento::Centro ? QStringLiteral("center")
                                                                : QStringLiteral("left");
            i.conteudo = QStringLiteral("<span style=\"%1\">%2</span>")
                             .arg(estiloFonte(*t), t->texto.toHtmlEscaped());
            r.push_back(i);
        } else if (const auto* f = std::get_if<Figura>(&p)) {
            Item i;
            i.x = f->destino.left();
            i.y = f->destino.top();
            i.largura = f->destino.width();
            i.altura = f->destino.height();
            i.conteudo = QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"\">")
                             .arg(imagemPng(f->imagem), px(i.largura), px(i.altura));
            r.push_back(i);
        } else if (const auto* br = std::get_if<Barras>(&p)) {
            Item i;
            i.x = br->origem.x();
            i.y = br->origem.y();
            i.largura = br->larguraModulo * br->codigo.modulos;
            i.altura = br->altura;
            i.conteudo = QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">")
                             .arg(imagemPng(imagemDasBarras(*br)), px(i.largura), px(i.altura),
                                  br->codigo.dados);
            r.push_back(i);
        } else if (const auto* l = std::get_if<Traco>(&p)) {
            // Horizontal rules only; other strokes have no place in a flowing page.
            if (std::abs(l->linha.dy()) < 1 && std::abs(l->linha.dx()) > 0) {
                Item i;
                i.x = std::min(l->linha.x1(), l->linha.x2());
                i.y = l->linha.y1();
                i.largura = std::abs(l->linha.dx());
                i.altura = 0;
                i.conteudo = QStringLiteral("<hr style=\"margin:0;border:0;border-top:1px solid %1\">")
                                 .arg(l->cor.name());
                r.push_back(i);
            }
        }
    }
    std::stable_sort(r.begin(), r.end(), [](const Item& a, const Item& b) { return a.y < b.y; });
    return r;
}

void escreverBloco(QString& h, const Bloco& b, double esquerda)
{
    const std::vector<Item> itens = itensDoBloco(b);
    double fundo = b.area.top();
    size_t i = 0;
    while (i < itens.size()) {
        const double topo = itens[i].y;
        std::vector<Item> linha;
        while (i < itens.size() && itens[i].y - topo < kMesmaLinha)
            linha.push_back(itens[i++]);
        std::stable_sort(linha.begin(), linha.end(), [](const Item& a, const Item& b) { return a.x < b.x; });
        double altura = 0;
        for (const Item& it : linha)
            altura = std::max(altura, it.altura);
        h += QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse:collapse;"
                            "margin-top:%1px\"><tr>")
                 .arg(px(topo - fundo));
        double cursor = esquerda;
        for (const Item& it : linha) {
            if (it.x - cursor >= kTwipsPorPixel)
                h += QStringLiteral("<td style=\"width:%1px\"></td>").arg(px(it.x - cursor));
            h += QStringLiteral("<td style=\"width:%1px;text-align:%2;vertical-align:top;white-space:nowrap\">%3</td>")
                     .arg(px(it.largura), it.alinhar, it.conteudo);
            cursor = std::max(cursor, it.x + it.largura);
        }
        h += QStringLiteral("</tr></table>\n");
        fundo = topo + altura;
    }
    const double resto = b.area.bottom() - fundo;
    if (resto >= kTwipsPorPixel)
        h += QStringLiteral("<div style=\"height:%1px\"></div>\n").arg(px(resto));
}

} // namespace

QString html(const Documento& documento)
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n</head>\n"
                        "<body style=\"margin:0\">\n")
             .arg(documento.titulo.toHtmlEscaped());
    for (size_t p = 0; p < documento.paginas.size(); ++p) {
        const Pagina& pagina = documento.paginas[p];
        double esquerda = pagina.papel.largura;
        for (const Bloco& b : pagina.blocos)
            esquerda = std::min(esquerda, b.area.left());
        if (esquerda >= pagina.papel.largura)
            esquerda = 0;
        h += QStringLiteral("<div class=\"pagina\" style=\"width:%1px;padding:%2px 0;%3\">\n")
                 .arg(px(pagina.papel.largura - 2 * esquerda), px(esquerda),
                      p + 1 < documento.paginas.size() ? QStringLiteral("page-break-after:always;") : QString());
        for (const Bloco& b : pagina.blocos)
            escreverBloco(h, b, esquerda);
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h;
}

} // namespace report

/*
 * Flattens a laid-out report into a list of drawing operations per page and replays that list onto
 * a PDF. The constructor passes each item through acrescentar(), which turns drawable ones into
 * operations and shares fonts between pages through indiceFonte(). gravar() replays the pages
 * without changing the object, so one instance can be written many times. Operations are painted
 * in the order they were added, so a later one covers an earlier one. textoDoPdf() stands apart
 * and reads a PDF's text back through the external pdftotext program.
 */
#pragma once
// The floor of a document printed to PDF: its own texts, lines, boxes, pictures and
// bars in the same places, drawn by QPainter straight onto a QPdfWriter. What the
// layout decided (fonts, baselines, device pixels of the bars) is worked out before
// the timing; gravar() is only the drawing and the file.
#include "platform/report/dispositivo.h"
#include "platform/report/documento.h"
#include "platform/report/fonte.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <cmath>
#include <variant>
#include <vector>

namespace bench {

class PisoPdf {
public:
    explicit PisoPdf(const report::Documento& d) : titulo_(d.titulo)
    {
        for (const report::Pagina& p : d.paginas) {
            PaginaPiso pg;
            pg.layout = report::layoutDoPapel(p.papel);
            pg.origemAreaImprimivel = p.origemAreaImprimivel;
            for (const report::Bloco& b : p.blocos)
                for (const report::Primitiva& item : b.itens) acrescentar(pg, item);
            paginas_.push_back(std::move(pg));
        }
    }

    int paginas() const { return int(paginas_.size()); }

    void gravar(const QString& caminho) const
    {
        QPdfWriter escritor(caminho);
        escritor.setResolution(int(report::kTwipsPorPolegada));
        escritor.setTitle(titulo_);
        escritor.setCreator(QStringLiteral("Telvarin"));
        QPainter pintor;
        for (const PaginaPiso& pg : paginas_) {
            // The layout must be set before begin() or newPage(), because QPdfWriter applies it to
            // the page that starts next. begin() opens the first page by itself, so newPage() is
            // needed only from the second on.
            escritor.setPageLayout(pg.layout);
            if (!pintor.isActive())
                pintor.begin(&escritor);
            else
                escritor.newPage();
            pintor.resetTransform();
            pintor.setRenderHint(QPainter::Antialiasing, true);
            pintor.setRenderHint(QPainter::SmoothPixmapTransform, true);
            // Index of the font the painter holds, so setFont() runs only on a change: texts with
            // fonts 0, 0, 1 set it twice. Starting at -1 sets it again at each page's first text.
            int fonte = -1;
            for (const Op& op : pg.ops) {
                switch (op.tipo) {
                case Tipo::Texto:
                case Tipo::TextoVertical:
                    if (op.fonte != fonte) {
                        pintor.setFont(fontes_[size_t(op.fonte)]);
                        fonte = op.fonte;
                    }
                    pintor.setPen(op.cor);
                    if (op.tipo == Tipo::TextoVertical) {
                        // With the axes turned by -90 degrees the text runs up the page, and the
                        // local point (0, ascent) lands one ascent to the right of ponto. The font
                        // was set before save(), so restore() keeps it and the remembered index
                        // stays right.
                        pintor.save();
                        pintor.translate(op.ponto);
                        pintor.rotate(-90);
                        pintor.drawText(QPointF(0, op.ascendente), op.texto);
                        pintor.restore();
                    } else {
                        pintor.drawText(op.ponto, op.texto);
                    }
                    break;
                case Tipo::Linha:
                    // A square cap adds half the thickness beyond each end: a line from 0 to 100
                    // with thickness 20 covers -10 to 110.
                    pintor.setPen(QPen(op.cor, op.espessura, Qt::SolidLine, Qt::SquareCap));
                    pintor.drawLine(op.linha);
                    break;
                case Tipo::Preenchimento:
                    pintor.fillRect(op.retangulo, op.cor);
                    break;
                case Tipo::Contorno:
                    pintor.setPen(QPen(op.cor, op.espessura, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                    pintor.setBrush(Qt::NoBrush);
                    pintor.drawRect(op.retangulo);
                    break;
                case Tipo::Imagem:
                    pintor.drawImage(op.retangulo, op.imagem);
                    break;
                case Tipo::Barras:
                    pintor.save();
                    // The rectangles are already whole device pixels, so no transform may move
                    // them and no smoothing may blur their edges; restore() brings both settings
                    // back for the operations that follow.
                    pintor.resetTransform();
                    pintor.setRenderHint(QPainter::Antialiasing, false);
                    for (const QRect& r : op.barras) pintor.fillRect(r, op.cor);
                    pintor.restore();
                    break;
                }
            }
        }
        pintor.end();
    }

private:
    enum class Tipo { Texto,
                      TextoVertical,
                      Linha,
                      Preenchimento,
                      Contorno,
                      Imagem,
                      Barras };
    struct Op {
        Tipo tipo = Tipo::Texto;
        int fonte = -1;
        QPointF ponto; // baseline of a text; the turning point of a vertical one
        double ascendente = 0;
        QString texto;
        QColor cor;
        double espessura = 0;
        QLineF linha;
        QRectF retangulo;
        QImage imagem;
        std::vector<QRect> barras; // device pixels
    };
    struct PaginaPiso {
        QPageLayout layout;
        bool origemAreaImprimivel = false;
        std::vector<Op> ops;
    };

    // Gives equal fonts one index, so fonts A, B, A return 0, 1, 0 and each QFont is built once.
    // fontesDadas_ and fontes_ run in parallel: they must grow together or an index would pick the
    // wrong QFont.
    int indiceFonte(const report::Fonte& f)
    {
        for (size_t i = 0; i < fontesDadas_.size(); ++i)
            if (fontesDadas_[i] == f) return int(i);
        fontesDadas_.push_back(f);
        fontes_.push_back(report::fonteQt(f));
        return int(fontes_.size() - 1);
    }

    void acrescentar(PaginaPiso& pg, const report::Primitiva& item)
    {
        Op op;
        if (const auto* t = std::get_if<report::Texto>(&item)) {
            op.fonte = indiceFonte(t->fonte);
            op.cor = t->cor;
            op.texto = t->texto;
            op.ascendente = report::metricas(t->fonte).ascent();
            op.tipo = t->vertical ? Tipo::TextoVertical : Tipo::Texto;
            // A horizontal text's position is its top, while drawText() wants the baseline: top
            // 200 with ascent 180 gives 380. A vertical one keeps its point and has the ascent
            // applied after the rotation.
            op.ponto = t->vertical ? t->posicao : QPointF(t->posicao.x(), t->posicao.y() + op.ascendente);
        } else if (const auto* l = std::get_if<report::Traco>(&item)) {
            op.tipo = Tipo::Linha;
            op.linha = l->linha;
            op.espessura = l->espessura;
            op.cor = l->cor;
        } else if (const auto* c = std::get_if<report::Caixa>(&item)) {
            // The fill goes in before the outline so that the outline stays on top. A box can give
            // two operations, one, or none when it has neither fill nor thickness.
            if (c->preenchida) {
                Op f;
                f.tipo = Tipo::Preenchimento;
                f.retangulo = c->retangulo;
                f.cor = c->preenchimento;
                pg.ops.push_back(std::move(f));
            }
            if (c->espessura <= 0) return;
            op.tipo = Tipo::Contorno;
            op.retangulo = c->retangulo;
            op.espessura = c->espessura;
            op.cor = c->cor;
        } else if (const auto* fg = std::get_if<report::Figura>(&item)) {
            if (fg->imagem.isNull()) return;
            op.tipo = Tipo::Imagem;
            op.retangulo = fg->destino;
            op.imagem = fg->imagem;
        } else if (const auto* b = std::get_if<report::Barras>(&item)) {
            // At 1440 per inch a twip is a device pixel; the bars as the device snaps them.
            op.tipo = Tipo::Barras;
            op.cor = b->cor;
            const long x0 = std::lround(b->origem.x()), y0 = std::lround(b->origem.y());
            // The module is rounded first, to at least one pixel, and the bars are scaled by that
            // whole number, so bars of equal width stay equal: 14.6 becomes 15, and a bar starting
            // at 3 with width 2 goes to x0 + 45, 30 pixels wide.
            const long modulo = std::max(1L, std::lround(b->larguraModulo));
            const long altura = std::max(1L, std::lround(b->altura));
            for (const report::Barra& barra : b->codigo.barras)
                op.barras.emplace_back(int(x0 + std::lround(barra.inicio * double(modulo))),
                                       int(y0 + std::lround(barra.topo * double(altura))),
                                       int(std::lround(barra.largura * double(modulo))),
                                       int(std::lround(barra.altura * double(altura))));
        } else {
            return;
        }
        pg.ops.push_back(std::move(op));
    }

    QString titulo_;
    std::vector<report::Fonte> fontesDadas_;
    std::vector<QFont> fontes_;
    std::vector<PaginaPiso> paginas_;
};

// What pdftotext reads from a PDF, laid out as on the page; empty when it fails.
inline QString textoDoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace bench

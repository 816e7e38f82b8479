/*
 * Sends laid-out pages to an output: a painter over a paged device or an image, a PDF writer
 * driven by that same painter, or a recorder that keeps the calls. Each page is started, its items
 * are drawn in order, and the output is closed once after the last page. A report is either laid
 * out whole first or sent page by page as it is generated; both ways share the per-page function.
 * Page coordinates are in twips, and the painter scales them to the device.
 */
#include "platform/report/dispositivo.h"

#include "platform/report/erro.h"
#include "platform/report/relatorio.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <cmath>

namespace report {

void enviarDocumento(const Documento& documento, Dispositivo& destino)
{
    for (const Pagina& p : documento.paginas)
        enviarPagina(p, destino);
    destino.encerrar();
}

// Leaves the output open, so that more pages can follow; the caller must call encerrar(). Items
// are painted in block order, so later ones cover earlier ones.
void enviarPagina(const Pagina& pagina, Dispositivo& destino)
{
    destino.iniciarPagina(pagina.papel, pagina.origemAreaImprimivel);
    for (const Bloco& b : pagina.blocos)
        for (const Primitiva& item : b.itens)
            destino.desenhar(item);
}

int enviarRelatorio(Relatorio& relatorio, const Dados& dados, Dispositivo& destino)
{
    if (!relatorio.saiPorPagina()) {
        const Documento documento = relatorio.gerar(dados);
        enviarDocumento(documento, destino);
        return documento.quantidadePaginas();
    }
    // The pages are sent from inside the callback, so the output can be closed only after
    // generation returns.
    const int paginas =
        relatorio.gerarPorPagina(dados, [&destino](const Pagina& p) { enviarPagina(p, destino); }).paginas;
    destino.encerrar();
    return paginas;
}

QImage imagemDaPagina(const Pagina& pagina, double pontosPorPolegada)
{
    // At 96 dots per inch, 12240 twips become 816 pixels. The minimum of 1 keeps a tiny page from
    // rounding down to a null image.
    const auto pixels = [&](double twips) {
        return std::max(1, int(std::lround(twips * pontosPorPolegada / kTwipsPorPolegada)));
    };
    QImage imagem(pixels(pagina.papel.largura), pixels(pagina.papel.altura), QImage::Format_RGB32);
    // An inch is 0.0254 m, so 96 dots per inch become 3780 per metre. The painter takes its scale
    // from this setting, so it has to be made before the page is sent.
    const int pontosPorMetro = int(std::lround(pontosPorPolegada / 0.0254));
    imagem.setDotsPerMeterX(pontosPorMetro);
    imagem.setDotsPerMeterY(pontosPorMetro);
    imagem.fill(Qt::white);
    {
        // The inner scope destroys the painter before the image is returned.
        DispositivoPintor pintor(imagem);
        enviarPagina(pagina, pintor);
        pintor.encerrar();
    }
    return imagem;
}

QPageLayout layoutDoPapel(const Papel& papel)
{
    // QPageSize takes the upright size and the orientation goes separately, so the sides are
    // sorted first: 16838 by 11906 twips becomes 11906 by 16838, landscape. A4 is recognised with
    // less than 3 twips (about 0.05 mm) of difference on each side.
    const bool deitado = papel.largura > papel.altura;
    const double menor = std::min(papel.largura, papel.altura);
    const double maior = std::max(papel.largura, papel.altura);
    QPageSize tamanho;
    if (std::abs(menor - kPapelA4.largura) < 3 && std::abs(maior - kPapelA4.altura) < 3)
        tamanho = QPageSize(QPageSize::A4);
    else
        tamanho = QPageSize(QSizeF(menor * 25.4 / kTwipsPorPolegada, maior * 25.4 / kTwipsPorPolegada),
                            QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(tamanho, deitado ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// ---- DispositivoPintor ----

DispositivoPintor::DispositivoPintor(QPagedPaintDevice& destino) : destino_(destino), paginado_(&destino) {}

DispositivoPintor::DispositivoPintor(QImage& imagem) : destino_(imagem) {}

// Ends the painting when an exception kept encerrar() from being reached.
DispositivoPintor::~DispositivoPintor()
{
    if (pintor_.isActive())
        pintor_.end();
}

void DispositivoPintor::iniciarPagina(const Papel& papel, bool origemAreaImprimivel)
{
    if (papel.largura <= 0 || papel.altura <= 0)
        throw ErroRelatorio(QStringLiteral("Tamanho de papel inválido."));
    // Qt applies a new layout from the next page on, so it is set before begin() or newPage().
    if (paginado_)
        paginado_->setPageLayout(layoutDoPapel(papel));
    // The first page begins the painter, and so does a page that comes after encerrar(). While the
    // painter is active, a paged device moves to a new page and an image refuses a second one.
    if (!pintor_.isActive()) {
        if (!pintor_.begin(&destino_))
            throw ErroRelatorio(QStringLiteral("Não foi possível iniciar a impressão."));
    } else if (!paginado_) {
        throw ErroRelatorio(QStringLiteral("Uma imagem recebe uma página só."));
    } else if (!paginado_->newPage()) {
        throw ErroRelatorio(QStringLiteral("Não foi possível iniciar uma nova página."));
    }
    ++paginas_;
    // Device dots per twip: at 600 dots per inch, 600 / 1440, or about 0.417.
    escalaX_ = destino_.logicalDpiX() / kTwipsPorPolegada;
    escalaY_ = destino_.logicalDpiY() / kTwipsPorPolegada;
    deslocamento_ = origemAreaImprimivel ? inicioAreaImprimivel() : QPointF();
    // begin() resets the painter's font, so the one remembered from before no longer counts as
    // set.
    temFonte_ = false;
    // Scaling comes before translating, so the offset is in twips: a point lands at (point +
    // offset) * scale. desenharBarras() repeats this formula by hand and must be kept in step.
    pintor_.resetTransform();
    pintor_.scale(escalaX_, escalaY_);
    pintor_.translate(deslocamento_);
    pintor_.setRenderHint(QPainter::Antialiasing, true);
    pintor_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void DispositivoPintor::desenhar(const Primitiva& item)
{
    if (!pintor_.isActive())
        throw ErroRelatorio(QStringLiteral("Desenho fora de uma página."));
    if (const auto* t = std::get_if<Texto>(&item)) {
        // Runs of texts share a font: the painter gets a new one only when it changes.
        if (!temFonte_ || !(t->fonte == fonte_)) {
            pintor_.setFont(fonteQt(t->fonte));
            fonte_ = t->fonte;
            ascendente_ = metricas(t->fonte).ascent();
            temFonte_ = true;
        }
        pintor_.setPen(t->cor);
        if (t->vertical) {
            pintor_.save();
            pintor_.translate(t->posicao);
            // Text now runs up the page and the local y axis points right, so the ascent moves the
            // baseline to the right of posicao.
            pintor_.rotate(-90);
            pintor_.drawText(QPointF(0, ascendente_), t->texto);
            pintor_.restore();
        } else {
            // posicao is the top of the text but drawText() wants the baseline: y 200 with an
            // ascent of 150 draws at 350.
            pintor_.drawText(QPointF(t->posicao.x(), t->posicao.y() + ascendente_), t->texto);
        }
    } else if (const auto* l = std::get_if<Traco>(&item)) {
        QPen caneta(l->cor, l->espessura, Qt::SolidLine, Qt::SquareCap);
        pintor_.setPen(caneta);
        pintor_.drawLine(l->linha);
    } else if (const auto* c = std::get_if<Caixa>(&item)) {
        if (c->preenchida)
            pintor_.fillRect(c->retangulo, c->preenchimento);
        // Drawn after the fill, so the border stays on top. Zero thickness must be skipped,
        // because Qt draws a pen of width 0 as a one-pixel line.
        if (c->espessura > 0) {
            pintor_.setPen(QPen(c->cor, c->espessura, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            pintor_.setBrush(Qt::NoBrush);
            pintor_.drawRect(c->retangulo);
        }
    } else if (const auto* f = std::get_if<Figura>(&item)) {
        // A usable picture wins over the image. The empty-rectangle test also protects the
        // divisions by its width and height below.
        if (const QRect r = f->desenho.boundingRect(); !f->desenho.isNull() && !r.isEmpty()) {
            pintor_.save();
            pintor_.translate(f->destino.topLeft());
            // Playing a picture scales it by the device's resolution over the picture's: undone here.
            pintor_.scale(f->destino.width() / r.width() * f->desenho.logicalDpiX() / destino_.logicalDpiX(),
                          f->destino.height() / r.height() * f->desenho.logicalDpiY() / destino_.logicalDpiY());
            // Puts the corner of the picture's bounds on the corner of destino, even when the
            // bounds do not start at 0,0.
            pintor_.drawPicture(-r.topLeft(), f->desenho);
            pintor_.restore();
        } else if (!f->imagem.isNull()) {
            pintor_.drawImage(f->destino, f->imagem);
        }
    } else if (const auto* b = std::get_if<Barras>(&item)) {
        desenharBarras(*b);
    }
}

void DispositivoPintor::desenharBarras(const Barras& b)
{
    // In device pixels, with one whole number of pixels per module.
    const long x0 = std::lround((b.origem.x() + deslocamento_.x()) * escalaX_);
    const long y0 = std::lround((b.origem.y() + deslocamento_.y()) * escalaY_);
    // Rounded up, the symbol would overrun the box it was laid out in and touch its frame.
    const double moduloExato = b.larguraModulo * escalaX_;
    // Rounds down in effect: 3.6 pixels gives 4, then 3, so 95 modules take 285 pixels of the 342
    // available. The tolerance keeps 3.9999999 at 4. Below one pixel the module stays at 1, and
    // the symbol may then exceed its box.
    long modulo = std::max(1L, std::lround(moduloExato));
    if (modulo > moduloExato + 1e-6) modulo = std::max(1L, long(std::floor(moduloExato)));
    const long altura = std::max(1L, std::lround(b.altura * escalaY_));
    pintor_.save();
    pintor_.resetTransform();
    // Smoothed edges would blur the bar widths a scanner reads; restore() brings the setting back
    // for the items that follow.
    pintor_.setRenderHint(QPainter::Antialiasing, false);
    for (const Barra& barra : b.codigo.barras) {
        // With 3 pixels per module, a bar at module 3 that is 2 wide starts 9 pixels in and covers
        // 6.
        const long x = x0 + std::lround(barra.inicio * double(modulo));
        const long largura = std::lround(barra.largura * double(modulo));
        const long y = y0 + std::lround(barra.topo * double(altura));
        const long h = std::lround(barra.altura * double(altura));
        pintor_.fillRect(QRect(int(x), int(y), int(largura), int(h)), b.cor);
    }
    pintor_.restore();
}

// Does nothing when no page was begun or the painting has already ended.
void DispositivoPintor::encerrar()
{
    if (pintor_.isActive())
        pintor_.end();
}

// ---- DispositivoPdf ----

namespace detalhe {

EscritorPdf::EscritorPdf(const QString& caminho, const QString& titulo)
    : escritor(std::make_unique<QPdfWriter>(caminho))
{
    // One device dot per twip, which makes the painter's scale 1 in a PDF.
    escritor->setResolution(int(kTwipsPorPolegada));
    escritor->setTitle(titulo);
    escritor->setCreator(QStringLiteral("Telvarin"));
}

// Defined here because the unique_ptr needs the complete QPdfWriter type to delete it.
EscritorPdf::~EscritorPdf() = default;

} // namespace detalhe

// The writer must exist before DispositivoPintor is given a reference to it, so EscritorPdf has to
// be the base constructed first.
DispositivoPdf::DispositivoPdf(const QString& caminho, const QString& titulo)
    : detalhe::EscritorPdf(caminho, titulo), DispositivoPintor(*escritor)
{
}

// ---- Gravador ----

void Gravador::iniciarPagina(const Papel& papel, bool origemAreaImprimivel)
{
    // encerrar() only marks the job as over, so its document stays readable until the next job's
    // first page replaces it here. chamadas_ is kept across jobs, while page numbers restart at 1.
    if (novoTrabalho_) {
        trabalho_ = Documento();
        pagina_ = 0;
        novoTrabalho_ = false;
    }
    ++pagina_;
    Chamada c;
    c.tipo = Tipo::Pagina;
    c.pagina = pagina_;
    c.papel = papel;
    chamadas_.push_back(c);
    Pagina p;
    p.papel = papel;
    p.origemAreaImprimivel = origemAreaImprimivel;
    // desenhar() appends to the last block, so a page needs one from the start; items from
    // different source blocks end up together in it.
    p.blocos.emplace_back();
    trabalho_.paginas.push_back(std::move(p));
}

void Gravador::desenhar(const Primitiva& item)
{
    // Pages of a closed job are still in trabalho_, so the flag has to be tested as well.
    if (trabalho_.paginas.empty() || novoTrabalho_)
        throw ErroRelatorio(QStringLiteral("Desenho fora de uma página."));
    Chamada c;
    c.tipo = Tipo::Desenho;
    c.pagina = pagina_;
    c.item = item;
    chamadas_.push_back(c);
    trabalho_.paginas.back().blocos.back().itens.push_back(item);
}

void Gravador::encerrar()
{
    Chamada c;
    c.tipo = Tipo::Fim;
    c.pagina = pagina_;
    chamadas_.push_back(c);
    ++encerrados_;
    novoTrabalho_ = true;
}

// Covers all jobs since limpar(), in drawing order, so a page number can come back for a later
// job.
std::vector<Gravador::TextoImpresso> Gravador::textos() const
{
    std::vector<TextoImpresso> r;
    for (const Chamada& c : chamadas_)
        if (c.tipo == Tipo::Desenho)
            if (const auto* t = std::get_if<Texto>(&c.item))
                r.push_back({c.pagina, *t});
    return r;
}

void Gravador::limpar()
{
    chamadas_.clear();
    trabalho_ = Documento();
    pagina_ = 0;
    encerrados_ = 0;
    // Drawing is refused again until a page is started.
    novoTrabalho_ = true;
}

} // namespace report

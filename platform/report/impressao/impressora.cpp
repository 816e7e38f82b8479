#include "platform/report/impressao/impressora.h"

#include "platform/report/erro.h"
#include "platform/report/impressao/impressao.h"

#include <QFontDatabase>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

Impressora::Impressora(Dispositivo* dispositivo) : dispositivo_(dispositivo) {}

Impressora::~Impressora()
{
    // An unfinished job is sent, as the platform does when the program ends.
    try {
        encerrarDocumento();
    } catch (...) {
    }
}

void Impressora::definirDispositivo(Dispositivo* dispositivo)
{
    if (estado_ != Estado::Parada)
        encerrarDocumento();
    dispositivo_ = dispositivo;
}

Papel Impressora::papelEfetivo() const
{
    return orientacao_ == Orientacao::Paisagem ? papel_.virado() : papel_;
}

Dispositivo& Impressora::saida()
{
    if (dispositivo_)
        return *dispositivo_;
    if (!proprio_) {
        impressoraDoTrabalho_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const QString nome = nomeImpressoraAtual();
        if (nome.isEmpty())
            throw ErroRelatorio(QStringLiteral("Nenhuma impressora instalada."));
        impressoraDoTrabalho_->setPrinterName(nome);
        proprio_ = std::make_unique<DispositivoImpressora>(*impressoraDoTrabalho_);
    }
    return *proprio_;
}

void Impressora::garantirPagina()
{
    if (estado_ == Estado::Aberta)
        return;
    saida().iniciarPagina(papelEfetivo(), true);
    ++pagina_;
    estado_ = Estado::Aberta;
}

void Impressora::desenhar(const Primitiva& item)
{
    garantirPagina();
    saida().desenhar(item);
}

void Impressora::imprimir(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const double altura = alturaTexto();
    for (const QString& linha : t.split(QLatin1Char('\n'))) {
        garantirPagina();
        if (!linha.isEmpty()) {
            Texto item;
            item.posicao = QPointF(CurrentX, CurrentY);
            item.texto = linha;
            item.fonte = fonte_;
            item.caixa = QRectF(CurrentX, CurrentY, report::larguraTexto(fonte_, linha), altura);
            desenhar(item);
        }
        CurrentX = 0;
        CurrentY += altura;
    }
}

double Impressora::larguraTexto(const QString& texto) const { return report::larguraTexto(fonte_, texto); }

double Impressora::alturaTexto() const { return alturaLinha(fonte_); }

void Impressora::linha(double x1, double y1, double x2, double y2, const QColor& cor, double espessura)
{
    Traco t;
    t.linha = QLineF(x1, y1, x2, y2);
    t.cor = cor;
    t.espessura = espessura;
    desenhar(t);
    CurrentX = x2;
    CurrentY = y2;
}

void Impressora::retangulo(double x1, double y1, double x2, double y2, const QColor& cor, bool preenchido)
{
    Caixa c;
    c.retangulo = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    c.cor = cor;
    c.preenchida = preenchido;
    c.preenchimento = cor;
    c.espessura = preenchido ? 0 : 15;
    desenhar(c);
    CurrentX = x2;
    CurrentY = y2;
}

void Impressora::imagem(const QImage& imagem, double x, double y, double largura, double altura)
{
    if (imagem.isNull())
        return;
    if (largura <= 0 || altura <= 0) {
        const double dpmX = imagem.dotsPerMeterX() > 0 ? imagem.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = imagem.dotsPerMeterY() > 0 ? imagem.dotsPerMeterY() : 96 / 0.0254;
        largura = imagem.width() / dpmX / 0.0254 * kTwipsPorPolegada;
        altura = imagem.height() / dpmY / 0.0254 * kTwipsPorPolegada;
    }
    desenhar(Figura{QRectF(x, y, largura, altura), imagem});
}

void Impressora::codigoBarras(Simbologia simbologia, const QString& dados, double x, double y,
                              double larguraModulo, double altura)
{
    Barras b;
    b.codigo = codificarBarras(simbologia, dados);
    b.origem = QPointF(x, y);
    b.larguraModulo = larguraModulo;
    b.altura = altura;
    desenhar(b);
}

void Impressora::novaPagina()
{
    if (estado_ != Estado::Aberta)
        garantirPagina(); // a page with nothing on it still comes out
    estado_ = Estado::Pendente;
    CurrentX = 0;
    CurrentY = 0;
}

void Impressora::encerrarDocumento()
{
    CurrentX = 0;
    CurrentY = 0;
    if (estado_ == Estado::Parada)
        return;
    estado_ = Estado::Parada;
    pagina_ = 0;
    Dispositivo& d = saida();
    d.encerrar();
    proprio_.reset();
    impressoraDoTrabalho_.reset();
}

void Impressora::definirPapelA4()
{
    papel_ = kPapelA4;
    codigoPapel_ = 9;
}

void Impressora::definirPapelPersonalizado(double alturaTwips, double larguraTwips)
{
    papel_ = Papel{larguraTwips, alturaTwips};
    codigoPapel_ = kPapelPersonalizado;
}

void Impressora::definirOrientacao(Orientacao orientacao) { orientacao_ = orientacao; }

Impressora& impressora()
{
    // Never destroyed: a job left open at exit must not reach a printer after Qt is gone.
    static Impressora* unica = new Impressora;
    return *unica;
}

// ---- installed printers ----

namespace {

std::function<QList<InfoImpressora>()>& catalogo()
{
    static std::function<QList<InfoImpressora>()> c;
    return c;
}

QString& atual()
{
    static QString nome;
    return nome;
}

} // namespace

QList<InfoImpressora> impressorasInstaladas()
{
    if (catalogo())
        return catalogo()();
    QList<InfoImpressora> r;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        r.append({p.printerName(), p.makeAndModel(), p.isDefault()});
    return r;
}

void definirCatalogoImpressoras(std::function<QList<InfoImpressora>()> c)
{
    catalogo() = std::move(c);
    atual().clear();
}

QString nomeImpressoraAtual()
{
    if (!atual().isEmpty())
        return atual();
    const QList<InfoImpressora> todas = impressorasInstaladas();
    for (const InfoImpressora& i : todas)
        if (i.padrao)
            return i.nome;
    return todas.isEmpty() ? QString() : todas.first().nome;
}

bool definirImpressoraAtual(const QString& nome)
{
    for (const InfoImpressora& i : impressorasInstaladas())
        if (i.nome.compare(nome, Qt::CaseInsensitive) == 0) {
            atual() = i.nome;
            return true;
        }
    return false;
}

QStringList fontesDaImpressora() { return QFontDatabase::families(); }

} // namespace report

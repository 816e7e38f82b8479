/*
 * Builds the structure of a report and offers the text and time helpers that go with it. A report
 * owns its sections and groups, and sections are filled with controls through small builder
 * methods that return the new control for further adjustment. Lookups by name ignore case and walk
 * the sections in one fixed order, so that order decides which control wins when names repeat.
 * Wrapping and the clock stand apart from that structure as free functions.
 */
#include "platform/report/relatorio.h"

#include "platform/report/erro.h"

#include <QTextLayout>

namespace report {

// ---- Secao ----

Secao::Secao(Relatorio& dono, QString nome) : nome(std::move(nome)), dono_(dono) {}

// The other builders end up here, so each control starts from the report's fontePadrao as it
// stands at the time of the call. Set that font before filling sections.
Controle& Secao::acrescentar(const QString& nome, TipoControle tipo, const QRectF& caixa)
{
    controles_.emplace_back(nome, tipo, caixa, dono_.fontePadrao);
    return controles_.back();
}

Controle& Secao::rotulo(const QString& nome, const QRectF& caixa, const QString& texto)
{
    Controle& c = acrescentar(nome, TipoControle::Rotulo, caixa);
    c.texto = texto;
    return c;
}

Controle& Secao::campo(const QString& nome, const QRectF& caixa, const QString& coluna,
                       const QString& formato)
{
    Controle& c = acrescentar(nome, TipoControle::Campo, caixa);
    c.coluna = coluna;
    c.formato = formato;
    return c;
}

Controle& Secao::memo(const QString& nome, const QRectF& caixa, const QString& coluna)
{
    Controle& c = acrescentar(nome, TipoControle::Memo, caixa);
    c.coluna = coluna;
    return c;
}

Controle& Secao::soma(const QString& nome, const QRectF& caixa, const QString& coluna,
                      const QString& formato)
{
    Controle& c = acrescentar(nome, TipoControle::Soma, caixa);
    c.coluna = coluna;
    c.formato = formato;
    return c;
}

// The last argument has two destinations: for PaginaDeTotal it is the text pattern, with a default
// when empty; for the other kinds it is stored as the format, even if empty.
Controle& Secao::especial(const QString& nome, const QRectF& caixa, Especial qual,
                          const QString& textoOuFormato)
{
    Controle& c = acrescentar(nome, TipoControle::Especial, caixa);
    c.especial = qual;
    if (qual == Especial::PaginaDeTotal)
        c.texto = textoOuFormato.isEmpty() ? QStringLiteral("%p de %P") : textoOuFormato;
    else
        c.formato = textoOuFormato;
    return c;
}

// The two points become opposite corners without being normalized, so a line running left or up
// has a negative width or height. Normalizing the box would lose which way the line slopes.
Controle& Secao::linha(const QString& nome, const QPointF& de, const QPointF& ate)
{
    return acrescentar(nome, TipoControle::Linha, QRectF(de, ate));
}

Controle& Secao::retangulo(const QString& nome, const QRectF& caixa)
{
    return acrescentar(nome, TipoControle::Retangulo, caixa);
}

Controle& Secao::imagem(const QString& nome, const QRectF& caixa, const QImage& imagem)
{
    Controle& c = acrescentar(nome, TipoControle::Imagem, caixa);
    c.imagem = imagem;
    return c;
}

Controle& Secao::codigoBarras(const QString& nome, const QRectF& caixa, Simbologia simbologia,
                              const QString& coluna)
{
    Controle& c = acrescentar(nome, TipoControle::CodigoBarras, caixa);
    c.simbologia = simbologia;
    c.coluna = coluna;
    return c;
}

// Adds three controls: a frame, a title and a value. Only the value carries the plain name, so
// looking up nome reaches the value, while the others need the suffix Moldura or Titulo.
Controle& Secao::celula(const QString& nome, const QRectF& caixa, const QString& titulo, const QString& valor,
                        double pontosTitulo, double pontosValor)
{
    retangulo(nome + QStringLiteral("Moldura"), caixa).comEspessura(10);
    const double margem = 30;
    const double alturaTitulo = twipsDePontos(pontosTitulo) * 1.25;
    rotulo(nome + QStringLiteral("Titulo"), QRectF(caixa.left() + margem, caixa.top() + 10, caixa.width() - 2 * margem, alturaTitulo),
           titulo)
        .comTamanho(pontosTitulo)
        .reduzindo();
    // The value takes whatever height the title leaves. With an 8 point title, 160 twips times
    // 1.25 gives 200, so the value starts 210 below the top; a box shorter than that would give it
    // a negative height.
    const double topoValor = caixa.top() + 10 + alturaTitulo;
    return rotulo(nome, QRectF(caixa.left() + margem, topoValor, caixa.width() - 2 * margem, caixa.bottom() - topoValor), valor)
        .comTamanho(pontosValor)
        .reduzindo();
}

Controle* Secao::procurar(const QString& nome)
{
    for (Controle& c : controles_)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// ---- Grupo ----

Grupo::Grupo(Relatorio& dono, QString nome, QStringList colunas)
    : nome(nome), colunas(std::move(colunas)), cabecalho_(dono, QStringLiteral("Cabecalho") + nome), rodape_(dono, QStringLiteral("Rodape") + nome)
{
}

// ---- Relatorio ----

Relatorio::Relatorio()
    : cabecalhoRelatorio_(std::make_unique<Secao>(*this, QStringLiteral("CabecalhoRelatorio"))),
      rodapeRelatorio_(std::make_unique<Secao>(*this, QStringLiteral("RodapeRelatorio"))),
      detalhe_(std::make_unique<Secao>(*this, QStringLiteral("Detalhe")))
{
}

Relatorio::~Relatorio() = default;

// Asking is enough to create the section when there is none yet. If headers were already added,
// the first one is returned, whatever its name.
Secao& Relatorio::cabecalhoPagina()
{
    if (cabecalhosPagina_.empty())
        return adicionarCabecalhoPagina(QStringLiteral("CabecalhoPagina"));
    return *cabecalhosPagina_.front();
}

// Sections are held by pointer, so references returned earlier stay valid when the list grows.
Secao& Relatorio::adicionarCabecalhoPagina(const QString& nome)
{
    cabecalhosPagina_.push_back(std::make_unique<Secao>(*this, nome));
    return *cabecalhosPagina_.back();
}

Secao& Relatorio::rodapePagina()
{
    if (rodapesPagina_.empty())
        return adicionarRodapePagina(QStringLiteral("RodapePagina"));
    return *rodapesPagina_.front();
}

Secao& Relatorio::adicionarRodapePagina(const QString& nome)
{
    rodapesPagina_.push_back(std::make_unique<Secao>(*this, nome));
    return *rodapesPagina_.back();
}

// The order of calls sets the nesting: the first group added is the outermost in todasSecoes.
Grupo& Relatorio::adicionarGrupo(const QString& nome, const QStringList& colunas)
{
    grupos_.push_back(std::make_unique<Grupo>(*this, nome, colunas));
    return *grupos_.back();
}

Grupo* Relatorio::grupo(const QString& nome)
{
    for (auto& g : grupos_)
        if (g->nome.compare(nome, Qt::CaseInsensitive) == 0)
            return g.get();
    return nullptr;
}

// Footers of groups run in reverse to mirror their headers. With groups A and B the middle reads A
// header, B header, detail, B footer, A footer. Page headers come after the report header, and
// page footers close the list.
std::vector<Secao*> Relatorio::todasSecoes()
{
    std::vector<Secao*> r{cabecalhoRelatorio_.get()};
    for (auto& s : cabecalhosPagina_)
        r.push_back(s.get());
    for (auto& g : grupos_)
        r.push_back(&g->cabecalho());
    r.push_back(detalhe_.get());
    for (auto it = grupos_.rbegin(); it != grupos_.rend(); ++it)
        r.push_back(&(*it)->rodape());
    r.push_back(rodapeRelatorio_.get());
    for (auto& s : rodapesPagina_)
        r.push_back(s.get());
    return r;
}

Secao* Relatorio::secao(const QString& nome)
{
    for (Secao* s : todasSecoes())
        if (s->nome.compare(nome, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

Controle* Relatorio::procurar(const QString& nome)
{
    for (Secao* s : todasSecoes())
        if (Controle* c = s->procurar(nome))
            return c;
    return nullptr;
}

// For callers that require the control: a missing name throws here, where procurar returns null.
Controle& Relatorio::controle(const QString& nome)
{
    if (Controle* c = procurar(nome))
        return *c;
    throw ErroRelatorio(QStringLiteral("O relatório não tem o controle \"%1\".").arg(nome));
}

void Relatorio::definirTexto(const QString& nome, const QString& texto)
{
    controle(nome).texto = texto;
}

// ---- clock ----

namespace {
// The local static is built on first use, so the clock can be set or read during the start-up of
// other globals.
std::function<QDateTime()>& relogio()
{
    static std::function<QDateTime()> r;
    return r;
}
} // namespace

// Passing an empty function brings back the system clock.
void definirRelogio(std::function<QDateTime()> r) { relogio() = std::move(r); }

QDateTime agoraDoRelatorio()
{
    return relogio() ? relogio()() : QDateTime::currentDateTime();
}

// ---- text wrapping ----

QStringList quebrarLinhas(const QString& texto, const Fonte& fonte, double largura)
{
    QString t = texto;
    // Pairs go first. Replacing lone \r earlier would turn each \r\n into two breaks and add an
    // empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFont f = fonteQt(fonte);
    QStringList linhas;
    for (const QString& paragrafo : t.split(QLatin1Char('\n'))) {
        // Blank paragraphs keep their place as empty lines, so an empty text still yields one
        // line.
        if (paragrafo.isEmpty()) {
            linhas << QString();
            continue;
        }
        QTextLayout layout(paragrafo, f);
        QTextOption opcao;
        // A word wider than the line is split inside instead of running past the edge.
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // The width must be set before reading the line's length or creating the next line,
            // since it decides where this one ends. The minimum of 1 keeps a zero or negative
            // width from reaching the layout.
            l.setLineWidth(std::max(1.0, largura));
            QString pedaco = paragrafo.mid(l.textStart(), l.textLength());
            // The layout counts the spaces at a break as part of the line; they are cut here,
            // while leading spaces stay.
            while (pedaco.endsWith(QLatin1Char(' ')))
                pedaco.chop(1);
            linhas << pedaco;
        }
        layout.endLayout();
    }
    return linhas;
}

} // namespace report

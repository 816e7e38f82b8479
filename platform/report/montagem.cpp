// Lays a banded report out into pages.
#include "platform/report/erro.h"
#include "platform/report/fonte.h"
#include "platform/report/formato.h"
#include "platform/report/relatorio.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace report {

namespace {

constexpr double kFolga = 0.01; // twips of tolerance when a band meets the page foot

// A page-dependent text, filled once the number of pages is known.
struct Pendente {
    size_t pagina = 0, bloco = 0, item = 0;
    Especial especial = Especial::NumeroPagina;
    QString modelo;
    bool reduzir = false;
};

struct BlocoMontado {
    Bloco bloco;
    double altura = 0;
    std::vector<std::pair<size_t, Pendente>> pendentes; // item index, what to fill
};

bool mesmoValor(const db::Valor& a, const db::Valor& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.variant() == b.variant() || a.toString() == b.toString();
}

// The type that makes a text fit a width, down to a legible floor.
Fonte fonteQueCabe(const QString& texto, Fonte fonte, double largura)
{
    constexpr double kMenor = 4;
    while (fonte.tamanho > kMenor && larguraTexto(fonte, texto) > largura)
        fonte.tamanho = std::max(kMenor, fonte.tamanho - 0.25);
    return fonte;
}

// The width of a formatted number without shaping it: figures, separators and the minus sign
// take no ligature, so each character advances by what the shaper gives it before the next one.
// Those advances are read from the shaper once per font, and the sums checked against it: a font
// that shapes them otherwise keeps being shaped.
class LargurasDeNumeros {
public:
    explicit LargurasDeNumeros(const Fonte& fonte)
    {
        const QFontMetricsF& m = metricas(fonte);
        for (int a = 0; a < kN; ++a) sozinho_[a] = m.horizontalAdvance(QString(QChar(kAlfabeto[a])));
        for (int a = 0; a < kN; ++a)
            for (int b = 0; b < kN; ++b)
                antes_[a][b] = m.horizontalAdvance(QString(QChar(kAlfabeto[a])) + QChar(kAlfabeto[b])) - sozinho_[b];
        valido_ = true;
        for (const char* prova : {"1.234.567,89", "-11,11", "100.000,00", "987.654.321,05", "0,01", "-5.050,55"}) {
            const QString texto = QString::fromLatin1(prova);
            if ((*this)(texto) != m.horizontalAdvance(texto)) {
                valido_ = false;
                break;
            }
        }
    }

    // Only figures, separators and signs.
    static bool numero(const QString& texto)
    {
        return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return indice(c) >= 0; });
    }

    // Negative when the text holds another character, or the font failed the check.
    double operator()(const QString& texto) const
    {
        if (!valido_ || texto.isEmpty()) return -1;
        double largura = 0;
        int anterior = -1;
        for (const QChar c : texto) {
            const int i = indice(c);
            if (i < 0) return -1;
            if (anterior >= 0) largura += antes_[anterior][i];
            anterior = i;
        }
        return largura + sozinho_[anterior];
    }

private:
    static constexpr int kN = 13;
    static constexpr char16_t kAlfabeto[kN + 1] = u"0123456789.,-";

    static int indice(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') return u - u'0';
        return u == u'.' ? 10 : u == u',' ? 11 : u == u'-' ? 12 : -1;
    }

    bool valido_ = false;
    double sozinho_[kN] = {};
    double antes_[kN][kN] = {}; // a's advance when b follows it
};

// Widths measured once per font and text within one layout: rows repeat their dates,
// names and codes, and shaping a text is most of what a layout costs. Numbers, which
// seldom repeat, are added up from their characters' advances.
class Larguras {
public:
    double operator()(const Fonte& fonte, const QString& texto)
    {
        if (!atual_ || !(fonte == *fonteAtual_)) escolher(fonte);
        if (LargurasDeNumeros::numero(texto)) {
            if (!numeros_->has_value()) numeros_->emplace(fonte);
            if (const double n = (**numeros_)(texto); n >= 0) return n;
        }
        if (const auto it = atual_->constFind(texto); it != atual_->constEnd()) return *it;
        if (atual_->size() >= 4096) atual_->clear();
        const double largura = larguraTexto(fonte, texto);
        atual_->insert(texto, largura);
        return largura;
    }

    // What of the text a box of that width shows, as cortarTexto cuts it (the longest prefix that
    // fits), and its width. A long text of a narrow column is not shaped whole nor prefix after
    // prefix: its characters' advances, read once per font, tell where the cut falls, and shaping
    // that prefix and the one a character longer confirms it.
    std::pair<QString, double> caber(const Fonte& fonte, const QString& texto, double largura)
    {
        if (!atual_ || !(fonte == *fonteAtual_)) escolher(fonte);
        const qsizetype n = texto.size();
        const bool conhecida = LargurasDeNumeros::numero(texto) || atual_->contains(texto);
        if (conhecida) {
            const double inteira = (*this)(fonte, texto);
            if (inteira <= largura) return {texto, inteira};
        }
        qsizetype estimado = 0;
        for (double soma = 0; estimado < n; ++estimado) {
            soma += avanco(fonte, texto.at(estimado));
            if (soma > largura) break;
        }
        if (conhecida) return cortarDesde(fonte, texto, largura, std::min(estimado, n - 1), n - 1);
        if (estimado < n) return cortarDesde(fonte, texto, largura, estimado, n);
        const double inteira = (*this)(fonte, texto);
        if (inteira <= largura) return {texto, inteira};
        return cortarDesde(fonte, texto, largura, n - 1, n - 1);
    }

    // fonteQueCabe, once for each text that shrinks: a page header's title comes back on every page.
    const Fonte& queCabe(const QString& texto, const Fonte& fonte, double largura)
    {
        for (const Reduzida& r : reduzidas_)
            if (r.largura == largura && r.texto == texto && r.fonte == fonte) return r.resultado;
        if (reduzidas_.size() >= 64) reduzidas_.clear();
        reduzidas_.push_back({texto, fonte, largura, fonteQueCabe(texto, fonte, largura)});
        return reduzidas_.back().resultado;
    }

private:
    // The longest prefix of at most `ate` characters that fits, from a guess; `ate` is below the
    // text's length when the whole is known not to fit. A prefix grows with each character, so
    // the first that fits below one that does not is cortarTexto's.
    std::pair<QString, double> cortarDesde(const Fonte& fonte, const QString& texto, double largura, qsizetype palpite,
                                           qsizetype ate)
    {
        if (ate <= 0) return {texto.left(0), 0.0}; // no shorter prefix to try
        const QFontMetricsF& m = metricas(fonte);
        qsizetype medido = 0; // the last prefix found to fit, and its width
        double larguraMedida = 0;
        const auto cabe = [&](qsizetype k) {
            const double l = k == 0 ? 0.0 : m.horizontalAdvance(texto.left(k));
            if (l > largura) return false;
            medido = k;
            larguraMedida = l;
            return true;
        };
        qsizetype baixo = 0, alto = ate; // the answer lies within
        qsizetype k = std::clamp<qsizetype>(palpite, 0, ate);
        bool coube = cabe(k);
        for (int passo = 0; passo < 3 && baixo < alto; ++passo) {
            if (coube) {
                baixo = k;
                if (k == alto) break;
                if (!cabe(k + 1)) {
                    alto = k;
                    break;
                }
                ++k;
            } else {
                alto = k - 1;
                if (k == 0) break;
                coube = cabe(--k);
            }
        }
        while (baixo < alto) { // the guess was far: cortarTexto's search within what is left
            const qsizetype meio = (baixo + alto + 1) / 2;
            if (cabe(meio))
                baixo = meio;
            else
                alto = meio - 1;
        }
        if (baixo > 0 && texto.at(baixo - 1).isHighSurrogate()) --baixo;
        const QString corte = texto.left(baixo);
        // A number's width is its characters' sum, as every other number of the layout.
        if (medido == baixo && !LargurasDeNumeros::numero(corte)) return {corte, larguraMedida};
        return {corte, (*this)(fonte, corte)};
    }

    double avanco(const Fonte& fonte, QChar c)
    {
        auto& avancos = porFonteAtual_->avancos;
        if (const auto it = avancos.constFind(c.unicode()); it != avancos.constEnd()) return *it;
        const double a = metricas(fonte).horizontalAdvance(c);
        avancos.insert(c.unicode(), a);
        return a;
    }

    struct Reduzida {
        QString texto;
        Fonte fonte;
        double largura;
        Fonte resultado;
    };
    std::vector<Reduzida> reduzidas_;

    struct DaFonte {
        Fonte fonte;
        QHash<QString, double> larguras;
        std::optional<LargurasDeNumeros> numeros; // read on the font's first number
        QHash<char16_t, double> avancos;          // each character alone, to guess a cut
    };

    void escolher(const Fonte& fonte)
    {
        auto it = std::find_if(porFonte_.begin(), porFonte_.end(), [&](const auto& f) { return f->fonte == fonte; });
        if (it == porFonte_.end())
            it = porFonte_.insert(porFonte_.end(), std::make_unique<DaFonte>(DaFonte{fonte, {}, {}, {}}));
        porFonteAtual_ = it->get();
        fonteAtual_ = &(*it)->fonte;
        atual_ = &(*it)->larguras;
        numeros_ = &(*it)->numeros;
    }

    std::vector<std::unique_ptr<DaFonte>> porFonte_; // stay in place while the vector grows
    DaFonte* porFonteAtual_ = nullptr;
    const Fonte* fonteAtual_ = nullptr;
    QHash<QString, double>* atual_ = nullptr;
    std::optional<LargurasDeNumeros>* numeros_ = nullptr;
};

Texto textoNaCaixa(Larguras& larguras, const QString& texto, const Fonte& fonteDada, const QColor& cor,
                   const QRectF& caixa, Alinhamento alinhamento, bool reduzir = false)
{
    const Fonte fonte = reduzir ? larguras.queCabe(texto, fonteDada, caixa.width()) : fonteDada;
    Texto t;
    t.fonte = fonte;
    t.cor = cor;
    t.caixa = caixa;
    t.alinhamento = alinhamento;
    double largura = 0;
    std::tie(t.texto, largura) = larguras.caber(fonte, texto, caixa.width());
    double x = caixa.left();
    if (alinhamento == Alinhamento::Centro)
        x += (caixa.width() - largura) / 2;
    else if (alinhamento == Alinhamento::Direita)
        x += caixa.width() - largura;
    t.posicao = QPointF(x, caixa.top());
    return t;
}

// Reads upwards, centred in the box both ways.
Texto textoVertical(const QString& texto, const Controle& c, const QRectF& caixa)
{
    const Fonte fonte = c.reduzir ? fonteQueCabe(texto, c.fonte, caixa.height()) : c.fonte;
    Texto t;
    t.fonte = fonte;
    t.cor = c.cor;
    t.caixa = caixa;
    t.alinhamento = Alinhamento::Centro;
    t.vertical = true;
    t.texto = larguraTexto(fonte, texto) <= caixa.height() ? texto : cortarTexto(fonte, texto, caixa.height());
    const double largura = larguraTexto(fonte, t.texto);
    t.posicao = QPointF(caixa.left() + (caixa.width() - alturaLinha(fonte)) / 2,
                        caixa.bottom() - (caixa.height() - largura) / 2);
    return t;
}

void transladar(Primitiva& p, double dy)
{
    std::visit(
        [dy](auto& item) {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, Texto>) {
                item.posicao.ry() += dy;
                item.caixa.translate(0, dy);
            } else if constexpr (std::is_same_v<T, Traco>) {
                item.linha.translate(0, dy);
            } else if constexpr (std::is_same_v<T, Caixa>) {
                item.retangulo.translate(0, dy);
            } else if constexpr (std::is_same_v<T, Figura>) {
                item.destino.translate(0, dy);
            } else if constexpr (std::is_same_v<T, Barras>) {
                item.origem.ry() += dy;
            }
        },
        p);
}

QRectF ajustarImagem(const QImage& imagem, const QRectF& caixa, Ajuste ajuste)
{
    if (ajuste == Ajuste::Esticar || imagem.isNull()) return caixa;
    // Pictures carry their own resolution; without one they are taken at 96 per inch.
    const double dpmX = imagem.dotsPerMeterX() > 0 ? imagem.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = imagem.dotsPerMeterY() > 0 ? imagem.dotsPerMeterY() : 96 / 0.0254;
    const double largura = imagem.width() / dpmX / 0.0254 * kTwipsPorPolegada;
    const double altura = imagem.height() / dpmY / 0.0254 * kTwipsPorPolegada;
    if (ajuste == Ajuste::TamanhoOriginal) return QRectF(caixa.topLeft(), QSizeF(largura, altura));
    const double escala = std::min(caixa.width() / largura, caixa.height() / altura);
    return QRectF(caixa.topLeft(), QSizeF(largura * escala, altura * escala));
}

bool temEventos(const Relatorio& r)
{
    const auto tem = [](const Secao& s) { return bool(s.antesDeImprimir) || bool(s.depoisDeImprimir); };
    auto& relatorio = const_cast<Relatorio&>(r); // the band accessors are not const; nothing is changed
    if (tem(relatorio.cabecalhoRelatorio()) || tem(relatorio.detalhe()) || tem(relatorio.rodapeRelatorio()))
        return true;
    for (const auto& s : r.cabecalhosPagina())
        if (tem(*s)) return true;
    for (const auto& s : r.rodapesPagina())
        if (tem(*s)) return true;
    for (const auto& g : r.grupos())
        if (tem(g->cabecalho()) || tem(g->rodape())) return true;
    return false;
}

// The lines of a memo and the type they are set in.
struct LinhasMemo {
    QStringList linhas;
    Fonte fonte;
};

class Montador {
public:
    Montador(Relatorio& r, const Dados& d) : r_(r), d_(d) {}
    Documento executar();
    Relatorio::Entrega executarPorPagina(const std::function<void(const Pagina&)>& receber);
    Relatorio::Entrega executarFaixa(int total, int primeira, int ultima,
                                     const std::function<void(const Pagina&)>& receber);
    int contar();

private:
    void preparar();
    // Lays every row out, from the first page to the last.
    void percorrer();
    void validar();
    int fimDoGrupo(size_t g, int inicio) const;
    bool elegivel(const Secao& s) const;
    void abrirPagina();
    void fecharPagina();
    // The closed page to the document, or filled in and out to the receiver.
    void entregarPagina();
    // A band in the page body: breaks the page when it does not fit.
    void colocar(Secao& s, int linha, int inicio, int fim);
    // A header or footer band at a fixed place; answers its height (0 when not printed).
    double colocarFixo(Secao& s, int linha, int inicio, int fim, double y);
    bool antes(Secao& s, int linha);
    void depois(Secao& s, int linha);
    BlocoMontado montar(Secao& s, int linha, int inicio, int fim, bool vazio);
    LinhasMemo linhasMemo(const Controle& c, int linha, double largura);
    void assentar(BlocoMontado&& b, double y);
    double somar(const QString& coluna, int inicio, int fim) const;
    QString formatado(const Controle& c, const db::Valor& v);
    // The control's column in a row, its place among the columns found once.
    db::Valor valorDe(const Controle& c, int linha);
    // The print date or time in a format: the same on every page.
    const QString& momentoFormatado(const QString& formato);
    void preencherPendentes();
    void preencher(Pagina& pagina, const Pendente& p, int total);

    Relatorio& r_;
    const Dados& d_;
    Documento doc_;
    Pagina pagina_; // the one being laid out
    // Counting pass: the bands' heights only, no page kept.
    bool medir_ = false;
    int total_ = 0; // known in the second pass of a page-by-page layout
    // A range of pages: those before it only measured, the layout stopped after it.
    bool emFaixa_ = false;
    int primeira_ = 1, ultima_ = 0;
    struct FimDaFaixa {};
    std::function<void(const Pagina&)> receber_;
    int retidasNoMaximo_ = 0;
    Papel papel_;
    QDateTime momento_;
    int numero_ = 0;
    double y_ = 0, topoCorpo_ = 0, limite_ = 0;
    int linhaAtual_ = -1, ultimaColocada_ = -1;
    std::vector<Grupo*> grupos_;
    std::vector<size_t> mudanca_; // per row: the outermost group that breaks there
    std::vector<Pendente> pendentes_;
    Larguras larguras_;
    struct UltimoTexto {
        QString valor, formato, texto;
        QVariant data; // a date's, in place of valor
    };
    QHash<const Controle*, UltimoTexto> ultimosTextos_;
    QHash<QString, QString> momentosFormatados_;
    struct ColunaDoControle {
        QString nome;
        int indice = -1;
    };
    QHash<const Controle*, ColunaDoControle> colunas_;
};

void Montador::validar()
{
    if (d_.quantidadeColunas() == 0) return;
    auto exigir = [this](const QString& coluna) {
        if (!coluna.isEmpty() && d_.indiceColuna(coluna) < 0)
            throw ErroRelatorio(QStringLiteral("Campo \"%1\" não encontrado nos dados do relatório.").arg(coluna));
    };
    std::vector<Secao*> secoes{&r_.cabecalhoRelatorio(), &r_.detalhe(), &r_.rodapeRelatorio()};
    for (auto& s : r_.cabecalhosPagina()) secoes.push_back(s.get());
    for (auto& s : r_.rodapesPagina()) secoes.push_back(s.get());
    for (auto& g : r_.grupos()) {
        for (const QString& c : g->colunas) exigir(c);
        secoes.push_back(&g->cabecalho());
        secoes.push_back(&g->rodape());
    }
    for (Secao* s : secoes)
        for (const Controle& c : s->controles()) exigir(c.coluna);
}

void Montador::preparar()
{
    validar();
    papel_ = r_.papelDaPagina();
    if (papel_.largura <= 0 || papel_.altura <= 0) throw ErroRelatorio(QStringLiteral("Tamanho de papel inválido."));
    momento_ = r_.momentoImpressao.isValid() ? r_.momentoImpressao : agoraDoRelatorio();
    doc_.titulo = r_.titulo;

    for (auto& g : r_.grupos())
        if (g->ativo) grupos_.push_back(g.get());
    const int n = d_.quantidadeLinhas();
    std::vector<std::vector<int>> chaves(grupos_.size());
    for (size_t g = 0; g < grupos_.size(); ++g)
        for (const QString& c : grupos_[g]->colunas) chaves[g].push_back(d_.indiceColuna(c));
    mudanca_.assign(size_t(n) + 1, 0);
    for (int i = 1; i < n; ++i) {
        size_t g = 0;
        for (; g < grupos_.size(); ++g) {
            bool igual = true;
            for (int c : chaves[g])
                if (!mesmoValor(d_.valor(i - 1, c), d_.valor(i, c))) {
                    igual = false;
                    break;
                }
            if (!igual) break;
        }
        mudanca_[size_t(i)] = g;
    }
}

void Montador::percorrer()
{
    const int n = d_.quantidadeLinhas();
    numero_ = 0;
    ultimaColocada_ = -1;
    linhaAtual_ = n > 0 ? 0 : -1;
    abrirPagina();
    std::vector<int> inicioGrupo(grupos_.size(), 0);
    for (int i = 0; i < n; ++i) {
        linhaAtual_ = i;
        for (size_t g = 0; g < grupos_.size(); ++g)
            if (mudanca_[size_t(i)] <= g) {
                inicioGrupo[g] = i;
                colocar(grupos_[g]->cabecalho(), i, i, fimDoGrupo(g, i));
            }
        colocar(r_.detalhe(), i, i, i);
        for (size_t g = grupos_.size(); g-- > 0;)
            if (i == n - 1 || mudanca_[size_t(i) + 1] <= g) colocar(grupos_[g]->rodape(), i, inicioGrupo[g], i);
    }
    colocar(r_.rodapeRelatorio(), n - 1, 0, n - 1);
    fecharPagina();
}

Documento Montador::executar()
{
    preparar();
    percorrer();
    preencherPendentes();
    return std::move(doc_);
}

void exigirSemEventos(const Relatorio& r)
{
    if (temEventos(r))
        throw ErroRelatorio(QStringLiteral("Um relatório com eventos de impressão não sai página a página."));
}

int Montador::contar()
{
    exigirSemEventos(r_);
    preparar();
    medir_ = true;
    percorrer();
    medir_ = false;
    return numero_;
}

Relatorio::Entrega Montador::executarPorPagina(const std::function<void(const Pagina&)>& receber)
{
    total_ = contar();
    receber_ = receber;
    percorrer();
    return {numero_, retidasNoMaximo_};
}

// Measuring a page costs its bands' heights only, so the pages before the range are
// measured, which lands on the range's first page as the whole layout would.
Relatorio::Entrega Montador::executarFaixa(int total, int primeira, int ultima,
                                           const std::function<void(const Pagina&)>& receber)
{
    exigirSemEventos(r_);
    preparar();
    total_ = total;
    receber_ = receber;
    emFaixa_ = true;
    primeira_ = primeira;
    ultima_ = ultima;
    try {
        percorrer();
    } catch (const FimDaFaixa&) {}
    medir_ = false;
    return {numero_, retidasNoMaximo_};
}

int Montador::fimDoGrupo(size_t g, int inicio) const
{
    const int n = d_.quantidadeLinhas();
    int j = inicio + 1;
    while (j < n && mudanca_[size_t(j)] > g) ++j;
    return j - 1;
}

bool Montador::elegivel(const Secao& s) const
{
    if (s.naPagina && !s.naPagina(numero_)) return false;
    switch (s.paginas) {
    case Paginas::Todas: return true;
    case Paginas::Primeira: return numero_ == 1;
    case Paginas::ExcetoPrimeira: return numero_ > 1;
    }
    return true;
}

void Montador::abrirPagina()
{
    pagina_ = Pagina();
    pagina_.papel = papel_;
    ++numero_;
    if (r_.aoMontarPagina) r_.aoMontarPagina(numero_);
    if (emFaixa_) medir_ = numero_ < primeira_;
    if (!medir_) retidasNoMaximo_ = std::max(retidasNoMaximo_, int(doc_.paginas.size()) + 1);
    y_ = r_.margens.top();
    const int ultima = d_.quantidadeLinhas() - 1;
    if (numero_ == 1) y_ += colocarFixo(r_.cabecalhoRelatorio(), linhaAtual_, 0, ultima, y_);
    for (auto& s : r_.cabecalhosPagina()) y_ += colocarFixo(*s, linhaAtual_, 0, ultima, y_);
    topoCorpo_ = y_;
    double reserva = 0;
    for (auto& s : r_.rodapesPagina())
        if (s->visivel && elegivel(*s)) reserva += s->altura;
    limite_ = papel_.altura - r_.margens.bottom() - reserva;
}

void Montador::fecharPagina()
{
    Secao& detalhe = r_.detalhe();
    if (r_.completarPagina && detalhe.visivel && detalhe.altura > 0) {
        while (y_ + detalhe.altura <= limite_ + kFolga) {
            BlocoMontado b = montar(detalhe, -1, 0, -1, true);
            const double altura = b.altura;
            assentar(std::move(b), y_);
            y_ += altura;
        }
    }
    // Page footers sit at the page foot, in order.
    std::vector<std::pair<Secao*, BlocoMontado>> rodapes;
    double total = 0;
    const int ultima = d_.quantidadeLinhas() - 1;
    for (auto& s : r_.rodapesPagina()) {
        if (!s->visivel || !elegivel(*s) || !antes(*s, ultimaColocada_)) continue;
        BlocoMontado b = montar(*s, ultimaColocada_, 0, ultima, false);
        total += b.altura;
        rodapes.emplace_back(s.get(), std::move(b));
    }
    double y = papel_.altura - r_.margens.bottom() - total;
    for (auto& [s, b] : rodapes) {
        const double altura = b.altura;
        assentar(std::move(b), y);
        y += altura;
        depois(*s, ultimaColocada_);
    }
    entregarPagina();
}

void Montador::entregarPagina()
{
    if (medir_) return;
    if (!receber_) {
        doc_.paginas.push_back(std::move(pagina_));
        return;
    }
    for (const Pendente& p : pendentes_) preencher(pagina_, p, total_);
    pendentes_.clear();
    receber_(pagina_);
    pagina_ = Pagina();
    if (emFaixa_ && numero_ >= ultima_) throw FimDaFaixa{};
}

bool Montador::antes(Secao& s, int linha)
{
    if (!s.antesDeImprimir) return s.visivel;
    EventoSecao e{r_, s, numero_, linha, d_};
    s.antesDeImprimir(e);
    return e.imprimir && s.visivel;
}

void Montador::depois(Secao& s, int linha)
{
    if (!s.depoisDeImprimir) return;
    EventoSecao e{r_, s, numero_, linha, d_};
    s.depoisDeImprimir(e);
}

void Montador::colocar(Secao& s, int linha, int inicio, int fim)
{
    if (!s.visivel) return;
    if (s.quebraAntes && y_ > topoCorpo_ + kFolga) {
        fecharPagina();
        abrirPagina();
    }
    if (!elegivel(s) || !antes(s, linha)) return;
    const bool medido = medir_;
    BlocoMontado b = montar(s, linha, inicio, fim, false);
    if (y_ + b.altura > limite_ + kFolga && y_ > topoCorpo_ + kFolga) {
        fecharPagina();
        abrirPagina();
        // Measured on the page before a range, the band opens the range: it is drawn now.
        if (medido && !medir_) b = montar(s, linha, inicio, fim, false);
    }
    const double altura = b.altura;
    assentar(std::move(b), y_);
    y_ += altura;
    if (linha >= 0) ultimaColocada_ = linha;
    depois(s, linha);
}

double Montador::colocarFixo(Secao& s, int linha, int inicio, int fim, double y)
{
    if (!s.visivel || !elegivel(s) || !antes(s, linha)) return 0;
    BlocoMontado b = montar(s, linha, inicio, fim, false);
    const double altura = b.altura;
    assentar(std::move(b), y);
    depois(s, linha);
    return altura;
}

double Montador::somar(const QString& coluna, int inicio, int fim) const
{
    const int c = d_.indiceColuna(coluna);
    double soma = 0;
    for (int i = std::max(0, inicio); i <= fim && c >= 0; ++i) soma += d_.valor(i, c).toDouble();
    return soma;
}

// A column's texts repeat row after row (dates, names, codes): a field keeps the form of
// its last one.
QString Montador::formatado(const Controle& c, const db::Valor& v)
{
    const QVariant& x = v.variant();
    if (v.isNull()) return {};
    // Days only: two equal moments may stand in different zones and print apart.
    if (x.typeId() == QMetaType::QDate) {
        UltimoTexto& u = ultimosTextos_[&c];
        if (u.data.typeId() != QMetaType::QDate || u.data != x || u.formato != c.formato)
            u = {QString(), c.formato, formatarValor(v, c.formato), x};
        return u.texto;
    }
    if (x.typeId() != QMetaType::QString) return formatarValor(v, c.formato);
    const QString& valor = *static_cast<const QString*>(x.constData());
    UltimoTexto& u = ultimosTextos_[&c];
    if (u.valor != valor || u.formato != c.formato || u.valor.isNull())
        u = {valor, c.formato, formatarValor(v, c.formato), QVariant()};
    return u.texto;
}

db::Valor Montador::valorDe(const Controle& c, int linha)
{
    ColunaDoControle& k = colunas_[&c];
    if (k.indice < 0 || k.nome != c.coluna) // an event may bind the control to another column
        k = {c.coluna, d_.indiceColuna(c.coluna)};
    return k.indice < 0 ? d_.valor(linha, c.coluna) : d_.valor(linha, k.indice);
}

const QString& Montador::momentoFormatado(const QString& formato)
{
    auto it = momentosFormatados_.find(formato);
    if (it == momentosFormatados_.end()) it = momentosFormatados_.insert(formato, formatarDataHora(momento_, formato));
    return *it;
}

LinhasMemo Montador::linhasMemo(const Controle& c, int linha, double largura)
{
    const QString texto =
        c.coluna.isEmpty() ? c.texto : formatarValor(linha >= 0 ? valorDe(c, linha) : db::Valor(), c.formato);
    // A memo that shrinks keeps its own lines, each in a type that fits.
    Fonte fonte = c.fonte;
    if (c.reduzir)
        for (const QString& l : QString(texto).replace(QLatin1Char('\r'), QString()).split(QLatin1Char('\n')))
            fonte = fonteQueCabe(l, fonte, largura);
    return {texto.isEmpty() ? QStringList() : quebrarLinhas(texto, fonte, largura), fonte};
}

BlocoMontado Montador::montar(Secao& s, int linha, int inicio, int fim, bool vazio)
{
    BlocoMontado m;
    m.altura = s.altura;
    if (medir_) {
        // Only a memo that grows makes a band taller than its design.
        for (const Controle& c : s.controles())
            if (c.visivel && c.cresce && c.tipo == TipoControle::Memo && !vazio) {
                const auto [linhas, fonte] = linhasMemo(c, linha, c.caixa.width());
                const double necessario = double(linhas.size()) * alturaLinha(fonte);
                if (necessario > c.caixa.height())
                    m.altura = std::max(m.altura, s.altura + (necessario - c.caixa.height()));
            }
        return m;
    }
    m.bloco.secao = s.nome;
    const double x0 = r_.margens.left();
    auto& itens = m.bloco.itens;
    itens.reserve(s.controles().size());
    auto valor = [&](const Controle& c) { return linha >= 0 ? valorDe(c, linha) : db::Valor(); };
    auto fundoEBorda = [&](const Controle& c, const QRectF& caixa) {
        if (c.fundo.isValid() && c.fundo.alpha() > 0) {
            Caixa f;
            f.retangulo = caixa;
            f.espessura = 0;
            f.preenchida = true;
            f.preenchimento = c.fundo;
            itens.emplace_back(f);
        }
        if (c.borda) {
            Caixa b;
            b.retangulo = caixa;
            b.espessura = c.espessura;
            b.cor = c.cor;
            itens.emplace_back(b);
        }
    };
    auto umaLinha = [&](const Controle& c, const QRectF& caixa, const QString& texto) {
        fundoEBorda(c, caixa);
        if (texto.isEmpty()) return;
        if (c.vertical)
            itens.emplace_back(textoVertical(texto, c, caixa));
        else
            itens.emplace_back(textoNaCaixa(larguras_, texto, c.fonte, c.cor, caixa, c.alinhamento, c.reduzir));
    };
    std::vector<size_t> acompanham;                // lines whose lower end follows the band's height
    std::vector<size_t> molduras;                  // boxes whose lower side follows it
    std::vector<std::pair<size_t, size_t>> descem; // the items of the controls that move down

    for (Controle& c : s.controles()) {
        if (!c.visivel) continue;
        if (vazio && c.tipo != TipoControle::Linha && c.tipo != TipoControle::Retangulo) continue;
        const QRectF caixa = c.caixa.translated(x0, 0);
        const size_t primeiroItem = itens.size();
        switch (c.tipo) {
        case TipoControle::Rotulo: umaLinha(c, caixa, c.texto); break;
        case TipoControle::Campo: umaLinha(c, caixa, formatado(c, valor(c))); break;
        case TipoControle::Soma: umaLinha(c, caixa, formatarNumero(somar(c.coluna, inicio, fim), c.formato)); break;
        case TipoControle::Especial:
            if (c.especial == Especial::Data) {
                umaLinha(c, caixa, momentoFormatado(c.formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : c.formato));
            } else if (c.especial == Especial::Hora) {
                umaLinha(c, caixa, momentoFormatado(c.formato.isEmpty() ? QStringLiteral("hh:nn") : c.formato));
            } else {
                fundoEBorda(c, caixa);
                Pendente p;
                p.especial = c.especial;
                p.modelo = c.texto;
                p.reduzir = c.reduzir;
                m.pendentes.emplace_back(itens.size(), p);
                itens.emplace_back(textoNaCaixa(larguras_, QString(), c.fonte, c.cor, caixa, c.alinhamento));
            }
            break;
        case TipoControle::Memo: {
            const auto [linhas, fonte] = linhasMemo(c, linha, caixa.width());
            const double lh = alturaLinha(fonte);
            QRectF area = caixa;
            const double necessario = double(linhas.size()) * lh;
            if (c.cresce && necessario > caixa.height()) {
                area.setHeight(necessario);
                m.altura = std::max(m.altura, s.altura + (necessario - caixa.height()));
            }
            fundoEBorda(c, area);
            for (qsizetype k = 0; k < linhas.size(); ++k) {
                const double topo = double(k) * lh;
                if (topo >= area.height() - kFolga && k > 0) break;
                if (!linhas[k].isEmpty())
                    itens.emplace_back(textoNaCaixa(larguras_, linhas[k], fonte, c.cor,
                                                    QRectF(area.left(), area.top() + topo, area.width(), lh),
                                                    c.alinhamento));
            }
            break;
        }
        case TipoControle::Linha: {
            Traco t;
            t.linha = QLineF(caixa.topLeft(), caixa.bottomRight());
            t.espessura = c.espessura;
            t.cor = c.cor;
            if (c.acompanhaAltura) acompanham.push_back(itens.size());
            itens.emplace_back(t);
            break;
        }
        case TipoControle::Retangulo: {
            Caixa b;
            b.retangulo = caixa;
            b.espessura = c.espessura;
            b.cor = c.cor;
            b.preenchida = c.preenchido;
            b.preenchimento = c.fundo.isValid() ? c.fundo : c.cor;
            if (c.acompanhaAltura) molduras.push_back(itens.size());
            itens.emplace_back(b);
            break;
        }
        case TipoControle::Imagem:
            if (!c.imagem.isNull()) itens.emplace_back(Figura{ajustarImagem(c.imagem, caixa, c.ajuste), c.imagem});
            break;
        case TipoControle::CodigoBarras: {
            const QString dados = c.coluna.isEmpty() ? c.texto : valor(c).toString();
            if (dados.isEmpty()) break;
            Barras b;
            b.codigo = codificarBarras(c.simbologia, dados);
            b.origem = caixa.topLeft();
            b.larguraModulo = caixa.width() / b.codigo.modulos;
            b.altura = caixa.height();
            b.cor = c.cor;
            itens.emplace_back(b);
            break;
        }
        }
        if (c.desce) descem.emplace_back(primeiroItem, itens.size());
    }
    const double cresceu = m.altura - s.altura;
    for (size_t i : molduras) {
        QRectF& r = std::get<Caixa>(itens[i]).retangulo;
        r.setBottom(r.bottom() + cresceu);
    }
    for (const auto& [de, ate] : descem)
        for (size_t i = de; i < ate; ++i) transladar(itens[i], cresceu);
    for (size_t i : acompanham) {
        QLineF& l = std::get<Traco>(itens[i]).linha;
        if (l.p2().y() >= l.p1().y())
            l.setP2(QPointF(l.p2().x(), l.p2().y() + m.altura - s.altura));
        else
            l.setP1(QPointF(l.p1().x(), l.p1().y() + m.altura - s.altura));
    }
    m.bloco.area = QRectF(x0, 0, papel_.largura - r_.margens.left() - r_.margens.right(), m.altura);
    return m;
}

void Montador::assentar(BlocoMontado&& b, double y)
{
    if (medir_) return;
    for (Primitiva& p : b.bloco.itens) transladar(p, y);
    b.bloco.area.translate(0, y);
    Pagina& pagina = pagina_;
    const size_t indiceBloco = pagina.blocos.size();
    for (auto& [item, p] : b.pendentes) {
        p.pagina = size_t(numero_ - 1);
        p.bloco = indiceBloco;
        p.item = item;
        pendentes_.push_back(p);
    }
    if (!receber_)
        b.bloco.itens.shrink_to_fit(); // the document keeps what the band printed, not the room for every control
    pagina.blocos.push_back(std::move(b.bloco));
}

void Montador::preencherPendentes()
{
    for (const Pendente& p : pendentes_) preencher(doc_.paginas[p.pagina], p, int(doc_.paginas.size()));
}

void Montador::preencher(Pagina& pagina, const Pendente& p, int paginas)
{
    const QString total = QString::number(paginas);
    {
        const QString numero = QString::number(p.pagina + 1);
        QString texto;
        switch (p.especial) {
        case Especial::NumeroPagina: texto = numero; break;
        case Especial::TotalPaginas: texto = total; break;
        case Especial::PaginaDeTotal: {
            for (qsizetype i = 0; i < p.modelo.size(); ++i) {
                const QChar ch = p.modelo.at(i);
                if (ch == QLatin1Char('%') && i + 1 < p.modelo.size()) {
                    const QChar prox = p.modelo.at(i + 1);
                    if (prox == QLatin1Char('p')) {
                        texto += numero;
                        ++i;
                        continue;
                    }
                    if (prox == QLatin1Char('P')) {
                        texto += total;
                        ++i;
                        continue;
                    }
                    if (prox == QLatin1Char('%')) {
                        texto += ch;
                        ++i;
                        continue;
                    }
                }
                texto += ch;
            }
            break;
        }
        default: break;
        }
        auto& item = pagina.blocos[p.bloco].itens[p.item];
        Texto& t = std::get<Texto>(item);
        t = textoNaCaixa(larguras_, texto, t.fonte, t.cor, t.caixa, t.alinhamento, p.reduzir);
    }
}

} // namespace

Documento Relatorio::gerar(const Dados& dados)
{
    Montador m(*this, dados);
    return m.executar();
}

Relatorio::Entrega Relatorio::gerarPorPagina(const Dados& dados, const std::function<void(const Pagina&)>& receber)
{
    Montador m(*this, dados);
    return m.executarPorPagina(receber);
}

Relatorio::Entrega Relatorio::gerarPaginas(const Dados& dados, int total, int primeira, int ultima,
                                           const std::function<void(const Pagina&)>& receber)
{
    Montador m(*this, dados);
    return m.executarFaixa(total, primeira, ultima, receber);
}

int Relatorio::contarPaginas(const Dados& dados)
{
    Montador m(*this, dados);
    return m.contar();
}

bool Relatorio::saiPorPagina() const { return saidaPorPagina && !temEventos(*this); }

} // namespace report

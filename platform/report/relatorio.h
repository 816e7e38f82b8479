#pragma once
// Banded reports declared in code: report header and footer, page headers and
// footers, group headers and footers that break on columns, and the detail
// band. Controls are bound to columns by name and formatted with the system's
// display patterns; labels are set by name at run time.
//
// A report is laid out (gerar) from rows in memory into a Documento, which then
// goes to the preview, a printer, a PDF or HTML (saidas.h). Build the rows,
// commit, lay out, and only then show the preview: nothing of the database is
// held open while the report is on screen. A long report may instead go out
// page by page (gerarPorPagina), no page kept once its output has it.
#include "platform/report/codigo_barras.h"
#include "platform/report/dados.h"
#include "platform/report/documento.h"
#include "platform/report/fonte.h"
#include "platform/report/unidades.h"

#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class Relatorio;
class Secao;

enum class TipoControle { Rotulo, Campo, Memo, Soma, Especial, Linha, Retangulo, Imagem, CodigoBarras };

// Values the page supplies.
enum class Especial {
    NumeroPagina,
    TotalPaginas,
    PaginaDeTotal, // the control's text with %p (page) and %P (pages): "Página %p de %P"
    Data,          // print date, formato "dd/MM/yyyy" unless given
    Hora           // print time, formato "hh:mm" unless given
};

// Pages a band prints on.
enum class Paginas { Todas, Primeira, ExcetoPrimeira };

enum class Ajuste { Esticar, Proporcional, TamanhoOriginal };

// One box of a band. Positions are twips from the band's top left; a line
// runs from the box's top left to its bottom right.
class Controle {
public:
    Controle(QString nome, TipoControle tipo, QRectF caixa, Fonte fonte)
        : nome(std::move(nome)), tipo(tipo), caixa(caixa), fonte(std::move(fonte))
    {}

    QString nome;
    TipoControle tipo;
    QRectF caixa;
    Fonte fonte;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool visivel = true;
    QString texto;   // caption; memo or barcode text without a column; PaginaDeTotal's template
    QString coluna;  // bound column (Campo, Memo, Soma, CodigoBarras)
    QString formato; // display pattern
    Especial especial = Especial::NumeroPagina;
    QColor cor = Qt::black;
    QColor fundo; // invalid: transparent
    bool borda = false;
    double espessura = 15;        // lines, boxes and borders
    bool preenchido = false;      // Retangulo filled with cor
    bool cresce = false;          // Memo: the band grows to show every line
    bool reduzir = false;         // the type shrinks until the text (each line of a memo) fits the width
    bool vertical = false;        // Rotulo: the text reads upwards, centred in the box
    bool acompanhaAltura = false; // Linha or Retangulo: its lower end follows a band that grew
    bool desce = false;           // below a memo that grows: moves down as far as the band grew
    QImage imagem;
    Ajuste ajuste = Ajuste::Proporcional;
    Simbologia simbologia = Simbologia::Code128C;

    Controle& comFonte(const Fonte& f)
    {
        fonte = f;
        return *this;
    }
    Controle& comTamanho(double pontos)
    {
        fonte.tamanho = pontos;
        return *this;
    }
    Controle& comNegrito(bool sim = true)
    {
        fonte.negrito = sim;
        return *this;
    }
    Controle& alinhado(Alinhamento a)
    {
        alinhamento = a;
        return *this;
    }
    Controle& comFormato(const QString& f)
    {
        formato = f;
        return *this;
    }
    Controle& crescendo(bool sim = true)
    {
        cresce = sim;
        return *this;
    }
    Controle& comBorda(bool sim = true)
    {
        borda = sim;
        return *this;
    }
    Controle& comEspessura(double twips)
    {
        espessura = twips;
        return *this;
    }
    Controle& comCor(const QColor& c)
    {
        cor = c;
        return *this;
    }
    Controle& reduzindo(bool sim = true)
    {
        reduzir = sim;
        return *this;
    }
    void mover(double dx, double dy) { caixa.translate(dx, dy); }
};

// What a band's events see. Setting imprimir to false skips this printing of
// the band; changes to the report's controls and bands last for what follows.
struct EventoSecao {
    Relatorio& relatorio;
    Secao& secao;
    int pagina;
    int linha; // -1 when no row stands behind the band
    const Dados& dados;
    bool imprimir = true;

    bool temLinha() const { return linha >= 0; }
    db::Valor valor(const QString& coluna) const { return dados.valor(linha, coluna); }
};
using AoImprimir = std::function<void(EventoSecao&)>;

class Secao {
public:
    Secao(Relatorio& dono, QString nome);

    QString nome;
    double altura = 0;
    bool visivel = true;
    Paginas paginas = Paginas::Todas;
    bool quebraAntes = false; // starts a new page unless the page is still empty
    // Pages the band prints on besides paginas (a page footer held back here
    // also leaves its room to the body).
    std::function<bool(int pagina)> naPagina;
    AoImprimir antesDeImprimir;
    AoImprimir depoisDeImprimir;

    Controle& rotulo(const QString& nome, const QRectF& caixa, const QString& texto);
    Controle& campo(const QString& nome, const QRectF& caixa, const QString& coluna, const QString& formato = {});
    // Word-wrapped text, from a column or from its texto.
    Controle& memo(const QString& nome, const QRectF& caixa, const QString& coluna = {});
    // Sum of a column over the band's group, or over the whole report elsewhere.
    Controle& soma(const QString& nome, const QRectF& caixa, const QString& coluna, const QString& formato = {});
    Controle& especial(const QString& nome, const QRectF& caixa, Especial qual, const QString& textoOuFormato = {});
    Controle& linha(const QString& nome, const QPointF& de, const QPointF& ate);
    Controle& retangulo(const QString& nome, const QRectF& caixa);
    Controle& imagem(const QString& nome, const QRectF& caixa, const QImage& imagem = {});
    // Data from a column, or from texto without one.
    Controle& codigoBarras(const QString& nome, const QRectF& caixa, Simbologia simbologia, const QString& coluna = {});

    // A framed cell: its frame (nome + "Moldura"), a small title at its top
    // (nome + "Titulo") and its value under the title (nome), a label whose
    // text shrinks to fit. Answers the value.
    Controle& celula(const QString& nome, const QRectF& caixa, const QString& titulo, const QString& valor = {},
                     double pontosTitulo = 6, double pontosValor = 9);

    Controle* procurar(const QString& nome);
    std::deque<Controle>& controles() { return controles_; }
    const std::deque<Controle>& controles() const { return controles_; }

private:
    Controle& acrescentar(const QString& nome, TipoControle tipo, const QRectF& caixa);

    Relatorio& dono_;
    std::deque<Controle> controles_;
};

class Grupo {
public:
    Grupo(Relatorio& dono, QString nome, QStringList colunas);

    QString nome;
    QStringList colunas; // the group breaks when any of them changes
    bool ativo = true;
    Secao& cabecalho() { return cabecalho_; }
    Secao& rodape() { return rodape_; }

private:
    Secao cabecalho_;
    Secao rodape_;
};

class Relatorio {
public:
    Relatorio();
    ~Relatorio();
    Relatorio(const Relatorio&) = delete;
    Relatorio& operator=(const Relatorio&) = delete;

    QString titulo; // the preview window's caption
    Papel papel = kPapelA4;
    Orientacao orientacao = Orientacao::Retrato;
    QMarginsF margens{1440, 1440, 1440, 1440};
    Fonte fontePadrao{QStringLiteral("Arial"), 8};
    // Fills each page's foot with empty detail rows (their lines and boxes only).
    bool completarPagina = false;
    // Print date and time; invalid: the report clock (definirRelogio).
    QDateTime momentoImpressao;
    // The outputs lay it out page by page (gerarPorPagina) rather than whole,
    // as long as no band has print events.
    bool saidaPorPagina = false;
    // Called as each page of a layout or a count begins, with its number: the caller shows how far
    // a long report has come.
    std::function<void(int pagina)> aoMontarPagina;

    Secao& cabecalhoRelatorio() { return *cabecalhoRelatorio_; }
    Secao& rodapeRelatorio() { return *rodapeRelatorio_; }
    Secao& detalhe() { return *detalhe_; }
    // The first page header (made on first use); more bands follow it in order.
    Secao& cabecalhoPagina();
    Secao& adicionarCabecalhoPagina(const QString& nome);
    // The first page footer; more bands follow it, all held at the page foot.
    Secao& rodapePagina();
    Secao& adicionarRodapePagina(const QString& nome);
    // Groups nest in the order they are added, the first outermost.
    Grupo& adicionarGrupo(const QString& nome, const QStringList& colunas);

    Grupo* grupo(const QString& nome);
    Secao* secao(const QString& nome);
    Controle* procurar(const QString& nome);
    // Throws ErroRelatorio when the report has no control of that name.
    Controle& controle(const QString& nome);
    void definirTexto(const QString& nome, const QString& texto);

    Papel papelDaPagina() const { return papel.comOrientacao(orientacao); }
    double larguraUtil() const { return papelDaPagina().largura - margens.left() - margens.right(); }

    // Lays the report out over the rows. Throws ErroRelatorio (a bound column
    // missing from the data, a barcode that cannot be encoded, ...).
    Documento gerar(const Dados& dados);

    // What gerarPorPagina did: the pages, and the most it held at one time.
    struct Entrega {
        int paginas = 0;
        int retidasNoMaximo = 0;
    };
    // Lays the report out as gerar does, but hands each page to receber as it
    // closes and keeps none of them: a first pass counts the pages (for "page
    // p of N"), the second lays them out. Print events would run twice and
    // could move the pages between the passes: a report with any throws
    // ErroRelatorio, as gerar's errors do.
    Entrega gerarPorPagina(const Dados& dados, const std::function<void(const Pagina&)>& receber);
    // Pages primeira to ultima (from 1) of gerarPorPagina's second pass, the report's
    // total pages given (contarPaginas): the pages before them are measured only and
    // the layout stops after them. Answers the last page reached.
    Entrega gerarPaginas(const Dados& dados, int total, int primeira, int ultima,
                         const std::function<void(const Pagina&)>& receber);
    // gerarPorPagina's first pass alone, with its checks and errors.
    int contarPaginas(const Dados& dados);
    // saidaPorPagina and no band with print events.
    bool saiPorPagina() const;

    const std::vector<std::unique_ptr<Secao>>& cabecalhosPagina() const { return cabecalhosPagina_; }
    const std::vector<std::unique_ptr<Secao>>& rodapesPagina() const { return rodapesPagina_; }
    const std::vector<std::unique_ptr<Grupo>>& grupos() const { return grupos_; }

private:
    std::vector<Secao*> todasSecoes();

    std::unique_ptr<Secao> cabecalhoRelatorio_;
    std::unique_ptr<Secao> rodapeRelatorio_;
    std::unique_ptr<Secao> detalhe_;
    std::vector<std::unique_ptr<Secao>> cabecalhosPagina_;
    std::vector<std::unique_ptr<Secao>> rodapesPagina_;
    std::vector<std::unique_ptr<Grupo>> grupos_;
};

// The clock of print dates and times; nullptr puts the system clock back.
void definirRelogio(std::function<QDateTime()> relogio);
QDateTime agoraDoRelatorio();

// Word-wraps a text into lines that fit in largura, keeping its line breaks.
QStringList quebrarLinhas(const QString& texto, const Fonte& fonte, double largura);

} // namespace report

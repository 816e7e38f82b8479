#pragma once
// The program's printer object: text placed by coordinates in twips from the
// top left of the printable area, line by line, page by page, as the printed
// invoices, orders, labels and bank slips are drawn.
#include "platform/report/codigo_barras.h"
#include "platform/report/dispositivo.h"
#include "platform/report/fonte.h"
#include "platform/report/unidades.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;

namespace report {

// Paper size code of a user-defined paper.
constexpr int kPapelPersonalizado = 256;

class Impressora {
public:
    // Without a device the job goes to the program's current printer.
    explicit Impressora(Dispositivo* dispositivo = nullptr);
    ~Impressora();
    Impressora(const Impressora&) = delete;
    Impressora& operator=(const Impressora&) = delete;

    // Where the next job goes (not owned); nullptr: the current printer.
    void definirDispositivo(Dispositivo* dispositivo);

    // Font of the following texts.
    void definirNomeFonte(const QString& nome) { fonte_.nome = nome; }
    void definirTamanhoFonte(double pontos) { fonte_.tamanho = pontos; }
    void definirNegrito(bool negrito) { fonte_.negrito = negrito; }
    void definirFonte(const Fonte& fonte) { fonte_ = fonte; }
    const Fonte& fonte() const { return fonte_; }

    // The position of the next text's top left, in twips.
    double CurrentX = 0;
    double CurrentY = 0;

    // Prints one line at the current position; the position then moves to the
    // start of the next line (x 0, y one line height down).
    void imprimir(const QString& texto);
    double larguraTexto(const QString& texto) const;
    double alturaTexto() const; // one line in the current font

    void linha(double x1, double y1, double x2, double y2, const QColor& cor = Qt::black,
               double espessura = 15);
    void retangulo(double x1, double y1, double x2, double y2, const QColor& cor = Qt::black,
                   bool preenchido = false);
    // A picture at its own size (taken at 96 per inch when it carries no resolution),
    // or scaled to largura x altura twips when they are given.
    void imagem(const QImage& imagem, double x, double y, double largura = 0, double altura = 0);
    // A barcode with its top left at (x, y): modules larguraModulo twips wide.
    void codigoBarras(Simbologia simbologia, const QString& dados, double x, double y,
                      double larguraModulo, double altura);

    // The page in progress ends; the next output starts a new one. Nothing
    // printed after a new page and before the end of the job makes no page.
    void novaPagina();
    // Ends the job and sends it on. A job that printed nothing sends nothing.
    void encerrarDocumento();
    int pagina() const { return pagina_; }
    bool emTrabalho() const { return estado_ != Estado::Parada; }

    // Paper of the following pages.
    void definirPapelA4();
    void definirPapelPersonalizado(double alturaTwips, double larguraTwips);
    void definirOrientacao(Orientacao orientacao);
    int codigoPapel() const { return codigoPapel_; }
    double largura() const { return papelEfetivo().largura; }
    double altura() const { return papelEfetivo().altura; }

private:
    enum class Estado { Parada,
                        Aberta,
                        Pendente };
    Papel papelEfetivo() const;
    Dispositivo& saida();
    void garantirPagina();
    void desenhar(const Primitiva& item);

    Dispositivo* dispositivo_ = nullptr;
    std::unique_ptr<Dispositivo> proprio_;
    std::unique_ptr<class QPrinter> impressoraDoTrabalho_;
    Fonte fonte_;
    Papel papel_ = kPapelA4;
    Orientacao orientacao_ = Orientacao::Retrato;
    int codigoPapel_ = 9; // A4
    Estado estado_ = Estado::Parada;
    int pagina_ = 0;
};

// The application-wide printer object.
Impressora& impressora();

// ---- installed printers ----

struct InfoImpressora {
    QString nome;
    QString driver;
    bool padrao = false;
};

// The workstation's printers in the platform's order.
QList<InfoImpressora> impressorasInstaladas();
// Tests stand in a list of their own; an empty function puts the platform's back.
void definirCatalogoImpressoras(std::function<QList<InfoImpressora>()> catalogo);

// The printer the program prints on: the workstation's default until changed
// for the rest of the run.
QString nomeImpressoraAtual();
// False (and nothing changes) when no installed printer has that name.
bool definirImpressoraAtual(const QString& nome);
// Fonts the printer offers, in its order.
QStringList fontesDaImpressora();

} // namespace report

#pragma once
#include "platform/report/documento.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPageLayout;
class QPdfWriter;

namespace report {

class Dados;
class Relatorio;

// Where a print job goes, page by page.
class Dispositivo {
public:
    virtual ~Dispositivo() = default;
    // Starts a page; the first one starts the job.
    virtual void iniciarPagina(const Papel& papel, bool origemAreaImprimivel) = 0;
    virtual void desenhar(const Primitiva& item) = 0;
    // Ends the job (sends it to the printer, closes the file).
    virtual void encerrar() = 0;
};

// Plays a whole document into a device, ending the job.
void enviarDocumento(const Documento& documento, Dispositivo& destino);
// Plays one page, starting it.
void enviarPagina(const Pagina& pagina, Dispositivo& destino);
// Lays the report out into the device, ending the job: page by page when the
// report goes out so (Relatorio::saiPorPagina), else whole. Answers the pages.
int enviarRelatorio(Relatorio& relatorio, const Dados& dados, Dispositivo& destino);

// One page drawn on white at a resolution (a preview's), the paper's size.
QImage imagemDaPagina(const Pagina& pagina, double pontosPorPolegada);

// The page layout that carries the paper, without margins.
QPageLayout layoutDoPapel(const Papel& papel);

// Draws on a printer or a PDF writer with QPainter. Barcode modules are
// snapped to whole device pixels so every narrow bar prints alike.
class DispositivoPintor : public Dispositivo {
public:
    explicit DispositivoPintor(QPagedPaintDevice& destino);
    // One page only, at the image's resolution.
    explicit DispositivoPintor(QImage& imagem);
    ~DispositivoPintor() override;

    void iniciarPagina(const Papel& papel, bool origemAreaImprimivel) override;
    void desenhar(const Primitiva& item) override;
    void encerrar() override;
    int paginas() const { return paginas_; }

protected:
    // Offset, in twips, of the printable area from the paper's corner.
    virtual QPointF inicioAreaImprimivel() const { return {}; }

private:
    void desenharBarras(const Barras& b);

    QPaintDevice& destino_;
    QPagedPaintDevice* paginado_ = nullptr;
    QPainter pintor_;
    int paginas_ = 0;
    double escalaX_ = 1, escalaY_ = 1;
    QPointF deslocamento_;
    Fonte fonte_; // the painter's, once temFonte_
    bool temFonte_ = false;
    double ascendente_ = 0;
};

namespace detalhe {
// Built before the painter base that draws on it.
struct EscritorPdf {
    EscritorPdf(const QString& caminho, const QString& titulo);
    ~EscritorPdf();
    std::unique_ptr<QPdfWriter> escritor;
};
} // namespace detalhe

// A PDF file (overwritten), complete when the job ends. Its device unit is the twip.
class DispositivoPdf : private detalhe::EscritorPdf, public DispositivoPintor {
public:
    explicit DispositivoPdf(const QString& caminho, const QString& titulo = {});
};

// Records every call so that tests can read what was printed.
class Gravador : public Dispositivo {
public:
    enum class Tipo { Pagina,
                      Desenho,
                      Fim };
    struct Chamada {
        Tipo tipo = Tipo::Desenho;
        int pagina = 0; // within its job, from 1
        Papel papel;    // Pagina
        Primitiva item; // Desenho
    };
    struct TextoImpresso {
        int pagina = 0;
        Texto texto;
    };

    void iniciarPagina(const Papel& papel, bool origemAreaImprimivel) override;
    void desenhar(const Primitiva& item) override;
    void encerrar() override;

    const std::vector<Chamada>& chamadas() const { return chamadas_; }
    // Texts in the order they were printed.
    std::vector<TextoImpresso> textos() const;
    int trabalhosEncerrados() const { return encerrados_; }
    int paginasDoTrabalhoAtual() const { return pagina_; }
    // The pages of the last job (ended or not), e.g. to write them to a PDF.
    const Documento& ultimoTrabalho() const { return trabalho_; }
    void limpar();

private:
    std::vector<Chamada> chamadas_;
    Documento trabalho_;
    int pagina_ = 0;
    int encerrados_ = 0;
    bool novoTrabalho_ = true;
};

} // namespace report

#pragma once
// The print preview: it draws only the page on screen, asking for it as the reader turns to it,
// so a report of thousands of pages opens at once and holds one page image.
#include <QDialog>
#include <QImage>
#include <QSizeF>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace ui {

class VisualizacaoPaginas : public QDialog {
    Q_OBJECT

public:
    using DesenhoPagina = std::function<QImage(int pagina, double pontosPorPolegada)>;
    // polegadas: the paper's size, for the fitting zooms; imprimir answers whether it printed.
    VisualizacaoPaginas(const QString& titulo, int paginas, QSizeF polegadas, DesenhoPagina desenho,
                        std::function<bool()> imprimir, QWidget* pai = nullptr);

    int paginaAtual() const { return atual_; } // from 0
    int paginas() const { return paginas_; }
    void irPara(int pagina);
    // The zoom's index in its list: 0 fits the width, 1 the whole page, then fixed percentages.
    void definirZoom(int indice);
    // The resolution the page is drawn at.
    double pontosPorPolegada() const;
    const QImage& imagem() const { return imagem_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void desenhar();
    void imprimirDaJanela();

    int paginas_ = 0;
    int atual_ = 0;
    QSizeF polegadas_;
    DesenhoPagina desenho_;
    std::function<bool()> imprimir_;
    QImage imagem_;
    double pontosDesenhados_ = 0;
    QPushButton* primeira_ = nullptr;
    QPushButton* anterior_ = nullptr;
    QPushButton* proxima_ = nullptr;
    QPushButton* ultima_ = nullptr;
    QSpinBox* numero_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QScrollArea* rolagem_ = nullptr;
    QLabel* folha_ = nullptr;
};

} // namespace ui

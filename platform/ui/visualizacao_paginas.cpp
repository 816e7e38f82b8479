#include "platform/ui/visualizacao_paginas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr int kZoomLargura = 0;
constexpr int kZoomPagina = 1;
const int kPercentuais[] = {50, 75, 100, 150, 200};
constexpr int kMargemFolha = 24; // pixels around the sheet

} // namespace

VisualizacaoPaginas::VisualizacaoPaginas(const QString& titulo, int paginas, QSizeF polegadas, DesenhoPagina desenho,
                                         std::function<bool()> imprimir, QWidget* pai)
    : QDialog(pai),
      paginas_(std::max(0, paginas)),
      polegadas_(polegadas),
      desenho_(std::move(desenho)),
      imprimir_(std::move(imprimir))
{
    setObjectName(QStringLiteral("VisualizacaoPaginas"));
    setWindowTitle(titulo);
    auto* barra = new QHBoxLayout;
    const auto botao = [&](const QString& texto, const QString& nome, const QKeySequence& tecla) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setAutoDefault(false);
        if (!tecla.isEmpty()) b->setShortcut(tecla);
        barra->addWidget(b);
        return b;
    };
    auto* imprimirBotao = botao(QStringLiteral("&Imprimir..."), QStringLiteral("cmdImprimir"), QKeySequence::Print);
    barra->addSpacing(12);
    primeira_ = botao(QStringLiteral("Primeira"), QStringLiteral("cmdPrimeira"), QKeySequence(Qt::CTRL | Qt::Key_Home));
    anterior_ = botao(QStringLiteral("Anterior"), QStringLiteral("cmdAnterior"), QKeySequence(Qt::Key_PageUp));
    numero_ = new QSpinBox(this);
    numero_->setObjectName(QStringLiteral("txtPagina"));
    numero_->setRange(paginas_ > 0 ? 1 : 0, std::max(1, paginas_));
    numero_->setKeyboardTracking(false);
    barra->addWidget(numero_);
    auto* total = new QLabel(QStringLiteral("de %1").arg(paginas_), this);
    total->setObjectName(QStringLiteral("lblTotalPaginas"));
    barra->addWidget(total);
    proxima_ = botao(QStringLiteral("Próxima"), QStringLiteral("cmdProxima"), QKeySequence(Qt::Key_PageDown));
    ultima_ = botao(QStringLiteral("Última"), QStringLiteral("cmdUltima"), QKeySequence(Qt::CTRL | Qt::Key_End));
    barra->addSpacing(12);
    zoom_ = new QComboBox(this);
    zoom_->setObjectName(QStringLiteral("cboZoom"));
    zoom_->addItems({QStringLiteral("Ajustar à largura"), QStringLiteral("Página inteira")});
    for (int p : kPercentuais) zoom_->addItem(QStringLiteral("%1%").arg(p));
    barra->addWidget(zoom_);
    barra->addStretch();
    auto* fechar = botao(QStringLiteral("&Fechar"), QStringLiteral("cmdFechar"), QKeySequence());

    folha_ = new QLabel;
    folha_->setObjectName(QStringLiteral("lblFolha"));
    folha_->setAlignment(Qt::AlignCenter);
    rolagem_ = new QScrollArea(this);
    rolagem_->setWidget(folha_);
    rolagem_->setWidgetResizable(true);
    rolagem_->setAlignment(Qt::AlignCenter);
    rolagem_->setBackgroundRole(QPalette::Dark);

    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(barra);
    coluna->addWidget(rolagem_, 1);
    resize(1000, 680);

    connect(imprimirBotao, &QPushButton::clicked, this, &VisualizacaoPaginas::imprimirDaJanela);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(primeira_, &QPushButton::clicked, this, [this] { irPara(0); });
    connect(anterior_, &QPushButton::clicked, this, [this] { irPara(atual_ - 1); });
    connect(proxima_, &QPushButton::clicked, this, [this] { irPara(atual_ + 1); });
    connect(ultima_, &QPushButton::clicked, this, [this] { irPara(paginas_ - 1); });
    connect(numero_, &QSpinBox::valueChanged, this, [this](int n) { irPara(n - 1); });
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { desenhar(); });
    irPara(0);
}

void VisualizacaoPaginas::irPara(int pagina)
{
    if (paginas_ == 0) return;
    pagina = std::clamp(pagina, 0, paginas_ - 1);
    const bool mudou = pagina != atual_ || imagem_.isNull();
    atual_ = pagina;
    {
        const QSignalBlocker bloqueio(numero_);
        numero_->setValue(pagina + 1);
    }
    primeira_->setEnabled(pagina > 0);
    anterior_->setEnabled(pagina > 0);
    proxima_->setEnabled(pagina < paginas_ - 1);
    ultima_->setEnabled(pagina < paginas_ - 1);
    if (mudou) {
        pontosDesenhados_ = 0;
        desenhar();
        rolagem_->verticalScrollBar()->setValue(0);
    }
}

void VisualizacaoPaginas::definirZoom(int indice) { zoom_->setCurrentIndex(indice); }

double VisualizacaoPaginas::pontosPorPolegada() const
{
    const int indice = zoom_->currentIndex();
    const double tela = logicalDpiX() > 0 ? logicalDpiX() : 96;
    if (indice >= 2) return tela * kPercentuais[indice - 2] / 100.0;
    if (polegadas_.width() <= 0 || polegadas_.height() <= 0) return tela;
    const QSize area = rolagem_->viewport()->size() - QSize(2 * kMargemFolha, 2 * kMargemFolha);
    const double largura = std::max(1, area.width()) / polegadas_.width();
    if (indice == kZoomLargura) return std::max(12.0, largura);
    return std::max(12.0, std::min(largura, std::max(1, area.height()) / polegadas_.height()));
}

void VisualizacaoPaginas::desenhar()
{
    if (paginas_ == 0 || !desenho_) return;
    // Fitting zooms follow the window in whole dots, so a resize by a pixel does not redraw.
    const double pontos = std::round(pontosPorPolegada());
    if (pontos == pontosDesenhados_ && !imagem_.isNull()) return;
    pontosDesenhados_ = pontos;
    imagem_ = desenho_(atual_, pontos);
    folha_->setPixmap(QPixmap::fromImage(imagem_));
}

void VisualizacaoPaginas::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (zoom_->currentIndex() == kZoomLargura || zoom_->currentIndex() == kZoomPagina) desenhar();
}

void VisualizacaoPaginas::imprimirDaJanela()
{
    if (imprimir_ && imprimir_()) accept();
}

} // namespace ui

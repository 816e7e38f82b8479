// The print preview draws only the page on screen, asking for it when the reader turns to it.
#include "platform/ui/teste/tela.h"
#include "platform/ui/visualizacao_paginas.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <vector>

using ui::VisualizacaoPaginas;
using ui::teste::TesteTela;

namespace {

// A4 standing, in inches.
const QSizeF kA4(8.27, 11.69);

class Visualizacao : public TesteTela {
protected:
    std::unique_ptr<VisualizacaoPaginas> abrir(
        int paginas, std::function<bool()> imprimir = [] { return false; })
    {
        auto v = std::make_unique<VisualizacaoPaginas>(
            QStringLiteral("Relatório de Fluxo de Caixa"), paginas, kA4,
            [this](int pagina, double pontos) {
                pedidas.push_back(pagina);
                QImage imagem(qRound(kA4.width() * pontos), qRound(kA4.height() * pontos), QImage::Format_RGB32);
                imagem.fill(Qt::white);
                return imagem;
            },
            std::move(imprimir));
        v->resize(1200, 700);
        ui::teste::mostrar(v.get());
        return v;
    }
    template <typename T>
    static T* controle(QWidget* janela, const char* nome)
    {
        T* c = janela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // The distinct pages asked for since the last call.
    std::vector<int> novas()
    {
        std::vector<int> v;
        for (int p : pedidas)
            if (v.empty() || v.back() != p) v.push_back(p);
        pedidas.clear();
        return v;
    }
    std::vector<int> pedidas;
};

TEST_F(Visualizacao, AbreNaPrimeiraPaginaEPedeSoAsQueMostra)
{
    auto v = abrir(9982);
    EXPECT_EQ(novas(), std::vector<int>{0});
    EXPECT_EQ(controle<QLabel>(v.get(), "lblTotalPaginas")->text(), QStringLiteral("de 9982"));
    auto* numero = controle<QSpinBox>(v.get(), "txtPagina");
    EXPECT_EQ(numero->value(), 1);
    EXPECT_FALSE(controle<QPushButton>(v.get(), "cmdAnterior")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>(v.get(), "cmdPrimeira")->isEnabled());

    struct Passo {
        const char* botao;
        int pagina;
    } passos[] = {{"cmdProxima", 1}, {"cmdProxima", 2}, {"cmdUltima", 9981}, {"cmdAnterior", 9980}, {"cmdPrimeira", 0}};
    for (const Passo& p : passos) {
        ASSERT_TRUE(ui::teste::clicar(controle<QPushButton>(v.get(), p.botao))) << p.botao;
        EXPECT_EQ(novas(), std::vector<int>{p.pagina}) << p.botao;
        EXPECT_EQ(v->paginaAtual(), p.pagina);
        EXPECT_EQ(numero->value(), p.pagina + 1);
    }
    // A number typed and confirmed; one past the end stops at the last page.
    ui::teste::substituirTexto(numero, QStringLiteral("250"));
    ui::teste::teclar(numero, Qt::Key_Return);
    EXPECT_EQ(novas(), std::vector<int>{249});
    v->irPara(20000);
    EXPECT_EQ(novas(), std::vector<int>{9981});
    EXPECT_FALSE(controle<QPushButton>(v.get(), "cmdProxima")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>(v.get(), "cmdUltima")->isEnabled());
    // The page already shown is not asked for again.
    v->irPara(9981);
    EXPECT_TRUE(novas().empty());
}

TEST_F(Visualizacao, OZoomRedesenhaAPaginaAtualNoTamanhoEscolhido)
{
    auto v = abrir(12);
    v->irPara(4);
    novas();
    auto* zoom = controle<QComboBox>(v.get(), "cboZoom");
    auto* rolagem = v->findChild<QScrollArea*>();
    ASSERT_NE(rolagem, nullptr);
    // Fitting the width: the sheet is as wide as the view, within its margins.
    EXPECT_EQ(zoom->currentIndex(), 0);
    EXPECT_LE(v->imagem().width(), rolagem->viewport()->width());
    EXPECT_GT(v->imagem().width(), rolagem->viewport()->width() / 2);
    v->definirZoom(1); // the whole page in view
    EXPECT_LE(v->imagem().height(), rolagem->viewport()->height());
    v->definirZoom(zoom->findText(QStringLiteral("100%")));
    EXPECT_DOUBLE_EQ(v->pontosPorPolegada(), v->logicalDpiX());
    EXPECT_EQ(v->imagem().width(), qRound(kA4.width() * v->logicalDpiX()));
    v->definirZoom(zoom->findText(QStringLiteral("200%")));
    EXPECT_EQ(v->imagem().width(), qRound(kA4.width() * 2 * v->logicalDpiX()));
    EXPECT_EQ(novas(), std::vector<int>{4});
    // A fixed zoom stays when the page turns and the window changes size.
    v->irPara(5);
    v->resize(900, 600);
    ui::teste::processarEventos();
    EXPECT_EQ(v->imagem().width(), qRound(kA4.width() * 2 * v->logicalDpiX()));
    EXPECT_EQ(novas(), std::vector<int>{5});
}

TEST_F(Visualizacao, ImprimirFechaSoQuandoImprimiu)
{
    int chamadas = 0;
    bool imprime = false;
    auto v = abrir(3, [&] {
        ++chamadas;
        return imprime;
    });
    auto* imprimir = controle<QPushButton>(v.get(), "cmdImprimir");
    ASSERT_TRUE(ui::teste::clicar(imprimir)); // the printer choice cancelled
    EXPECT_EQ(chamadas, 1);
    EXPECT_TRUE(v->isVisible());
    imprime = true;
    ASSERT_TRUE(ui::teste::clicar(imprimir));
    EXPECT_EQ(chamadas, 2);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->result(), QDialog::Accepted);
}

} // namespace

#include "platform/report/dispositivo.h"
#include "platform/report/erro.h"
#include "platform/report/impressao/impressao.h"
#include "platform/report/impressao/impressora.h"
#include "platform/report/saidas.h"
#include "platform/report/tests/apoio.h"
#include "platform/report/tests/saidas_amostra.h"
#include "platform/ui/progresso.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "platform/ui/teste/roteiro.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace report;
using report::teste::SaidasTest;

namespace {

TEST_F(SaidasTest, VisualizacaoPassaPeloSeamComAsPaginasDoRelatorio)
{
    EXIGIR_FERRAMENTA("pdftotext");
    EXIGIR_FERRAMENTA("pdfinfo");
    const QString pdf = pasta.filePath(QStringLiteral("previa.pdf"));
    const Documento d = r.gerar(dados);
    {
        ui::teste::Roteiro roteiro;
        roteiro.esperarVisualizacao(false, pdf).comTitulo(QStringLiteral("Relatório de Ocorrências"));
        EXPECT_FALSE(visualizar(d));
    }
    const QString texto = teste::textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Maria Antônia")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
    // The pages keep their landscape paper: A4 turned, 842 x 595 points.
    EXPECT_EQ(teste::tamanhosDasPaginasDoPdf(pdf), QList<QSize>{QSize(842, 595)});
}

TEST_F(SaidasTest, PaginaAPaginaAVisualizacaoEOPdfSaemComoODocumentoInteiro)
{
    EXIGIR_FERRAMENTA("pdftotext");
    EXIGIR_FERRAMENTA("pdfinfo");
    for (int i = 1; i <= 150; ++i)
        dados.acrescentar({QStringLiteral("Cliente de Goiânia %1").arg(i), QStringLiteral("2024-03-07"), i + 0.25});
    const auto previa = [&](const QString& nome) {
        const QString pdf = pasta.filePath(nome);
        ui::teste::Roteiro roteiro;
        roteiro.esperarVisualizacao(true, pdf).comTitulo(QStringLiteral("Relatório de Ocorrências"));
        EXPECT_TRUE(visualizar(r, dados));
        EXPECT_EQ(roteiro.pendentes(), 0);
        return pdf;
    };
    const QString inteiro = previa(QStringLiteral("inteiro.pdf"));
    r.saidaPorPagina = true;
    const QString porPagina = previa(QStringLiteral("por_pagina.pdf"));
    const int paginas = r.gerar(dados).quantidadePaginas();
    ASSERT_GE(paginas, 3);
    EXPECT_EQ(teste::tamanhosDasPaginasDoPdf(porPagina), QList<QSize>(paginas, QSize(842, 595)));
    const QString texto = teste::textoDoPdf(porPagina);
    EXPECT_EQ(texto, teste::textoDoPdf(inteiro));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente de Goiânia 150")));
    const QString salvo = pasta.filePath(QStringLiteral("salvo.pdf"));
    salvarPdf(r, dados, salvo);
    EXPECT_EQ(teste::textoDoPdf(salvo), texto);

    // A layout error comes before the preview opens.
    r.detalhe().campo(QStringLiteral("txtFalta"), {9500, 0, 1000, 250}, QStringLiteral("Inexistente"));
    ui::teste::Roteiro roteiro;
    EXPECT_THROW(visualizar(r, dados), ErroRelatorio);
    EXPECT_EQ(roteiro.avisos().size(), 0);
}

// The footer while the pages are counted, on a clock that moves a quarter second per read: each
// page shows as the count reaches it, and the footer's text comes back before the preview opens.
// On a clock that stands still (a short report) the footer is never touched.
TEST_F(SaidasTest, AContagemDasPaginasApareceNoRodape)
{
    for (int i = 1; i <= 400; ++i)
        dados.acrescentar({QStringLiteral("Cliente de Goiânia %1").arg(i), QStringLiteral("2024-03-07"), i + 0.25});
    r.saidaPorPagina = true;
    const int total = r.contarPaginas(dados);
    ASSERT_GE(total, 8);
    for (const qint64 passoMs : {250, 0}) {
        SCOPED_TRACE(passoMs);
        qint64 agora = 0;
        ui::definirRelogioProgresso([&] { return agora += passoMs; });
        ui::teste::JanelaPrincipalTeste janela;
        janela.rodape = QStringLiteral("Pronto");
        ui::definirServicos(&janela);
        QStringList vistos;
        ui::teste::Roteiro roteiro;
        roteiro.esperarVisualizacao(false).vendoPaginas(
            [&](int, const std::function<QImage(int, double)>&) { vistos << janela.rodape; });
        EXPECT_FALSE(visualizar(r, dados));
        ui::definirServicos(nullptr);
        ui::definirRelogioProgresso({});
        EXPECT_EQ(vistos, QStringList{QStringLiteral("Pronto")});
        EXPECT_EQ(janela.rodape, QStringLiteral("Pronto"));
        // Each page of the count, then the footer given back.
        EXPECT_EQ(janela.vezesRodape, passoMs > 0 ? total + 1 : 0);
    }
}

// The main window's double that keeps every text its footer showed.
struct JanelaQueGuardaORodape : ui::teste::JanelaPrincipalTeste {
    void definirTextoRodape(const QString& texto) override
    {
        JanelaPrincipalTeste::definirTextoRodape(texto);
        textos << texto;
    }
    QStringList textos;
};

// Printing from the preview (here into a PDF) lays a report that goes out page by page out
// again: its count and its pages show in the footer as the preview's count does, and the footer's
// text comes back after. A report laid out whole shows its count once, before the preview opens.
TEST_F(SaidasTest, AImpressaoDaVisualizacaoContaAsPaginasNoRodape)
{
    for (int i = 1; i <= 400; ++i)
        dados.acrescentar({QStringLiteral("Cliente de Goiânia %1").arg(i), QStringLiteral("2024-03-07"), i + 0.25});
    const int total = r.gerar(dados).quantidadePaginas();
    ASSERT_GE(total, 8);
    const auto pagina = [](int n) { return QStringLiteral("Montando a página %1. Aguarde...").arg(n); };
    for (const bool porPagina : {true, false}) {
        SCOPED_TRACE(porPagina ? "por página" : "inteiro");
        r.saidaPorPagina = porPagina;
        qint64 agora = 0;
        ui::definirRelogioProgresso([&] { return agora += 250; });
        JanelaQueGuardaORodape janela;
        janela.rodape = QStringLiteral("Pronto");
        ui::definirServicos(&janela);
        QStringList antesDaImpressao;
        {
            ui::teste::Roteiro roteiro;
            using Paginas = std::function<QImage(int, double)>;
            const auto olhar = [&](int, const Paginas&) { antesDaImpressao = janela.textos; };
            roteiro.esperarVisualizacao(true, pasta.filePath(QStringLiteral("impresso.pdf"))).vendoPaginas(olhar);
            EXPECT_TRUE(visualizar(r, dados));
        }
        ui::definirServicos(nullptr);
        ui::definirRelogioProgresso({});
        // The preview's count: each page, then the footer given back.
        ASSERT_EQ(antesDaImpressao.size(), total + 1);
        EXPECT_EQ(antesDaImpressao.at(total - 1), pagina(total));
        EXPECT_EQ(antesDaImpressao.last(), QStringLiteral("Pronto"));
        const QStringList naImpressao = janela.textos.mid(antesDaImpressao.size());
        if (!porPagina) {
            EXPECT_TRUE(naImpressao.isEmpty()) << naImpressao.join(QLatin1Char('|')).toStdString();
            continue;
        }
        // Counted, then laid out into the printer.
        ASSERT_EQ(naImpressao.size(), 2 * total + 1) << naImpressao.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(naImpressao.first(), pagina(1));
        EXPECT_EQ(naImpressao.at(total - 1), pagina(total));
        EXPECT_EQ(naImpressao.at(2 * total - 1), pagina(total));
        EXPECT_EQ(naImpressao.last(), QStringLiteral("Pronto"));
        EXPECT_EQ(janela.rodape, QStringLiteral("Pronto"));
    }
}

TEST_F(SaidasTest, AVisualizacaoDesenhaSoAsPaginasQueMostra)
{
    for (int i = 1; i <= 400; ++i)
        dados.acrescentar({QStringLiteral("Cliente de Goiânia %1").arg(i), QStringLiteral("2024-03-07"), i + 0.25});
    const Documento inteiro = r.gerar(dados);
    const int total = inteiro.quantidadePaginas();
    ASSERT_GE(total, 8);
    const auto esperada = [&](int i, double pontos) { return imagemDaPagina(inteiro.paginas[size_t(i)], pontos); };
    for (const bool porPagina : {false, true}) {
        r.saidaPorPagina = porPagina;
        ui::teste::Roteiro roteiro;
        int vistas = 0;
        roteiro.esperarVisualizacao(false).vendoPaginas([&](int n, const std::function<QImage(int, double)>& pagina) {
            EXPECT_EQ(n, total);
            for (int i : {0, total - 1, total / 2, 1}) {
                const QImage vista = pagina(i, 72);
                // A4 turned: 842 x 595 points.
                EXPECT_EQ(vista.size(), QSize(842, 595));
                EXPECT_TRUE(vista == esperada(i, 72)) << "página " << i + 1 << (porPagina ? " por página" : "");
                ++vistas;
            }
            EXPECT_TRUE(pagina(0, 150) == esperada(0, 150));
        });
        EXPECT_FALSE(visualizar(r, dados));
        EXPECT_EQ(roteiro.pendentes(), 0);
        EXPECT_EQ(vistas, 4);
    }
    // A page the report does not have: the preview goes on, the error comes out once it is closed.
    ui::teste::Roteiro roteiro;
    roteiro.esperarVisualizacao(false).vendoPaginas(
        [&](int n, const std::function<QImage(int, double)>& pagina) { EXPECT_TRUE(pagina(n, 72).isNull()); });
    EXPECT_THROW(visualizar(r, dados), ErroRelatorio);
}

TEST_F(SaidasTest, ImprimirSemImpressoraOuCanceladoNaoImprime)
{
    definirCatalogoImpressoras([] { return QList<InfoImpressora>(); });
    const Documento d = r.gerar(dados);
    EXPECT_THROW(imprimir(d), ErroRelatorio);
    {
        ui::teste::Roteiro roteiro;
        roteiro.esperarImpressora(false);
        EXPECT_FALSE(imprimir(d, true));
    }
    definirCatalogoImpressoras({});
}

} // namespace

#include "platform/report/erro.h"
#include "platform/report/impressao/impressao.h"
#include "platform/report/impressao/impressora.h"
#include "platform/report/tests/apoio.h"
#include "platform/report/tests/saidas_amostra.h"
#include "platform/ui/teste/roteiro.h"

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

// The stock and management report screens: their defaults, a print run caught in a PDF for each,
// and the inventory's spreadsheet read back.
#include "reports/telas/tests/apoio_estoque.h"

#include "platform/planilha/leitor_xlsx.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "reports/telas/frmReACV.h"
#include "reports/telas/frmRelCP.h"
#include "reports/telas/frmRelIC.h"
#include "reports/telas/frmRelML.h"
#include "reports/telas/frmRelPr.h"
#include "reports/telas/frmRelProAnual.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

using relatorios::teste::TesteEstoque;

// Drives the stock and management report screens as a user would: each test opens a form, checks
// what it shows on arrival, fills the filters and presses its buttons. The fixture joins the two
// steps shared by the printing tests: imprimir clicks and returns the PDF's text, and contem looks
// for titles and figures in that text. Dialogs and print previews are answered by a script, so an
// expectation has to be queued before the click that triggers it. Two of the tests also count the
// rows of the report's work table, which has to be empty once the run ends.
class TelasEstoque : public TesteEstoque {
protected:
    // Prints through the screen's button and answers the PDF's text.
    QString imprimir(QPushButton* botao, const char* nome)
    {
        // The expected print is queued before the click, because the click runs the whole print
        // and the script must already know which file to produce.
        const QString caminho = esperarImpressao(QString::fromLatin1(nome));
        EXPECT_TRUE(ui::teste::clicar(botao));
        // Zero pending means the screen really reached the print; otherwise the text read below
        // would not come from this run.
        EXPECT_EQ(roteiro().pendentes(), 0);
        return textoPdf(caminho);
    }
    void contem(const QString& texto, const QStringList& partes)
    {
        // A failure shows the missing piece followed by the whole extracted text, so a changed
        // label can be told from a changed figure without opening the PDF.
        for (const QString& p : partes)
            EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
    }
};

TEST_F(TelasEstoque, InventarioComCustoMedioImprime)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmRelIC>();
    ui::teste::mostrar(&f);
    // March has 31 days and February 2024 has 29, so going back one month from 31/03/2024 stops at
    // the 29th.
    EXPECT_EQ(f.txtDataInicial->texto(), QStringLiteral("29/02/2024")); // a month before 31/03/2024
    EXPECT_EQ(f.txtDataFinal->texto(), QStringLiteral("30/03/2024"));
    EXPECT_FALSE(f.cmbGrupo->isEnabled());
    // Both defaults are replaced, so the figures below rest on a fixed period: entries from
    // 01/01/2024 and stock at 31/03/2024.
    f.txtDataInicial->definirTexto(QStringLiteral("01/01/2024"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2024"));
    const QString texto = imprimir(f.btnImprimir, "custo_medio.pdf");
    contem(texto, {"Inventário com Custo Médio - ", "Filtro: Todos os grupos.",
                   "Data Base: Entrada de Itens: 01/01/2024", "Estoque: 31/03/2024", "Custo Últ. Compra",
                   "Resumo do Inventário", "Parafuso Sextavado", "64,50", "91,67", "396,17", "329,00", "114,00"});
    // The report's rows pass through RelatorioCustoMedio; a count of zero shows that the run
    // removed them after printing.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioCustoMedio"), 0);
}

TEST_F(TelasEstoque, InventarioImprimeEExportaAsMesmasLinhas)
{
    auto& f = ui::formulario<frmRelPr>();
    ui::teste::mostrar(&f);
    EXPECT_TRUE(f.optPvenda->isChecked());
    // The value's start date stays disabled while the sale price is the chosen valuation; another
    // test shows the average option enabling it.
    EXPECT_FALSE(f.txtDataValorInicial->isEnabled());
    EXPECT_EQ(f.txtDataFinal->texto(), QStringLiteral("31/03/2024"));
    EXPECT_FALSE(f.cmbCliente->isEnabled());
    // Valuing by last purchase and choosing the reference option come before both outputs, so the
    // PDF and the spreadsheet are made from the same choices.
    ASSERT_TRUE(ui::teste::clicar(f.optUvCompra));
    ASSERT_TRUE(ui::teste::clicar(f.optReferencia));
    // Only the PDF half depends on pdftotext. A plain condition lets the spreadsheet half run on a
    // machine that lacks it.
    if (temPdftotext()) {
        const QString texto = imprimir(f.btnImprimir, "inventario.pdf");
        contem(texto, {"RELATÓRIO DE INVENTARIO DE ITENS DE ESTOQUE", "Situação existente em 31 de março de 2024",
                       "Apuração: Último Valor de Entrada", "Valor Total do Inventario R$", "Quantidade Total Apurada",
                       "73181500", "222,30", "766,30", "279,00"});
    }
    const QString arquivo = pdf(QStringLiteral("estoque.xlsx"));
    // The export asks for confirmation first and for the file name second. Both answers are queued
    // before the click, in the order the screen asks for them.
    roteiro()
        .esperarMensagem(QStringLiteral("Confirma a exportação ?"), ui::Resposta::Sim)
        .comIcone(ui::Icone::Pergunta)
        .comBotoes(ui::Botoes::SimNao);
    roteiro().esperarArquivoSalvar(arquivo);
    ASSERT_TRUE(ui::teste::clicar(f.btnExportar));
    EXPECT_EQ(roteiro().pendentes(), 0);
    QString erro;
    const auto folha = planilha::lerFolhaXlsx(arquivo, QStringLiteral("Sheet1"), erro);
    // A failed read stops the test here, since each check below dereferences folha; erro carries
    // the reader's explanation.
    ASSERT_TRUE(folha) << erro.toStdString();
    // Cells are addressed by row and then column, counted from 1: the title is in row 1, the
    // balance date in row 4, the headings in row 6 and the products from row 7.
    EXPECT_EQ(folha->celula(1, 1), QStringLiteral("RELATÓRIO DE INVENTARIO DE ITENS DE ESTOQUE"));
    EXPECT_EQ(folha->celula(4, 1), QStringLiteral("SALDO EXISTENTE EM 31/03/2024"));
    EXPECT_EQ(folha->celula(6, 2), QStringLiteral("DESCRIÇÃO"));
    EXPECT_EQ(folha->celula(7, 1), QStringLiteral("P-001"));
    EXPECT_EQ(folha->celula(7, 2), QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_EQ(folha->celula(7, 4), QStringLiteral("PÇ"));
    EXPECT_EQ(folha->celula(7, 5), QStringLiteral("1.9"));
    // The spreadsheet value reads back as 222.3, with a point and no padding, while the PDF shows
    // the same amount as 222,30.
    EXPECT_EQ(folha->celula(7, 7), QStringLiteral("222.3"));
    EXPECT_EQ(folha->celula(9, 2), QStringLiteral("TINTA ACRÍLICA BRANCA"));
    // Products fill rows 7 to 9, so a last row of 9 proves that there are three of them and that
    // nothing is written below.
    EXPECT_EQ(folha->ultimaLinha(), 9);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioProduto"), 0);
}

TEST_F(TelasEstoque, InventarioRecusaFaixaIncompletaEMediaSemData)
{
    auto& f = ui::formulario<frmRelPr>();
    ui::teste::mostrar(&f);
    // Only the end of the reference range is filled. The check refuses the half-open range and
    // names the field that is empty.
    f.txtReferenciaFinal->setText(QStringLiteral("P-002"));
    EXPECT_FALSE(f.mfConsistirFiltros());
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo \"Inicial\" precisa ser informado."));
    // The range is emptied again so that its message cannot hide the date check that follows; with
    // both ends blank the range passes.
    f.txtReferenciaFinal->clear();
    // Choosing the average valuation enables the start date and also makes it required.
    ASSERT_TRUE(ui::teste::clicar(f.optvMediio));
    EXPECT_TRUE(f.txtDataValorInicial->isEnabled());
    EXPECT_FALSE(f.mfConsistirFiltros());
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo \"Data Inicial\" precisa ser informado."));
    // One day after the default balance date of 31/03/2024, the smallest step that breaks the rule
    // that the start may not come later.
    f.txtDataValorInicial->definirTexto(QStringLiteral("01/04/2024"));
    EXPECT_FALSE(f.mfConsistirFiltros());
    EXPECT_EQ(janela.rodape,
              QStringLiteral(" O campo \"Data Inicial\" deve ser menor ou igual ao campo \"Saldo existente em\"."));
}

TEST_F(TelasEstoque, MargemDeLucroImprime)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmRelML>();
    ui::teste::mostrar(&f);
    // An empty masked date reads as its mask, not as an empty string.
    EXPECT_EQ(f.txtDataInicial->texto(), QStringLiteral("__/__/____"));
    f.txtDataInicial->definirTexto(QStringLiteral("15/01/2024"));
    f.txtDataFinal->definirTexto(QStringLiteral("31/03/2024"));
    f.chkControlarEstoque->setChecked(true);
    contem(imprimir(f.btnImprimir, "margem.pdf"),
           {"Relatório de Margem de Lucro por Itens de Estoque - ", "Filtro: Período entre: 15/01/2024 e 31/03/2024",
            "Venda Unitária Média", "Ganho/Perda", "4,22", "49,05", "90,71", "33,86"});
}

TEST_F(TelasEstoque, SaidasAnuaisImprimeEmPaisagem)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmRelProAnual>();
    ui::teste::mostrar(&f);
    EXPECT_EQ(f.txtAno->text(), QStringLiteral("2024"));
    EXPECT_TRUE(f.chkControlarEstoque->isChecked());
    // A two-digit year is completed when the field loses focus, hence the Tab key: 24 becomes
    // 2024. Setting the text alone would not show this.
    f.txtAno->setText(QStringLiteral("24"));
    ui::teste::teclar(f.txtAno, Qt::Key_Tab);
    EXPECT_EQ(f.txtAno->text(), QStringLiteral("2024"));
    contem(imprimir(f.btnImprimir, "saidas.pdf"),
           {"RELATÓRIO DE SAIDAS DE ITENS DE ESTOQUE DO ANO DE 2024", "Considera Outras Saídas: NÃO", "Março",
            "Curva ABC", "Totais Mensais", "77,29", "207,00"});
}

TEST_F(TelasEstoque, AnaliseTrimestralConfereOMesEImprime)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmReACV>();
    ui::teste::mostrar(&f);
    EXPECT_FALSE(f.chkIPI->isEnabled());
    // The same check is called three times in effect: with an empty month, with month 13, and then
    // through the print button with a valid one.
    EXPECT_FALSE(f.mfConsistirFiltros());
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo Mês Inicial deve ser preenchido."));
    f.txtMesInicial->definirTexto(QStringLiteral("13/2023"));
    EXPECT_FALSE(f.mfConsistirFiltros());
    EXPECT_EQ(janela.rodape, QStringLiteral(" O campo Mês Inicial esta invalido."));
    f.txtMesInicial->definirTexto(QStringLiteral("12/2023"));
    const QString texto = imprimir(f.btnImprimir, "trimestral.pdf");
    // The period spans three months from the first, so 12/2023 crosses the year and ends in
    // 02/2024. The expected text below also needs the leap day, 29/02/2024.
    EXPECT_EQ(f.panMesFinal->text(), QStringLiteral("02/2024"));
    contem(texto, {"ANÁLISE TRIMESTRAL DE COMPRAS E VENDAS DE MERCADORIAS", "01/12/2023 à 31/12/2023",
                   "01/02/2024 à 29/02/2024", "Resumo", "1.168,70", "220,00"});
    // The progress bar is back at zero after the run, ready for the next one.
    EXPECT_EQ(f.pgbBarra->value(), 0);
}

TEST_F(TelasEstoque, ComposicaoNosDoisLeiautes)
{
    EXIGIR_PDFTOTEXT();
    auto& f = ui::formulario<frmRelCP>();
    ui::teste::mostrar(&f);
    EXPECT_TRUE(f.optProduto->marcado(0));
    contem(imprimir(f.btnImprimir, "composicao.pdf"),
           {"Relatório de Composição de Produtos", "K-001 - Kit Fixação São Paulo", "Parafusos e Porcas",
            "Tinta Acrílica Branca (0,50000 L)"});
    // The second run changes three things at once: the filter goes to a single product, the
    // product is picked by its text, and the check box switches to the layout with stock.
    ASSERT_TRUE(ui::teste::clicar(f.optProduto->opcao(1)));
    ASSERT_TRUE(ui::teste::escolherTexto(f.cmbProduto, QStringLiteral("Kit Pintura Goiânia")));
    f.chkTipoRelatorio->setChecked(true);
    const QString estoque = imprimir(f.btnImprimir, "composicao_estoque.pdf");
    contem(estoque, {"Filtro: Kit Pintura Goiânia, Subgrupo: Todos os Subgrupos", "Composição (Peças e Materiais)",
                     "O estoque atual foi apurado", "Tinta Esmalte Goiânia"});
    // The other kit was in the first print, so its absence here shows that the product filter
    // reached the report's rows and not just the filter line.
    EXPECT_FALSE(estoque.contains(QStringLiteral("Kit Fixação")));
    EXPECT_TRUE(f.panProcessar->text().isEmpty());
}

} // namespace

/*
 * Checks lerFolhaXlsx and numeroColuna against workbooks from three sources: the escreverXlsx
 * helper, libxlsxwriter, and XML parts typed by hand and zipped with escreverZip. The workbook
 * tests write their files into the fixture's temporary folder, read them back, and compare either
 * the cells or the reason left in the error text. The hand-written parts cover forms the helper
 * does not produce, such as cells without references, formatted runs and broken indices.
 */
#include "platform/planilha/leitor_xlsx.h"
#include "platform/planilha/tests/xlsx_teste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using planilha::lerFolhaXlsx;
using planilha::teste::escreverXlsx;
using planilha::teste::escreverZip;

namespace {

// Each test gets a folder of its own, deleted with the fixture, so file names may repeat between
// tests.
class LeitorXlsx : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QString caminho(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
};

TEST(ColunasXlsx, NomesDeColunaViramNumeros)
{
    // Letters work as digits from 1 to 26: "AZ" is 1 * 26 + 26 = 52. Lower case counts too, while
    // an empty text, a digit among the letters, or four letters give 0.
    const struct {
        const char* nome;
        int numero;
    } casos[] = {{"A", 1}, {"K", 11}, {"z", 26}, {"AA", 27}, {"AZ", 52}, {"", 0}, {"A1", 0}, {"ABCD", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(planilha::numeroColuna(QString::fromLatin1(c.nome)), c.numero) << c.nome;
}

TEST_F(LeitorXlsx, LeTextosCompartilhadosEmLinhaENumerosDaFolhaPedida)
{
    // The same content goes through both ways of storing text; with false the helper writes no
    // shared strings part at all.
    for (const bool compartilhados : {true, false}) {
        const QString arquivo = caminho(compartilhados ? "compartilhados.xlsx" : "emlinha.xlsx");
        // "Resumo" comes first, so its text takes shared index 0 and those of "Plan1" start at 1;
        // a reader that took the first sheet or counted indices per sheet would return wrong
        // texts. The empty third text leaves C2 out of the file, so D2 and E2 must be placed by
        // their references, not by counting cells.
        ASSERT_TRUE(escreverXlsx(arquivo, {{QStringLiteral("Resumo"), {{QStringLiteral("outra")}}, compartilhados},
                                           {QStringLiteral("Plan1"),
                                            {{QStringLiteral("CFOP"), QStringLiteral("Descrição")},
                                             {QStringLiteral("5101"),
                                              QStringLiteral("Venda de produção em São Paulo"),
                                              {},
                                              QStringLiteral("Goiânia & região"),
                                              QStringLiteral("12.5")}},
                                            compartilhados}}));
        QString erro;
        // Asked for in capitals, though stored as "Plan1", to prove that letter case does not
        // matter.
        const auto folha = lerFolhaXlsx(arquivo, QStringLiteral("PLAN1"), erro);
        ASSERT_TRUE(folha) << erro.toStdString();
        EXPECT_EQ(folha->ultimaLinha(), 2);
        EXPECT_EQ(folha->celula(1, 2), QStringLiteral("Descrição"));
        EXPECT_EQ(folha->celula(2, QStringLiteral("A")), QStringLiteral("5101"));
        EXPECT_EQ(folha->celula(2, 2), QStringLiteral("Venda de produção em São Paulo"));
        EXPECT_EQ(folha->celula(2, 3), QString());
        EXPECT_EQ(folha->celula(2, 4), QStringLiteral("Goiânia & região"));
        EXPECT_EQ(folha->celula(2, 5), QStringLiteral("12.5"));
        // A row past the last one gives an empty text, just as the missing C2 does.
        EXPECT_EQ(folha->celula(9, 1), QString());
    }
}

TEST_F(LeitorXlsx, LeOQueUmProgramaDePlanilhasEscreve)
{
    // libxlsxwriter counts rows and columns from 0 and the reader from 1, so the cell written at
    // (1, 10) is read back as row 2, column K.
    const QString arquivo = caminho("libxlsxwriter.xlsx");
    lxw_workbook* livro = workbook_new(arquivo.toLocal8Bit().constData());
    lxw_worksheet* folha = workbook_add_worksheet(livro, "Plan1");
    worksheet_write_string(folha, 0, 0, "CFOP", nullptr);
    worksheet_write_number(folha, 1, 0, 6102, nullptr);
    worksheet_write_string(folha, 1, 1, "Venda de mercadoria adquirida para Goiânia", nullptr);
    worksheet_write_number(folha, 1, 10, 1, nullptr);
    // Index 3 is row 4. Nothing is written to row 3, so a reader that numbered rows by counting
    // them would put this text one row too high.
    worksheet_write_string(folha, 3, 0, "5405", nullptr);
    // Closing is what writes the file and frees the workbook, so it must come before the read, and
    // the two pointers must not be used after it.
    ASSERT_EQ(workbook_close(livro), LXW_NO_ERROR);

    QString erro;
    const auto lida = lerFolhaXlsx(arquivo, QStringLiteral("Plan1"), erro);
    ASSERT_TRUE(lida) << erro.toStdString();
    EXPECT_EQ(lida->celula(2, 1), QStringLiteral("6102"));
    EXPECT_EQ(lida->celula(2, 2), QStringLiteral("Venda de mercadoria adquirida para Goiânia"));
    EXPECT_EQ(lida->celula(2, QStringLiteral("K")), QStringLiteral("1"));
    EXPECT_EQ(lida->celula(3, 1), QString());
    EXPECT_EQ(lida->celula(4, 1), QStringLiteral("5405"));
}

TEST_F(LeitorXlsx, TextoComTrechosFormatadosEhUmSoTexto)
{
    const QString arquivo = caminho("trechos.xlsx");
    // The row and its cells carry no r attribute, so their places come from their order: A1, B1,
    // C1. The relation's target starts with a slash and so counts from the root of the package,
    // and its file name differs from the sheet's name, which forces the reader to follow rId7.
    ASSERT_TRUE(escreverZip(
        arquivo,
        {{QStringLiteral("xl/workbook.xml"),
          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
          "<sheets><sheet name=\"Plan1\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>"},
         {QStringLiteral("xl/_rels/workbook.xml.rels"),
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId7\" Target=\"/xl/worksheets/folha.xml\"/></Relationships>"},
         {QStringLiteral("xl/sharedStrings.xml"),
          "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><r><t>Remessa </t></r>"
          "<r><rPr><b/></rPr><t>para Goiânia</t></r><rPh><t>x</t></rPh></si></sst>"},
         {QStringLiteral("xl/worksheets/folha.xml"),
          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
          "<row><c t=\"s\"><v>0</v></c><c t=\"str\"><f>A1</f><v>calculado</v></c><c t=\"b\"><v>1</v></c></row>"
          "</sheetData></worksheet>"}}));
    QString erro;
    const auto folha = lerFolhaXlsx(arquivo, QStringLiteral("Plan1"), erro);
    ASSERT_TRUE(folha) << erro.toStdString();
    // The two runs are joined with the blank at the end of the first one kept, and the phonetic
    // text "x" inside rPh is left out.
    EXPECT_EQ(folha->celula(1, 1), QStringLiteral("Remessa para Goiânia"));
    // The cached value is returned, not the formula's own text "A1".
    EXPECT_EQ(folha->celula(1, 2), QStringLiteral("calculado"));
    EXPECT_EQ(folha->celula(1, 3), QStringLiteral("1"));
}

TEST_F(LeitorXlsx, ArquivosQueNaoSaoPlanilhasLegiveisDizemPorque)
{
    const QString semFolha = caminho("semfolha.xlsx");
    ASSERT_TRUE(escreverXlsx(semFolha, {{QStringLiteral("Resumo"), {{QStringLiteral("x")}}}}));
    const QString texto = caminho("texto.xlsx");
    // Opening for writing creates the file, and the temporary object closes it at once, leaving
    // zero bytes on disk.
    ASSERT_TRUE(QFile(texto).open(QIODevice::WriteOnly));
    const QString comDtd = caminho("dtd.xlsx");
    ASSERT_TRUE(
        escreverZip(comDtd, {{QStringLiteral("xl/workbook.xml"),
                              "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                              "<workbook><sheets><sheet name=\"&e;\"/></sheets></workbook>"}}));
    // The cell asks for shared string 4 in a workbook without a shared strings part. The expected
    // message names A2, so the reader has to get through a workbook and relations that lack the
    // usual namespaces before it fails.
    const QString indiceRuim = caminho("indice.xlsx");
    ASSERT_TRUE(escreverZip(
        indiceRuim,
        {{QStringLiteral("xl/workbook.xml"),
          "<workbook xmlns:r=\"urn:r\"><sheets><sheet name=\"Plan1\" r:id=\"a\"/></sheets></workbook>"},
         {QStringLiteral("xl/_rels/workbook.xml.rels"),
          "<Relationships><Relationship Id=\"a\" Target=\"worksheets/s.xml\"/></Relationships>"},
         {QStringLiteral("xl/worksheets/s.xml"),
          "<worksheet><sheetData><row r=\"2\"><c r=\"A2\" t=\"s\"><v>4</v></c></row></sheetData>"
          "</worksheet>"}}));
    // Only a fragment of each message is compared, enough to tell the causes apart. "nenhum.xlsx"
    // is deliberately never created, and the DTD case must name the part that was refused.
    const struct {
        QString arquivo;
        const char* trecho;
    } casos[] = {{caminho("nenhum.xlsx"), "não foi encontrado"},
                 {texto, "não é uma planilha do Excel"},
                 {semFolha, "não há a folha \"Plan1\""},
                 {comDtd, "xl/workbook.xml"},
                 {indiceRuim, "texto compartilhado \"4\" inexistente na célula A2"}};
    for (const auto& c : casos) {
        QString erro;
        EXPECT_FALSE(lerFolhaXlsx(c.arquivo, QStringLiteral("Plan1"), erro)) << c.trecho;
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << erro.toStdString();
    }
}

TEST_F(LeitorXlsx, UmaParteMaiorQueOLimiteEhRecusada)
{
    const QString arquivo = caminho("grande.xlsx");
    // Each row takes at least 42 bytes of XML, so 2000 rows pass 84,000 bytes, well over the 4096
    // set below. The workbook and relations parts stay under that bound, so the sheet is the part
    // the error must name.
    ASSERT_TRUE(
        escreverXlsx(arquivo, {{QStringLiteral("Plan1"), QList<QStringList>(2000, {QStringLiteral("5101")})}}));
    // Just the bound per part is lowered; the one for the whole file keeps its default.
    planilha::LimitesXlsx limites;
    limites.bytesParte = 4096;
    QString erro;
    EXPECT_FALSE(lerFolhaXlsx(arquivo, QStringLiteral("Plan1"), erro, limites));
    EXPECT_TRUE(erro.contains(QStringLiteral("xl/worksheets/sheet1.xml"))) << erro.toStdString();
}

} // namespace

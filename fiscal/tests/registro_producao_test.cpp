// The production and stock register book: which products and which entries it lists,
// one line per document, and its spreadsheet of its own rows read back.
#include "fiscal/registro_producao.h"
#include "fiscal/tests/fci_teste.h"

#include "common/globais.h"
#include "platform/planilha/leitor_xlsx.h"
#include "schema/fixture/basedados_teste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace fiscal;
using namespace fiscal::teste;

// Each test starts from the same prepared May database and calls gfMontarRegistroProducao before
// reading or exporting, because both later steps take no filter and work on the rows that call
// stored. The species test needs no rows.
class RegistroProducao : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        fci = std::make_unique<MesFCI>(conexao());
        fci->preparar();
        MesFiscal& m = fci->mes();
        m.sql(QStringLiteral("UPDATE Transacao SET NaturezaID = ?, NumeroNotaFiscalTerceiro = '4471' WHERE "
                             "TransacaoID = 61"),
              {qlonglong(m.natureza1102)});
        // The same line twice in one document counts once.
        fci->linha(kCompraInsumos, kInsumoA, 30, 10, m.natureza1102, 300, QStringLiteral("100"));
        // Dated inside May and given the same nature as transaction 61 below, so neither the
        // period nor the nature can be what keeps it out of the book.
        fci->transacao(66, 1, QDate(2024, 5, 28), 99); // another unit's entry
        m.sql(QStringLiteral("UPDATE Transacao SET NaturezaID = ? WHERE TransacaoID = 66"),
              {qlonglong(m.natureza1102)});
        fci->linha(66, kInsumoA, 1, 10, m.natureza1102, 10, QStringLiteral("100"));
        // Book rows are told apart by NumeroHD. The row inserted next under 'HD-OUTRO' stands for
        // another station's book: building must not delete it, and the spreadsheet must not show
        // it.
        gsNumeroHD = QStringLiteral("HD-TESTE");
        conexao().executar(QStringLiteral("INSERT INTO LivroRegProducao_Produto (LivroRegProducao_ProdutoId, Codigo, "
                                          "Descricao, NumeroHD) VALUES (1, 'X', 'Outra estação', 'HD-OUTRO')"));
    }
    // Returned by value, so a test can switch on one option without affecting the others.
    FiltroRegistroProducao maio() const { return {QDate(2024, 5, 1), QDate(2024, 5, 31), kUnidade, false, false}; }
    std::unique_ptr<MesFCI> fci;
};

TEST_F(RegistroProducao, EntradasDoPeriodoUmaLinhaPorDocumento)
{
    QStringList mensagens;
    ASSERT_TRUE(gfMontarRegistroProducao(maio(), [&](const QString& m) { mensagens << m; }).ok);
    // The 7 products announced match the 7 lines expected below, since here no product has more
    // than one document.
    EXPECT_EQ(mensagens.first(), QStringLiteral("Processando um total de 7 Produtos."));
    const report::Dados d = gfLerRegistroProducao();
    QStringList linhas;
    // Each line is joined as code, species, number and quantity. A product without entries is
    // still listed, with the last three empty, so it ends in three spaces, as in "BB-54   ".
    for (int i = 0; i < d.quantidadeLinhas(); ++i)
        linhas << d.valor(i, QStringLiteral("Codigo")).toString() + QLatin1Char(' ')
                      + d.valor(i, QStringLiteral("Doc_Especie")).toString() + QLatin1Char(' ')
                      + d.valor(i, QStringLiteral("Doc_Numero")).toString() + QLatin1Char(' ')
                      + d.valor(i, QStringLiteral("Mov_Quantidade")).toString();
    // By description; the exit of the motor and the other unit's entry are not there.
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("BB-54   "), QStringLiteral("IC-53 NFE 4471 9"),
                           QStringLiteral("IB-52 NFE 4471 4"), QStringLiteral("MT-50   "), QStringLiteral("P1   "),
                           QStringLiteral("P2   "), QStringLiteral("IA-51 NFE 4471 30")}));
    // Row 1 is IC-53, second by description; its fiscal code comes from the nature that SetUp gave
    // transaction 61.
    EXPECT_EQ(d.valor(1, QStringLiteral("Mov_Tipo")).toString(), QStringLiteral("E"));
    EXPECT_EQ(d.valor(1, QStringLiteral("Mov_CodigoEntradaSaida")).toInt(), 3);
    EXPECT_EQ(d.valor(1, QStringLiteral("Lan_CodigoFiscal")).toString(), QStringLiteral("1.102"));
    EXPECT_EQ(d.valor(1, QStringLiteral("NCM")).toString(), QStringLiteral("7318.15.00"));
    EXPECT_EQ(conexao()
                  .consultar(QStringLiteral("SELECT COUNT(*) FROM LivroRegProducao_Produto WHERE NumeroHD = "
                                            "'HD-OUTRO'"))
                  .campo(0)
                  .toInt(),
              1);

    // Building again replaces this station's rows: 1 line is left, not 7 + 1 = 8.
    FiltroRegistroProducao f = maio();
    f.somenteComComposicao = true;
    ASSERT_TRUE(gfMontarRegistroProducao(f).ok);
    EXPECT_EQ(gfLerRegistroProducao().quantidadeLinhas(), 1);
}

TEST_F(RegistroProducao, EspecieDoDocumento)
{
    // Models 65 and 0 have no species in the book and give an empty string, not an error.
    const struct {
        long modelo;
        const char* especie;
    } casos[] = {{1, "NF"},  {2, "NFC"},   {6, "NFEE"}, {7, "NFST"}, {8, "CTRC"}, {9, "CTAC"},
                 {10, "CA"}, {11, "CTFC"}, {55, "NFE"}, {65, ""},    {0, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(gfEspecieDocumentoLivro(c.modelo), QString::fromLatin1(c.especie)) << c.modelo;
}

TEST_F(RegistroProducao, PlanilhaLevaAsLinhasDoLivro)
{
    ASSERT_TRUE(gfMontarRegistroProducao(maio()).ok);
    // The folder is deleted when this object goes out of scope, so it must outlive the reading of
    // the sheet.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("livro.xlsx"));
    ASSERT_TRUE(gfExportarRegistroProducao(arquivo).ok);
    QString erro;
    const auto folha = planilha::lerFolhaXlsx(arquivo, QStringLiteral("Sheet1"), erro);
    ASSERT_TRUE(folha) << erro.toStdString();
    EXPECT_EQ(folha->celula(1, QStringLiteral("A")), QStringLiteral("Código"));
    EXPECT_EQ(folha->celula(1, QStringLiteral("B")), QStringLiteral("Produto"));
    // One heading row plus the 7 lines of the book.
    EXPECT_EQ(folha->ultimaLinha(), 8);
    // Sheet rows count from 1 and the first is the heading, so book row 1 (IC-53) is sheet row 3;
    // its quantity in column M is the same 9 the first test reads.
    EXPECT_EQ(folha->celula(3, QStringLiteral("B")), QStringLiteral("Carcaça de aço"));
    EXPECT_EQ(folha->celula(3, QStringLiteral("F")), QStringLiteral("03/05/2024"));
    EXPECT_EQ(folha->celula(3, QStringLiteral("M")), QStringLiteral("9"));
    for (int linha = 1; linha <= folha->ultimaLinha(); ++linha)
        EXPECT_NE(folha->celula(linha, QStringLiteral("B")), QStringLiteral("Outra estação"));
}

} // namespace

// What a stored sale prints on the pre-printed form: item columns one step apart, the amount in
// words, installment numbers, columns and grid, withholdings, the paper of the unit.
#include "notas_impressas/impressao_nota.h"
#include "notas_impressas/tests/notas_teste.h"

#include <gtest/gtest.h>

namespace notas::teste {
namespace {

// One expected or printed text with its place, x across and y down. The layout helper takes line
// before column, so campoNoLayout(kNotaProdutos, 3, 400, 9800) is expected as {9800, 400}. The
// defaulted comparison needs exact equality of both coordinates and the text.
struct Posto {
    double x, y;
    QString texto;
    bool operator==(const Posto&) const = default;
};

// GoogleTest finds this operator through the namespace of Posto and uses it to show readable
// places and texts when two lists differ.
std::ostream& operator<<(std::ostream& o, const Posto& p)
{
    return o << "(" << p.x << ", " << p.y << ", \"" << p.texto.toStdString() << "\")";
}

// Most tests here fill the layout and the stored sale first and then call impressos(), which
// builds the plan from whatever is in the database at that moment.
class ImpressaoNotaTeste : public TesteNotas {
protected:
    // The printed texts of the one page of the sale numbered 00123.
    std::vector<Posto> impressos(long transacao = kVenda, const DadosTelaNota& tela = {})
    {
        // A failed plan is reported with EXPECT because the ASSERT macros return without a value
        // and cannot be used in a function that returns a vector.
        const PlanoImpressaoNota p = montarPlanoImpressao({{transacao, QStringLiteral("00123")}}, tela);
        EXPECT_TRUE(p.resultado.ok) << p.resultado.mensagem.toStdString();
        std::vector<Posto> r;
        // The single page is a precondition for reading paginas[0]; with no page or several the
        // caller gets an empty list.
        if (p.paginas.size() != 1) return r;
        // Entries with imprime false only carry a position, so they are left out. The order of the
        // plan is kept, which makes the comparisons below check the order of printing as well.
        for (const TextoNota& t : p.paginas[0].textos)
            if (t.imprime) r.push_back({t.x, t.y, t.texto});
        return r;
    }
};

// Fields 20 and 26 are item columns and repeat for each product, while 7, 14 and 3 are header
// fields and print once.
TEST_F(ImpressaoNotaTeste, ItensUmSaltoAbaixoDoOutroECabecalhoDaVenda)
{
    campoNoLayout(kNotaProdutos, 20, 5000, 800);
    campoNoLayout(kNotaProdutos, 26, 5000, 9000);
    campoNoLayout(kNotaProdutos, 7, 2500, 600);
    campoNoLayout(kNotaProdutos, 14, 2900, 600);
    campoNoLayout(kNotaProdutos, 3, 400, 9800);
    // The header texts come first, then one item column after the other. Each column starts at its
    // field's line and goes down 200 per item: 5000, 5200, 5400.
    const std::vector<Posto> esperados{
        {9800, 400, QStringLiteral("00123")},        {600, 2500, QStringLiteral("Comércio São Jorge Ltda")},
        {600, 2900, QStringLiteral("São Paulo")},    {800, 5000, QStringLiteral("Parafuso sextavado")},
        {800, 5200, QStringLiteral("Porca de aço")}, {800, 5400, QStringLiteral("Arruela lisa")},
        {9000, 5000, QStringLiteral("20,00")},       {9000, 5200, QStringLiteral("40,00")},
        {9000, 5400, QStringLiteral("60,00")},
    };
    EXPECT_EQ(impressos(), esperados);
}

// The last argument false switches the field's printing off. The chosen numbers cover header,
// item, note and installment fields, so each of those paths has to respect the flag.
TEST_F(ImpressaoNotaTeste, CampoSemImprimirNaoSaiEmNenhumaClasse)
{
    for (long campo : {3L, 20L, 55L, 56L, 60L, 65L, 74L, 94L}) campoNoLayout(kNotaProdutos, campo, 1000, 1000, false);
    giTipoEmpresaID = 1;
    // Date and time are passed as well, so the empty result does not come from missing screen
    // data.
    EXPECT_TRUE(impressos(kVenda, {QDate(2024, 3, 2), QStringLiteral("14:30")}).empty());
}

// Field 75 spells out the sale's total of 1.234,56 in capitals and fills the rest with asterisks.
TEST_F(ImpressaoNotaTeste, ValorPorExtensoEmMaiusculasComAsteriscosECortadoEm200)
{
    campoNoLayout(kNotaProdutos, 75, 7000, 500);
    const std::vector<Posto> p = impressos();
    // The size is asserted because p[0] is read right after it.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].texto.startsWith(QStringLiteral("UM MIL E DUZENTOS E TRINTA E QUATRO REAIS")))
        << p[0].texto.toStdString();
    EXPECT_TRUE(p[0].texto.endsWith(QStringLiteral(" * * * * * * * * * * * * * ")));
    // An amount with a very long wording must come back with exactly 200 characters, not more.
    const QString longo = valorPorExtensoNota(474474474474.74);
    EXPECT_EQ(longo.size(), 200);
    // Comparing the text with its own upper-case form also covers accented letters.
    EXPECT_EQ(longo, longo.toUpper());
}

// With DuplicataLadoLado 0 the installments print as columns: field 56 gives the values and field
// 57 the due dates. Field 74 is in the layout too, but adds no text in this mode.
TEST_F(ImpressaoNotaTeste, TodasAsParcelasEmColunasComAQuartaDepoisDoTitulo)
{
    sql("UPDATE ConfiguracaoUnidadeOperacional SET DuplicataLadoLado = 0, SaltoLinhaDuplicata = 200");
    // The sale already has four installments of 308,64, which add up to 1.234,56; this fifth one
    // shows that the column goes on after the fourth.
    titulo(kVenda, QDate(2024, 7, 31), 100);
    campoNoLayout(kNotaProdutos, 56, 8000, 1000);
    campoNoLayout(kNotaProdutos, 57, 8000, 3000);
    campoNoLayout(kNotaProdutos, 74, 8000, 5000);
    // The first three rows are 200 apart, at 8000, 8200 and 8400. The caption then stands 850
    // below the third, at 9250, and the fourth and fifth follow at 9450 and 9650. Both columns
    // make the same jump, so a value stays level with its due date.
    const std::vector<Posto> esperados{
        {1000, 8000, QStringLiteral("308,64")},     {1000, 8200, QStringLiteral("308,64")},
        {1000, 8400, QStringLiteral("308,64")},     {1000, 9250, QStringLiteral("Duplicatas")},
        {1000, 9450, QStringLiteral("308,64")},     {1000, 9650, QStringLiteral("100,00")},
        {3000, 8000, QStringLiteral("31/03/2024")}, {3000, 8200, QStringLiteral("30/04/2024")},
        {3000, 8400, QStringLiteral("31/05/2024")}, {3000, 9250, QString()},
        {3000, 9450, QStringLiteral("30/06/2024")}, {3000, 9650, QStringLiteral("31/07/2024")},
    };
    std::vector<Posto> p = impressos();
    // The caption's empty twin in the due-date column is placed but has no text.
    EXPECT_EQ(p, esperados);
}

// Side by side with grouping 'S', field 74 numbers the installments in a grid, adding a suffix to
// the invoice number.
TEST_F(ImpressaoNotaTeste, GradeDeParcelasNumeradasDuasPorLinhaAteOMaximo)
{
    sql("UPDATE ConfiguracaoUnidadeOperacional SET DuplicataLadoLado = 1, Agrupamento = 'S'");
    // This makes five installments, one more than the grid takes, so the maximum has something to
    // cut.
    titulo(kVenda, QDate(2024, 7, 31), 100);
    campoNoLayout(kNotaProdutos, 74, 8000, 1000);
    // The grid fills row by row. The second column is 5300 to the right (1000 + 5300 = 6300), the
    // next row 200 lower, and the fifth installment, which would be 00123-5, does not appear.
    const std::vector<Posto> esperados{
        {1000, 8000, QStringLiteral("00123-1")},
        {6300, 8000, QStringLiteral("00123-2")},
        {1000, 8200, QStringLiteral("00123-3")},
        {6300, 8200, QStringLiteral("00123-4")},
    };
    EXPECT_EQ(impressos(), esperados);
}

// Grouping 'U' joins value and due date of the installments into one text at the place of field
// 56; field 57 then prints nothing of its own.
TEST_F(ImpressaoNotaTeste, LinhaUnicaDeParcelasLadoALado)
{
    sql("UPDATE ConfiguracaoUnidadeOperacional SET DuplicataLadoLado = 1, Agrupamento = 'U'");
    // Leaves the installments due on 31/03 and 30/04, which keeps the expected line short.
    sql("DELETE FROM Lancamento WHERE TransacaoID = ? AND DataVencimento > ?", {qlonglong(kVenda), QDate(2024, 5, 1)});
    campoNoLayout(kNotaProdutos, 56, 8000, 1000);
    campoNoLayout(kNotaProdutos, 57, 8000, 3000);
    // The separator follows each installment, the last one included, so the trailing bar and
    // spaces belong to the expected text.
    const QString linha = QStringLiteral("308,64 - 31/03/2024  |  308,64 - 30/04/2024  |  ");
    const std::vector<Posto> esperados{{1000, 8000, linha}};
    EXPECT_EQ(impressos(), esperados);
}

// A service sale with ISS and IRRF withheld and INSS and PIS at zero: the two zero amounts between
// them must not leave blank lines.
TEST_F(ImpressaoNotaTeste, RetencoesSoAsDiferentesDeZeroSemLacunas)
{
    transacao(kServico, 2, 1000);
    sql("INSERT INTO SubGrupoServico (SubGrupoServicoID, Descricao, UnidadeOperacionalID) VALUES (5, "
        "'Manutenção predial', 7)");
    sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, SubGrupoServicoID, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (8, 'S8', 'Pintura de fachada', 90, 5, 7, 1)");
    sql("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ServicoID, Quantidade, ValorUnitario, "
        "PercentualISS, ComplementoServico, UnidadeOperacionalID, CentroCustoID) VALUES (1, ?, 8, 1, 1000, 5, "
        "'bloco B', 7, 1)",
        {qlonglong(kServico)});
    sql("UPDATE Transacao SET ValorTotalISSRetido = 50, ValorTotalINSSRetido = 0, ValorTotalPISRetido = 0, "
        "ValorTotalIRRFRetido = 15 WHERE TransacaoID = ?",
        {qlonglong(kServico)});
    // The fields are placed in the order 65, 62, 5 but are expected as subgroup, service and
    // withholdings, so the order of insertion does not decide the order of printing.
    campoNoLayout(kNotaServicos, 65, 9000, 700);
    campoNoLayout(kNotaServicos, 62, 5000, 700);
    campoNoLayout(kNotaServicos, 5, 1500, 700);
    // The plan is built directly, without impressos(), because the position entry checked below
    // does not print and the helper would drop it.
    const PlanoImpressaoNota p = montarPlanoImpressao({{kServico, QStringLiteral("00007")}}, {});
    ASSERT_EQ(p.paginas.size(), 1u);
    QStringList textos;
    for (const TextoNota& t : p.paginas[0].textos)
        if (t.imprime) textos << t.texto;
    // The service text joins the description and the complement of the line with a space: "Pintura
    // de fachada" and "bloco B".
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Manutenção predial"), QStringLiteral("Pintura de fachada bloco B"),
                                   QStringLiteral("Retenção de ISS (Lei 10.233/2003) R$ 50,00"),
                                   QStringLiteral("Retenção de IRRF (Lei 9.891/1996) R$ 15,00")}));
    // The first withholding line starts 200 twips above the field; the next follow the printer's line.
    const auto& t = p.paginas[0].textos;
    // The first entry that does not print holds the starting position, 9000 - 200 = 8800. The
    // entry after it must have manterLinha set.
    const auto inicio = std::find_if(t.begin(), t.end(), [](const TextoNota& x) { return !x.imprime; });
    ASSERT_NE(inicio, t.end());
    EXPECT_EQ(inicio->y, 8800);
    EXPECT_TRUE(std::next(inicio)->manterLinha);
}

TEST_F(ImpressaoNotaTeste, CabecalhoDeVendaSemBairroSaiComOCliente)
{
    // An express sale leaves the district empty: the client and the totals still print.
    sql("UPDATE Transacao SET BairroID = Null WHERE TransacaoID = ?", {qlonglong(kVenda)});
    campoNoLayout(kNotaProdutos, 7, 2500, 600);
    campoNoLayout(kNotaProdutos, 39, 6000, 9000);
    // Field 11 is the district. It stays in the layout but has no expected text, while the client
    // and the total around it must still appear.
    campoNoLayout(kNotaProdutos, 11, 2700, 600);
    const std::vector<Posto> esperados{{600, 2500, QStringLiteral("Comércio São Jorge Ltda")},
                                       {9000, 6000, QStringLiteral("1.234,56")}};
    EXPECT_EQ(impressos(), esperados);
}

// With the special discount on, the unit and total columns show the list price, and field 82
// states the difference.
TEST_F(ImpressaoNotaTeste, DescontoEspecialMostraOPrecoDeListaEOCampo82)
{
    gbImprimirDescontoEspecial = true;
    sql("DELETE FROM TransacaoProduto");
    // Quantity 1, sold at 90 with a list price of 100: both columns print 100,00 and the discount
    // is 100 - 90 = 10,00.
    linhaProduto(kVenda, 1, 1, 90, 100);
    campoNoLayout(kNotaProdutos, 25, 5000, 8000);
    campoNoLayout(kNotaProdutos, 26, 5000, 9500);
    campoNoLayout(kNotaProdutos, 82, 7000, 500);
    const std::vector<Posto> esperados{{8000, 5000, QStringLiteral("100,00")},
                                       {9500, 5000, QStringLiteral("100,00")},
                                       {500, 7000, QStringLiteral("Desconto Especial: R$ 10,00")}};
    EXPECT_EQ(impressos(), esperados);
}

TEST_F(ImpressaoNotaTeste, DataEHoraDaTelaObservacoesENcm)
{
    giTipoEmpresaID = 12;
    // The stored note has a line break and spaces around its second line. It must print as two
    // trimmed lines, 200 apart, at 11000 and 11200.
    sql("UPDATE Transacao SET OutrasInformacoes = ? WHERE TransacaoID = ?",
        {QStringLiteral("Entrega em Goiânia\r\n   Pedido 77   "), qlonglong(kVenda)});
    campoNoLayout(kNotaProdutos, 13, 1800, 9000);
    campoNoLayout(kNotaProdutos, 18, 2000, 9000);
    campoNoLayout(kNotaProdutos, 55, 10000, 500);
    campoNoLayout(kNotaProdutos, 60, 11000, 500);
    const std::vector<Posto> esperados{
        {9000, 1800, QStringLiteral("02/03/2024")},    {9000, 2000, QStringLiteral("14:30")},
        {500, 10000, QStringLiteral("12 - 73181500")}, {500, 11000, QStringLiteral("Entrega em Goiânia")},
        {500, 11200, QStringLiteral("Pedido 77")},
    };
    // The date printed is the one passed from the screen, 02/03/2024, and not the sale's own
    // 01/03/2024 that field 9 prints.
    EXPECT_EQ(impressos(kVenda, {QDate(2024, 3, 2), QStringLiteral("14:30")}), esperados);
}

// Quantity and unit value print the decimals they hold, within the company's decimals and never
// fewer than the form's two; the line's ICMS rate follows the company's ICMS decimals, and the line still
// multiplies out to its total.
TEST_F(ImpressaoNotaTeste, ItemComAsCasasGravadasDaQuantidadeDoUnitarioEDoIcms)
{
    // Worked cases: 0,125 x 19,9875 = 2,4984 prints 2,50. With five decimals allowed, 19,9875
    // keeps its four; with two it becomes 19,99, and 2 x 19,99 still gives the printed 39,98. A
    // limit of zero decimals still prints 12,00. In the last case the company's 3.5 only changes
    // the format: the line's own rate prints, as 12,0000.
    const struct {
        int casasQuantidade, casasUnitario;
        double percentualIcms, quantidade, unitario, aliquota;
        const char *textoQuantidade, *textoUnitario, *textoTotal, *textoIcms;
    } casos[] = {
        {3, 4, -1, 0.125, 19.9875, 12, "0,125", "19,9875", "2,50", "12,00"},
        {3, 2, -1, 1234.5, 2.5, 7, "1.234,50", "2,50", "3.086,25", "7,00"},
        {3, 5, -1, 2, 19.9875, 7, "2,00", "19,9875", "39,98", "7,00"},
        {3, 2, -1, 2, 19.9875, 7, "2,00", "19,99", "39,98", "7,00"},
        {2, 2, -1, 2, 10, 4, "2,00", "10,00", "20,00", "4,00"},
        {0, 3, 3.5, 12, 0.875, 12, "12,00", "0,875", "10,50", "12,0000"},
    };
    campoNoLayout(kNotaProdutos, 24, 5000, 6000);
    campoNoLayout(kNotaProdutos, 25, 5000, 7000);
    campoNoLayout(kNotaProdutos, 26, 5000, 8000);
    campoNoLayout(kNotaProdutos, 27, 5000, 9000);
    for (const auto& c : casos) {
        sql("UPDATE Configuracao SET QuantidadeCasasProdutos = ?, QuantidadeCasasValorUnitario = ?",
            {c.casasQuantidade, c.casasUnitario});
        gdPercentualICMS = c.percentualIcms;
        // Each case replaces the product line, so the four columns have one row and the results of
        // earlier cases cannot mix in.
        sql("DELETE FROM TransacaoProduto");
        linhaProduto(kVenda, 1, c.quantidade, c.unitario);
        sql("UPDATE TransacaoProduto SET ValorAliquotaICMS = ?", {c.aliquota});
        const std::vector<Posto> esperados{{6000, 5000, QString::fromUtf8(c.textoQuantidade)},
                                           {7000, 5000, QString::fromUtf8(c.textoUnitario)},
                                           {8000, 5000, QString::fromUtf8(c.textoTotal)},
                                           {9000, 5000, QString::fromUtf8(c.textoIcms)}};
        // The quantity text is added to the failure message to tell which case broke.
        EXPECT_EQ(impressos(), esperados) << c.textoQuantidade;
    }
}

// The header fields of the catalogue, each at its own row's place, from the stored sale.
TEST_F(ImpressaoNotaTeste, CamposDoCabecalhoDaVendaNosSeusLugares)
{
    // Several rows come from one stored value: the sale date 01/03/2024 gives field 9 whole, 78
    // the day, 79 the month's name, 80 the year and 93 the month's number. Field 31 is the ICMS
    // total, 148,15.
    const struct {
        long campo;
        const char* impresso; // empty: placed but prints nothing
    } casos[] = {
        {1, "X"},
        {2, ""},
        {6, ""},
        {8, "11.222.333/0001-81"},
        {9, "01/03/2024"},
        {10, "Rua Direita, 45   loja 2"},
        {11, "Sé"},
        {12, "01002-000"},
        {17, "110042490114"},
        {31, "148,15"},
        {41, "1"},
        {44, "11.444.777/0001-61"},
        {45, "Avenida T-63, 1200   galpão 3"},
        {46, "Goiânia"},
        {48, "104879563"},
        {58, "30/60/90/120 dias"},
        {61, "00123"},
        {70, "Antônio Vendedor"},
        {72, "ADMIN"},
        {78, "01"},
        {79, "Março"},
        {80, "2024"},
        {86, ""},
        {87, "X"},
        {90, "X"},
        {93, "03"},
    };
    gsUsuario = QStringLiteral("ADMIN");
    // Each field gets its own line, 200 below the one before, so a text printed at another field's
    // place would fail.
    long linha = 1000;
    std::vector<Posto> esperados;
    for (const auto& c : casos) {
        campoNoLayout(kNotaProdutos, c.campo, linha, 700);
        // Fields expected to be blank still use up a line in the layout but add nothing to the
        // expected list.
        if (*c.impresso) esperados.push_back({700, double(linha), QString::fromUtf8(c.impresso)});
        linha += 200;
    }
    EXPECT_EQ(impressos(), esperados);
    // Without the company's fixed ICMS (-1) the total has two decimals; with one, four.
    layoutVazio();
    campoNoLayout(kNotaProdutos, 31, 1000, 700);
    gdPercentualICMS = 12;
    // The amount stays 148,15 and only the number of decimals changes.
    EXPECT_EQ(impressos(), (std::vector<Posto>{{700, 1000, QStringLiteral("148,1500")}}));
}

// The telephone takes the city's area code once: a number stored with its own keeps it alone.
TEST_F(ImpressaoNotaTeste, TelefoneComODddDaCidadeUmaVezSo)
{
    // The first two numbers lack the area code and get "(11) " in front. The last two already
    // start with it, with or without brackets, and must come back as they were stored.
    const struct {
        const char *guardado, *impresso;
    } casos[] = {{"3105-1234", "(11) 3105-1234"},
                 {"98765-4321", "(11) 98765-4321"},
                 {"(11) 3105-1234", "(11) 3105-1234"},
                 {"11 98765-4321", "11 98765-4321"}};
    campoNoLayout(kNotaProdutos, 15, 3100, 600);
    for (const auto& c : casos) {
        sql("UPDATE Transacao SET Telefone1 = ? WHERE TransacaoID = ?",
            {QString::fromUtf8(c.guardado), qlonglong(kVenda)});
        const std::vector<Posto> esperados{{600, 3100, QString::fromUtf8(c.impresso)}};
        EXPECT_EQ(impressos(), esperados) << c.guardado;
    }
}

// TamanhoPadrao 0 means the unit has its own paper, whose height and width must reach the page
// unchanged.
TEST_F(ImpressaoNotaTeste, PapelDaUnidade)
{
    campoNoLayout(kNotaProdutos, 3, 400, 9800);
    sql("UPDATE ConfiguracaoUnidadeOperacional SET TamanhoPadrao = 0, AlturaNota = 16838, LarguraNota = 11906");
    PlanoImpressaoNota p = montarPlanoImpressao({{kVenda, QStringLiteral("00123")}}, {});
    ASSERT_EQ(p.paginas.size(), 1u);
    EXPECT_TRUE(p.paginas[0].papelPersonalizado);
    EXPECT_EQ(p.paginas[0].altura, 16838);
    EXPECT_EQ(p.paginas[0].largura, 11906);

    // A unit without its settings row would print on a paper of no size: refused before any page.
    sql("DELETE FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7");
    // The same sale was accepted above, so the refusal can only come from the deleted settings
    // row.
    p = montarPlanoImpressao({{kVenda, QStringLiteral("00123")}}, {});
    EXPECT_FALSE(p.resultado.ok);
    EXPECT_EQ(p.resultado.mensagem, ksPapelNotaNaoConfigurado);
    EXPECT_TRUE(p.paginas.empty());
}

} // namespace
} // namespace notas::teste
